#include "core/reports/U_Listagem.h"

#include "core/reports/GradeDaTela.h"
#include "core/reports/MontaListagem.h"

namespace torka::reports {

using namespace report;

TF_Listagem::TF_Listagem()
{
    QuickRep.Name = QStringLiteral("F_Listagem");
    QRBand2->Height = 49;
    QRImage1->Height = 41;
    QRLabel1->Left = 565;
    QRShape1->Enabled = false;
    QRShape2->Enabled = false;
    QRLabel4->Left = -2;
    QRLabel5->Left = 435;
    QRSysData1->Left = 496;
    QRLabel6->Left = 624;
    QRSysData2->Left = 676;
    QRSysData2->Width = 42;
    QRSysData2->AlignToBand = false;
    ColumnHeaderBand1 = QuickRep.AddBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 18);
    ColumnHeaderBand1->Color = QColor(Qt::lightGray);
    DetailBand1 = QuickRep.AddBand(BandKind::Detail, QStringLiteral("DetailBand1"), 14);
    DetailBand1->Color = QColor(Qt::white);
}

TF_Listagem::~TF_Listagem() = default;

QStringList TF_Listagem::CriaRelatorio(const GradeListagem& Grid)
{
    BandasListagem bandas{&QuickRep, ColumnHeaderBand1, DetailBand1, {QRLabel5, QRSysData1, QRLabel6, QRSysData2}};
    return MontaListagem(bandas, Grid, ColunasDaListagem::Todas, AlinhamentoDaListagem::DaGrade, dados_);
}

QStringList TF_Listagem::CriaRelatorio(const ui::DBGrid& Grid)
{
    return CriaRelatorio(GradeDaTela(Grid));
}

} // namespace torka::reports
