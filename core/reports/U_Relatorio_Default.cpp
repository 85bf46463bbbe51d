#include "core/reports/U_Relatorio_Default.h"

#include "core/reports/CaixasRelatorio.h"

namespace torka::reports {

using namespace report;

TF_Relatorio_Default::TF_Relatorio_Default() : Logotipo(LogotipoDaEmpresa())
{
    QuickRep.Name = QStringLiteral("F_Relatorio_Default");
    QuickRep.Units = Unit::Pixels;
    QuickRep.Options.FirstPageHeader = true;
    QuickRep.Options.LastPageFooter = true;
    QuickRep.PrintIfEmpty = false;
    QRBand2 = QuickRep.AddBand(BandKind::PageHeader, QStringLiteral("QRBand2"), 56);
    QRBand4 = QuickRep.AddBand(BandKind::PageFooter, QStringLiteral("QRBand4"), 34);
    ConstroiCaixas(QuickRep, {
        {"QRBand2", TipoCaixa::Imagem, "QRImage1", 2, 2, 146, 47},
        {"QRBand2", TipoCaixa::Rotulo, "QRLabel1", 565, 20, 153, 22, "Título do Relatório", 14, Alignment::Right, true, true},
        {"QRBand2", TipoCaixa::Linha, "QRShape1", -3, 49, 746, 1},
        {"QRBand4", TipoCaixa::Linha, "QRShape2", 0, -1, 746, 1},
        {"QRBand4", TipoCaixa::Rotulo, "QRLabel4", 2, 4, 250, 17, "TORKA - Sistemas Corporativos"},
        {"QRBand4", TipoCaixa::Rotulo, "QRLabel5", 425, 4, 55, 17, "Emissão:"},
        {"QRBand4", TipoCaixa::DataHora, "QRSysData1", 484, 4, 120, 17},
        {"QRBand4", TipoCaixa::Rotulo, "QRLabel6", 632, 4, 48, 17, "Página:"},
        {"QRBand4", TipoCaixa::NumeroPagina, "QRSysData2", 688, 4, 30, 17, "", 10, Alignment::Right, true},
    });
    QRImage1 = QuickRep.FindItem<Image>(QStringLiteral("QRImage1"));
    QRLabel1 = QuickRep.FindItem<Label>(QStringLiteral("QRLabel1"));
    QRShape1 = QuickRep.FindItem<Shape>(QStringLiteral("QRShape1"));
    QRShape2 = QuickRep.FindItem<Shape>(QStringLiteral("QRShape2"));
    QRLabel4 = QuickRep.FindItem<Label>(QStringLiteral("QRLabel4"));
    QRLabel5 = QuickRep.FindItem<Label>(QStringLiteral("QRLabel5"));
    QRSysData1 = QuickRep.FindItem<SystemDataItem>(QStringLiteral("QRSysData1"));
    QRLabel6 = QuickRep.FindItem<Label>(QStringLiteral("QRLabel6"));
    QRSysData2 = QuickRep.FindItem<SystemDataItem>(QStringLiteral("QRSysData2"));
    QuickRep.BeforePrint = [this](Report& sender, bool& print) { F_Relatorio_DefaultBeforePrint(sender, print); };
}

TF_Relatorio_Default::~TF_Relatorio_Default() = default;

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(Report&, bool&)
{
    CarregaLogotipoRelatorio(*QRImage1, Logotipo);
}

} // namespace torka::reports
