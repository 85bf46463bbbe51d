// The run every payment-file writer follows, stated once: claim the batch
// with the day's file name reserved (PaymentClaim), re-read the batch's items,
// validate them and log each problem, stop with the log's report when anything
// was logged, choose the file's place, write the layout's records under a
// temporary name, sync and check the written file and, only when the check
// passes, advance the paying account's file sequence and mark the batch as sent
// in the step that gives the file its final name.
//
// A layout gives its own checks, its records and a few switches (PaymentLayout);
// runPaymentFile drives the rest. The state of one run (the file, the error
// flag, the counters) lives in a PaymentRun, one per call, so nothing is left
// over from an earlier run.
#pragma once

#include "finance/payment_files/PaymentClaim.h"
#include "finance/payment_files/PaymentItem.h"
#include "finance/payment_files/PaymentLog.h"
#include "platform/host_forms/PaymentScreens.h"
#include "finance/file_layouts/RecordWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace torka::db {
class Database;
}

namespace torka::payments {

inline const QString kMensagemCancelado = QStringLiteral("Envio do arquivo cancelado !");
inline const QString kMensagemModalidade = QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");

// The clock of the runs (file header dates, the day of the file name); tests set it.
using Clock = std::function<QDateTime()>;
Clock SetPaymentClock(Clock clock);  // returns the previous one; empty: the system clock
QDateTime paymentNow();

// Charges, deductions and nominal value of an item (whole amounts).
struct ItemAmounts {
    Currency charges;
    Currency deductions;
    Currency nominal;  // VALOR_BRUTO - charges + deductions
};
// The shared rule: discount while the discount date is on or after the payment
// date, the daily discount counted from the payment date to the original due
// date. Transfers have none.
ItemAmounts itemAmounts(const PaymentItem& item, const QDate& paymentDate);

// '0' before the text up to the width; a longer text is returned whole.
QString CompletaZerosEsquerda(const QString& text, int width);
// Blanks after the text up to the width; a longer text is returned whole.
QString CompletaEspacosDireita(const QString& text, int width);

// One row of the validation log, kept per batch.
void GravaLogRemessaPagfor(db::Database& database, double sequencialPagamento, double sequencialTitulo,
                           double codigoFornecedor, const QString& mensagem);

class PaymentRun;

// A layout's list of item columns (PaymentLayout::itemColumns) from its names.
QStringList columnNames(std::initializer_list<const char*> names);

// What a layout adds to the run.
struct PaymentLayout {
    QString tag;                       // program comment of the layout's statements
    int bank = 0;                      // for the file check
    QString leiaute;                   // the bank's layout name for the check ("CNAB 500")
    QString extension = QStringLiteral(".REM");
    bool checksCnpjCpf = true;         // the supplier's CNPJ/CPF test under validar_cnpj_cpf
    bool endsWhenEmpty = false;        // no items: the run ends without file or message
    bool plainCancelBox = false;       // the cancel message as a plain message box
    QString cancelMessage = kMensagemCancelado;
    QString modalityMessage = kMensagemModalidade;  // an item without modality
    // The layout's own checks of one item (after the settled-title and
    // CNPJ/CPF tests, before the modality test).
    std::function<void(PaymentRun&, const PaymentItem&)> validate;
    // The records of the file (the file is open).
    std::function<void(PaymentRun&)> write;
    // The item columns the validation and the writer read; empty, all. Only
    // those are read from the item statement (the others are not computed),
    // and asking an item for another column of the statement raises.
    QStringList itemColumns;
    // A narrower list that serves most batches (credits read half the columns
    // of a boleto or a tax): the items are read with it first, and read again
    // with itemColumns when narrowServes refuses one of them. Empty: unused.
    QStringList narrowColumns;
    std::function<bool(const PaymentItem&)> narrowServes;
};

class PaymentRun {
public:
    PaymentRun(const PaymentLayout& layout, SendingScreen** sendingRef, PasswordScreen& password);

    const PaymentLayout& layout() const { return layout_; }
    SendingScreen& sending() const;   // the host's variable, read at every use
    PasswordScreen& password() const { return password_; }
    db::Database& database() const { return database_; }

    const PaymentItem& pagamento() const { return pagamento_; }   // Q_Pagamento's row
    const PaymentItem& parametro() const { return parametro_; }   // Q_Parametro's row
    const std::vector<PaymentItem>& items() const { return items_; }
    QDate paymentDate() const { return paymentDate_; }  // of Q_Pagamento's row, read once
    // The payment date as DDMMYYYY (empty for an invalid date), which every
    // detail record of many layouts carries: written once a run.
    const QString& paymentDateDigits() const { return paymentDateDigits_; }
    double sequencialPagamento() const { return pagamento_.number(QStringLiteral("SEQUENCIAL_PAGAMENTO")); }
    const QDateTime& startedAt() const { return now_; }

    // Re-opens `Q_Arquivo` from `SQLArquivo` with the batch's parameters, the
    // extra lines appended (with their parameters), and reads its rows; the
    // query is left closed.
    std::vector<PaymentItem> openItems(const QStringList& extraLines = {},
                                       const std::vector<std::pair<QString, QString>>& textParams = {});

    // A problem of an item, written to the log.
    void log(const PaymentItem& item, const QString& message);
    // Runs build (which renders the item's records) and logs what does not fit
    // a field: the item is refused at validation, never cut short in the file.
    // A template, so that the build's captures are not copied to the heap for every item.
    template <typename Build>
    void refuseUnfit(const PaymentItem& item, Build&& build)
    {
        try {
            build();
        } catch (const layouts::LayoutError& e) {
            log(item, e.Message());
        }
    }

    // The records an item's validation rendered, kept for the file: a record
    // is rendered once, and the writer only numbers it. kept is null for an
    // item that has none (or is not one of the run's items).
    void keepRecords(const PaymentItem& item, std::vector<layouts::WrittenRecord> records);
    std::vector<layouts::WrittenRecord>* kept(const PaymentItem& item);

    // A check that depends on the run's own values and on the two texts of its
    // key alone, never on the item (a header rendered from the company's values,
    // the service and the modality): made once a run for each key, and its
    // outcome (the refusal's text, or none) given again to every item after.
    template <typename Check>
    std::optional<QString> checkedOnce(const QString& first, const QString& second, Check&& check) const
    {
        for (const RunCheck& c : runChecks_)
            if (c.first == first && c.second == second)
                return c.outcome;
        std::optional<QString> outcome = check();
        runChecks_.push_back({first, second, outcome});
        return outcome;
    }

    // The file's final path and bare name, and the temporary file the records
    // go to until the batch is marked sent.
    const QString& path() const { return path_; }
    const QString& workingPath() const { return temporaryPath_; }
    const QString& plainName() const { return plainName_; }
    void writeRecord(const QByteArray& line);
    void writeRecord(const layouts::RecordWriter& writer) { writeRecord(writer.line()); }

    // State of the run.
    int ErroRemessa = 0;
    double QtdDetalhes = 0;

    void run();

private:
    void validate();
    std::vector<PaymentItem> readItems(const QStringList& extraLines,
                                       const std::vector<std::pair<QString, QString>>& textParams,
                                       const QStringList& columns);
    bool logHasRows();
    [[noreturn]] void cancelWithReport();
    QString reserveName(const PaymentClaim::NameTaken& taken);
    void chooseFile();
    QString askAnotherFile(const QString& message);
    std::size_t indexOf(const PaymentItem& item) const;  // items_.size() when not there
    void writeFile();
    void flushRecords();  // the records not yet in the file to it, whole
    void finish();

    const PaymentLayout& layout_;
    SendingScreen** sendingRef_;
    PasswordScreen& password_;
    db::Database& database_;
    PaymentItem pagamento_;
    QDate paymentDate_;
    QString paymentDateDigits_;
    PaymentItem parametro_;
    std::vector<PaymentItem> items_;
    std::vector<std::vector<layouts::WrittenRecord>> keptRecords_;  // by item
    struct RunCheck {
        QString first, second;
        std::optional<QString> outcome;
    };
    mutable std::vector<RunCheck> runChecks_;  // checkedOnce's, few: one a batch
    QDateTime now_;
    int validarCnpjCpf_ = 0;
    // The validation's problems, written together when it ends.
    PaymentLogWriter logWriter_;
    bool validating_ = false;
    QString path_;
    QString plainName_;
    QString temporaryPath_;
    std::optional<unsigned> fileGroup_;  // the group the published file is given to
    std::unique_ptr<PaymentClaim> claim_;
    std::unique_ptr<QFile> file_;
    static constexpr qsizetype kRecordBlock = 1 << 16;
    QByteArray recordBuffer_;  // the records not yet in the file, with their line ends
    long long recordsWritten_ = 0;
};

// `VerificaArquivoRemessa`: checks the run's file (PaymentFileCheck.h), each failure shown as
// an information message, and ErroRemessa set to 1.
void VerificaArquivoRemessa(PaymentRun& run);

// The whole run for a layout on the host's two screens. Ends normally (file
// written and batch marked, or the file check failed after its message, or
// nothing to write), by the silent abort (a cancelled run), or by an exception
// that reaches the caller.
void runPaymentFile(const PaymentLayout& layout, SendingScreen** sendingRef, PasswordScreen* password);

} // namespace torka::payments
