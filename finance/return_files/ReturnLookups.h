// The return readers' look-ups on the database: the payment tables of
// TORKA_FIN through the session of the library's main connection, and the
// occurrence texts the return screen shows, in the library's SQL through the session's
// dialect. The look-ups of every record run as prepared first-row look-ups
// (db::FirstRowLookup), the occurrence tables as queries.
#pragma once

#include "finance/return_files/ItemLookup.h"
#include "finance/return_files/ItemWindow.h"
#include "platform/values/Variant.h"

#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace torka::db {
class EngineSession;
class FirstRowLookup;
}

namespace torka::returns {

class DbItemLookup : public ItemLookup {
public:
    explicit DbItemLookup(std::shared_ptr<db::EngineSession> session);
    ~DbItemLookup() override;

    std::optional<PaymentItem> paymentItem(std::int64_t sequencialItemPagamento) override;
    bool transferItem(std::int64_t idItemPagamentoTransf) override;
    std::optional<std::int64_t> modalityByTrackingCode(const QString& code) override;
    std::optional<std::int64_t> paymentItemOfModality(std::int64_t idTituloPagarModalidade) override;
    // From TORKA_FIN.OCORRENCIA_RETORNO, read once per bank and run.
    std::optional<bool> occurrenceKnown(std::int64_t bank, const QString& code) override;

    struct Occurrence {
        QString code;
        QString description;
    };
    // DIGITO_BANCARIO and DESCRICAO of TORKA_FIN.OCORRENCIA_RETORNO for each code of the bank.
    std::vector<Occurrence> occurrences(std::int64_t bank, const QStringList& codes);

    // While a file is read, the look-ups share a read transaction of the session,
    // ended after every kLookupsPerRead look-ups: each statement outside one takes
    // and gives back the file's lock and checks whether another connection changed
    // the file (a lock call, a stat and a read for every record), yet a writer of
    // another connection never waits for more than a few hundred look-ups. A
    // session already in a transaction is left as it is.
    void startReading() override;
    void stopReading() override;

private:
    static constexpr int kLookupsPerRead = 512;
    // The database file's pages read through the engine's map leave the process after
    // every kReadsPerRelease reads: a long file otherwise holds every page it looked up.
    static constexpr int kReadsPerRelease = 32;
    std::optional<std::vector<Variant>> lookUp(db::FirstRowLookup& lookup, const QString& name, const Variant& value);
    std::optional<PaymentItem> paymentItemAlone(std::int64_t key);
    // Around each look-up: the checks of every record here, the rest where a read starts or ends.
    void beforeLookup()
    {
        if (reading_ && !ownRead_)
            startRead();
    }
    void afterLookup()
    {
        if (ownRead_ && ++lookupsInRead_ >= kLookupsPerRead)
            endRead();
    }
    void startRead();
    void endRead();

    struct Lookup;
    struct Queries;
    std::unique_ptr<Queries> queries_;
    std::shared_ptr<db::EngineSession> session_;
    std::map<std::int64_t, QSet<QString>> bankCodes_;  // the banks' tables read so far (empty: none)
    PaymentItemWindow paymentItems_{kLookupsPerRead};
    bool reading_ = false, ownRead_ = false;
    bool windowsOff_ = false;  // a window could not be read this run: one look-up a record
    int lookupsInRead_ = 0;
    int readsSinceRelease_ = 0;
};

} // namespace torka::returns
