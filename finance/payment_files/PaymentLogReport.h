// The report of a payment batch's validation log
// `TF_Relatorio_Log_Remessa_Pagfor` ("Inconsistências Arquivo Remessa Pag-For").
//
// The report is a band report on the report base TF_Relatorio_Default: the
// base's title and page footer, a page header with the company, the payment
// number and the payment date, a column header and one detail line per log row
// (the title key, the title's number, the supplier's code and name, the
// problem as a stretching memo). Its query lists the rows of one batch only,
// with the title and the supplier outer-joined, so rows of transfers and of
// titles that do not exist still show.
//
// Preview shows it through the installed preview (SetLogPreview); without one,
// in the report preview screen when the program has a display, and otherwise
// its text on the standard output (the host's display-free job prints it that
// way).
#pragma once

#include "core/reports/U_Relatorio_Default.h"
#include "finance/payment_files/PaymentLog.h"
#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"

#include <QString>

namespace torka::payments {

class TF_Relatorio_Log_Remessa_Pagfor : public reports::TF_Relatorio_Default {
public:
    // The report's query runs on the database of that alias.
    explicit TF_Relatorio_Log_Remessa_Pagfor(const QString& databaseName = QStringLiteral("Data_Base"));
    ~TF_Relatorio_Log_Remessa_Pagfor() override;

    report::Label* QRLabel2;   // "Empresa: ..."
    report::Label* QRLabel11;  // "Número Pagamento: ..."
    report::Label* QRLabel3;   // "Data Pagamento: ..."
    report::Band* QRBand1;     // column header
    report::Band* QRBand3;     // detail
    db::Query Q_Relatorio;

    // Opens Q_Relatorio on the batch's rows (closed first when open).
    void Open(double sequencialPagamento);
    // The report as text: the title, the three labels, the column heads and a
    // line per row (tab-separated; the supplier's code and name together).
    QString Text();
    // Shows the report (see the header's comment).
    void Preview();

private:
    report::DatasetPipeline pipeline_{Q_Relatorio};
};


} // namespace torka::payments
