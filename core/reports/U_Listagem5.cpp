#include "core/reports/U_Listagem5.h"

#include "core/reports/GradeDaTela.h"
#include "core/reports/MontaListagem.h"
#include "platform/ui/CxGrid.h"

namespace torka::reports {

using namespace report;

TF_Listagem5::TF_Listagem5()
{
    QuickRep.Name = QStringLiteral("F_Listagem5");
    QRBand2->Height = 66;
    QRLabel1->Top = 40;
    QRImage1->Height = 61;
    QRShape2->Enabled = false;
    ShapeRodape->Enabled = false;
    for (Item* item : {static_cast<Item*>(QRLabel4), static_cast<Item*>(QRLabel5), static_cast<Item*>(QRSysData1),
                       static_cast<Item*>(QRLabel6), static_cast<Item*>(QRSysData2)})
        item->Top = 4;
    QRLabel5->Left = 393;
    QRSysData1->Left = 451;
    ColumnHeaderBand1 = QuickRep.AddBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 20);
    ColumnHeaderBand1->Color = QColor(Qt::lightGray);
    DetailBand1 = QuickRep.AddBand(BandKind::Detail, QStringLiteral("DetailBand1"), 17);
    DetailBand1->Color = QColor(Qt::white);
}

TF_Listagem5::~TF_Listagem5() = default;

QStringList TF_Listagem5::CriaRelatorio(const GradeListagem& Grid, ColunasDaListagem quais)
{
    BandasListagem bandas{&QuickRep, ColumnHeaderBand1, DetailBand1, {QRLabel5, QRSysData1, QRLabel6, QRSysData2}};
    return MontaListagem(bandas, Grid, quais, AlinhamentoDaListagem::PorTipo, dados_);
}

QStringList TF_Listagem5::CriaRelatorio(const ui::DBGrid& Grid)
{
    return CriaRelatorio(GradeDaTela(Grid));
}

QStringList TF_Listagem5::CriaRelatorio(const ui::CxGridDBTableView& cxGridTV)
{
    return CriaRelatorio(GradeDaTela(cxGridTV));
}

QStringList TF_Listagem5::CriaRelatorio(const ui::CxGridDBBandedTableView& cxGridBDTV)
{
    return CriaRelatorio(GradeDaTela(cxGridBDTV), ColunasDaListagem::Visiveis);
}

} // namespace torka::reports
