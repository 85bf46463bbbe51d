// The newer report base: an A4 page with the company's logo and the title in the page header
// and, in the page footer, the product line, the issue date and time and the page number.
// Heirs set the title (QRLabel1), add their bands and data items, and may disable the logo.
// The logo is read from the database once per report instance (QRImage1's Tag says whether it
// was), and a logo that cannot be read leaves its place empty.
#pragma once

#include "platform/report/Report.h"

#include <QImage>
#include <functional>
#include <memory>

namespace torka::reports {

// Where the bases take the company's logo from (RetornaLogotipoEmpresa by default).
using FonteLogotipo = std::function<std::unique_ptr<QImage>()>;

class TF_Relatorio_Default5 {
public:
    TF_Relatorio_Default5();
    virtual ~TF_Relatorio_Default5();
    TF_Relatorio_Default5(const TF_Relatorio_Default5&) = delete;
    TF_Relatorio_Default5& operator=(const TF_Relatorio_Default5&) = delete;

    report::Report QuickRep;

    report::Band* QRBand2;          // page header
    report::Image* QRImage1;
    report::Label* QRLabel1;
    report::Shape* QRShape2;
    report::Band* QRBand4;          // page footer
    report::Shape* ShapeRodape;
    report::Label* QRLabel4;
    report::Label* QRLabel5;
    report::SystemDataItem* QRSysData1;
    report::Label* QRLabel6;
    report::SystemDataItem* QRSysData2;

    FonteLogotipo Logotipo;

    void QuickRepBeforePrint(report::Report& Sender, bool& PrintReport);
    void QRBand2BeforePrint(report::Band& Sender, bool& PrintBand);

protected:
    // Loads the logo once: when QRImage1 is enabled and not loaded yet.
    void CarregaLogotipo();
};

// The logo loading that both bases share.
void CarregaLogotipoRelatorio(report::Image& imagem, const FonteLogotipo& fonte);
FonteLogotipo LogotipoDaEmpresa();

} // namespace torka::reports
