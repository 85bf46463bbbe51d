// The validation log of a payment batch (`TORKA_FIN.LOG_REMESSA_PAGFOR`): the
// rows a run writes, read and cleared per batch. Its report
// `TF_Relatorio_Log_Remessa_Pagfor` is in PaymentLogReport.h.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace torka::db {
class Database;
}

namespace torka::payments {

struct LogRow {
    double sequencialTituloPagar = 0;
    QString numeroTitulo;
    double codigoFornecedor = 0;
    QString razaoSocial;
    QString observacao;
};

// The log rows of one batch, in the order they were written, with the title's
// number and the supplier's name looked up (as the report shows them).
std::vector<LogRow> logRows(db::Database& database, double sequencialPagamento);
// Their statement, :SEQUENCIAL_PAGAMENTO the batch: its rows with the title and the supplier
// outer-joined, in the order they were written (the report's query too).
const QString& logStatement();
// Whether the batch's log holds a row (read without the report's joins).
bool logHasRows(db::Database& database, double sequencialPagamento);
// Empties the log of one batch.
void clearLog(db::Database& database, double sequencialPagamento);

// The problems a run's validation finds, written to the batch's log together
// when the validation ends: one transaction for all of them (the session's own
// when the caller has one open, else one committed at once), instead of a
// commit per row, so the rows are there before the run reports and cancels.
class PaymentLogWriter {
public:
    void add(double sequencialTitulo, double codigoFornecedor, const QString& mensagem);
    std::size_t pending() const { return rows_.size(); }
    // Writes and forgets the pending rows; on a failure nothing of them stays.
    void flush(db::Database& database, double sequencialPagamento);

private:
    struct Row {
        double sequencialTitulo;
        double codigoFornecedor;
        QString mensagem;
    };
    std::vector<Row> rows_;
};

class TF_Relatorio_Log_Remessa_Pagfor;
using LogPreview = std::function<void(TF_Relatorio_Log_Remessa_Pagfor&)>;
// Installs the preview of the log report (empty: the default road); returns
// the previous one.
LogPreview SetLogPreview(LogPreview preview);

} // namespace torka::payments
