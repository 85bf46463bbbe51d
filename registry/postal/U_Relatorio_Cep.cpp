#include "registry/postal/U_Relatorio_Cep.h"

#include "core/reports/U_Relatorio_Default.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"

namespace torka::registry::postal {

namespace {

double pxCep(double mm) { return report::FromMm(mm, report::Unit::Pixels); }

struct ColunaRelatorioCep {
    const char* campo;
    const char* titulo;
    double x, w;  // mm
};
constexpr ColunaRelatorioCep kColunasRelatorio[] = {{"CEP", "Cep", 0, 25}, {"CIDADE", "Cidade", 27, 120}};

} // namespace

void MontaRelatorioCep(reports::TF_Relatorio_Default& base, report::DataPipeline& dados)
{
    report::Report& r = base.QuickRep;
    r.Name = QStringLiteral("TF_Relatorio_Cep");
    r.Title = QStringLiteral("Cep");
    r.Data = &dados;
    base.QRLabel1->Caption = QStringLiteral("Cep");
    report::Band* colunas = r.AddBand(report::BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), pxCep(6));
    report::Band* detalhe = r.AddBand(report::BandKind::Detail, QStringLiteral("DetailBand1"), pxCep(5));
    for (const ColunaRelatorioCep& c : kColunasRelatorio) {
        colunas->AddFixedLabel(QStringLiteral("lbl") + QLatin1String(c.campo), pxCep(c.x), 0, pxCep(c.w), pxCep(5),
                               QString::fromUtf8(c.titulo), 9, true);
        detalhe->AddFixedField(QLatin1String(c.campo), pxCep(c.x), 0, pxCep(c.w), pxCep(5), 9, false, QString());
    }
}

} // namespace torka::registry::postal
