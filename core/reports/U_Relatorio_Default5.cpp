#include "core/reports/U_Relatorio_Default5.h"

#include "core/U_TORKA_Negocio.h"
#include "core/reports/CaixasRelatorio.h"

namespace torka::reports {

using namespace report;

FonteLogotipo LogotipoDaEmpresa()
{
    return [] { return RetornaLogotipoEmpresa(); };
}

void CarregaLogotipoRelatorio(Image& imagem, const FonteLogotipo& fonte)
{
    if (!imagem.Enabled || imagem.Tag != 0)
        return;
    imagem.Tag = 1;
    // A logo that cannot be read leaves the report without it; the report still prints.
    try {
        std::unique_ptr<QImage> logo = fonte ? fonte() : nullptr;
        if (logo && !logo->isNull())
            imagem.SetPicture(*logo);
    } catch (...) {
    }
}

TF_Relatorio_Default5::TF_Relatorio_Default5() : Logotipo(LogotipoDaEmpresa())
{
    QuickRep.Name = QStringLiteral("F_Relatorio_Default5");
    QuickRep.Title = QStringLiteral("Visualização");
    QuickRep.Units = Unit::Pixels;
    QuickRep.Options.FirstPageHeader = true;
    QuickRep.Options.LastPageFooter = true;
    QuickRep.PrintIfEmpty = true;
    QRBand2 = QuickRep.AddBand(BandKind::PageHeader, QStringLiteral("QRBand2"), 56);
    QRBand4 = QuickRep.AddBand(BandKind::PageFooter, QStringLiteral("QRBand4"), 33);
    ConstroiCaixas(QuickRep, {
        {"QRBand2", TipoCaixa::Imagem, "QRImage1", 4, 2, 145, 47},
        {"QRBand2", TipoCaixa::Rotulo, "QRLabel1", 565, 20, 153, 22, "Título do Relatório", 14, Alignment::Right, true, true},
        {"QRBand2", TipoCaixa::Linha, "QRShape2", 0, 49, 718, 1},
        {"QRBand4", TipoCaixa::Linha, "ShapeRodape", 0, 4, 718, 1},
        {"QRBand4", TipoCaixa::Rotulo, "QRLabel4", 0, 12, 250, 17, " TORKA - Sistemas Corporativos"},
        {"QRBand4", TipoCaixa::Rotulo, "QRLabel5", 388, 12, 55, 17, "Emissão:"},
        {"QRBand4", TipoCaixa::DataHora, "QRSysData1", 446, 12, 120, 17},
        {"QRBand4", TipoCaixa::Rotulo, "QRLabel6", 624, 12, 48, 17, "Página:"},
        {"QRBand4", TipoCaixa::NumeroPagina, "QRSysData2", 676, 12, 42, 17, "", 10, Alignment::Right, true},
    });
    QRImage1 = QuickRep.FindItem<Image>(QStringLiteral("QRImage1"));
    QRLabel1 = QuickRep.FindItem<Label>(QStringLiteral("QRLabel1"));
    QRShape2 = QuickRep.FindItem<Shape>(QStringLiteral("QRShape2"));
    ShapeRodape = QuickRep.FindItem<Shape>(QStringLiteral("ShapeRodape"));
    QRLabel4 = QuickRep.FindItem<Label>(QStringLiteral("QRLabel4"));
    QRLabel5 = QuickRep.FindItem<Label>(QStringLiteral("QRLabel5"));
    QRSysData1 = QuickRep.FindItem<SystemDataItem>(QStringLiteral("QRSysData1"));
    QRLabel6 = QuickRep.FindItem<Label>(QStringLiteral("QRLabel6"));
    QRSysData2 = QuickRep.FindItem<SystemDataItem>(QStringLiteral("QRSysData2"));
    QuickRep.BeforePrint = [this](Report& sender, bool& print) { QuickRepBeforePrint(sender, print); };
    QRBand2->BeforePrint = [this](Band& sender, bool& print) { QRBand2BeforePrint(sender, print); };
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::CarregaLogotipo()
{
    CarregaLogotipoRelatorio(*QRImage1, Logotipo);
}

void TF_Relatorio_Default5::QuickRepBeforePrint(Report&, bool&)
{
    CarregaLogotipo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint(Band&, bool&)
{
    CarregaLogotipo();
}

} // namespace torka::reports
