// The validation log of a payment batch and its report
// `TF_Relatorio_Log_Remessa_Pagfor` ("Inconsistências Arquivo Remessa Pag-For").
//
// The report lists the rows of one batch only: each row's title key, the
// title's number, the supplier's code and name (both looked up, so rows of
// transfers and of titles that do not exist still show) and the problem. It is
// shown through the installed preview; without one its text is written to the
// standard output.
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

// The log rows of one batch, in the order they were written.
std::vector<LogRow> logRows(db::Database& database, double sequencialPagamento);
// Empties the log of one batch.
void clearLog(db::Database& database, double sequencialPagamento);

class TF_Relatorio_Log_Remessa_Pagfor {
public:
    QString QRLabel1 = QStringLiteral("Inconsistências Arquivo Remessa Pag-For");
    QString QRLabel2;   // "Empresa: ..."
    QString QRLabel11;  // "Número Pagamento: ..."
    QString QRLabel3;   // "Data Pagamento: ..."
    std::vector<LogRow> Q_Relatorio;

    // Reads the batch's rows into Q_Relatorio.
    void Open(db::Database& database, double sequencialPagamento);
    // The report as text: title, the three labels, the column heads and a line per row.
    QString Text() const;
    // Shows the report through the installed preview.
    void Preview() const;
};

using LogPreview = std::function<void(const TF_Relatorio_Log_Remessa_Pagfor&)>;
// Installs the preview (empty: the text on the standard output); returns the previous one.
LogPreview SetLogPreview(LogPreview preview);

} // namespace torka::payments
