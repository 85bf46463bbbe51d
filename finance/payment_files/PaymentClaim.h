// The claim a payment run holds on its batch in TORKA_FIN.ENVIO_PAGAMENTO_ELETRONICO,
// so that no batch is written or marked sent twice.
//
// take() is the run's first step, one short transaction: it refuses a batch
// that is sent, not approved or held by a live run (a message, then the silent
// abort), releases a stale claim (its process gone), and claims the batch with
// the day's file name reserved, so that two batches never share a name. The file
// is then written under a temporary name (setFiles records both names first),
// and complete() gives the file its final name and marks the batch sent in a
// transaction after the rename; a mark that the file may be published is
// committed on the claim just before the rename. A run that dies leaves either
// a claim without the mark, whose file never had its final name (released by
// the next run, the temporary file removed), or a claim with the mark (the next
// run marks the batch sent and names the file instead of writing another, also
// when the file has left the folder).
#pragma once

#include "core/run_claims/RunOwner.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace torka::db {
class Database;
}

namespace torka::payments {

// Marks a batch sent with its file: the paying account's file sequence, the
// file's bare name and the state "E", in the caller's transaction.
void markBatchSent(db::Database& database, const QString& tag, double sequencialPagamento,
                   double sequencialContaCorrente, const QString& plainName);

class PaymentClaim {
public:
    PaymentClaim(db::Database& database, QString tag, double sequencialPagamento);
    ~PaymentClaim();  // a claim that was not completed is released
    PaymentClaim(const PaymentClaim&) = delete;
    PaymentClaim& operator=(const PaymentClaim&) = delete;

    // Whether a bare file name is taken: stored with a batch or reserved by
    // another batch's claim (letter case ignored).
    using NameTaken = std::function<bool(const QString& plainName)>;
    // Claims the batch; chooseName runs inside the claim's transaction and
    // returns the name to reserve.
    void take(const std::function<QString(const NameTaken&)>& chooseName);

    const QString& plainName() const { return plainName_; }
    // Records where the file is written (its final and temporary paths) before
    // it is created, with the bare name when the user chose another file: false,
    // and nothing changed, when that name belongs to another batch.
    bool setFiles(const QString& plainName, const QString& path, const QString& temporary);

    // Gives the temporary file its final name (never replacing a file) and
    // marks the batch sent: the claim's mark that the file may be published is
    // committed before the rename, the batch's updates after it. On a failure
    // the file goes back to its temporary name, the mark is withdrawn and the
    // error raised; a file already taken from the folder keeps the claim and
    // its mark, which the next run resolves by marking the batch sent. With a
    // group, the published file is that group's to read.
    void complete(double sequencialContaCorrente, std::optional<unsigned> group = std::nullopt);

    // Ends the claim without a file: the temporary file removed and the row
    // deleted. Never raises: a row it cannot delete is stale once the run ended.
    void release() noexcept;

private:
    bool nameTaken(const QString& plainName);
    void refuse(const QString& message);
    void setPublishing(bool publishing);  // the mark, in the caller's transaction
    void withdrawMark();                  // its own transaction; on failure the claim is kept
    void keepClaim() noexcept;            // the run ends leaving its claim row and files

    db::Database& database_;
    QString tag_;
    double sequencial_;
    layouts::RunOwner owner_;
    bool held_ = false;
    QString plainName_;
    QString path_;
    QString temporary_;
};

} // namespace torka::payments
