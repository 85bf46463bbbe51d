// The older report base: the same page frame as TF_Relatorio_Default5 with its own positions;
// the logo is loaded in the report's BeforePrint only, and an empty report prints nothing.
#pragma once

#include "core/reports/U_Relatorio_Default5.h"

namespace torka::reports {

class TF_Relatorio_Default {
public:
    TF_Relatorio_Default();
    virtual ~TF_Relatorio_Default();
    TF_Relatorio_Default(const TF_Relatorio_Default&) = delete;
    TF_Relatorio_Default& operator=(const TF_Relatorio_Default&) = delete;

    report::Report QuickRep;

    report::Band* QRBand2;          // page header
    report::Image* QRImage1;
    report::Label* QRLabel1;
    report::Shape* QRShape1;
    report::Band* QRBand4;          // page footer
    report::Shape* QRShape2;
    report::Label* QRLabel4;
    report::Label* QRLabel5;
    report::SystemDataItem* QRSysData1;
    report::Label* QRLabel6;
    report::SystemDataItem* QRSysData2;

    FonteLogotipo Logotipo;

    void F_Relatorio_DefaultBeforePrint(report::Report& Sender, bool& PrintReport);
};

} // namespace torka::reports
