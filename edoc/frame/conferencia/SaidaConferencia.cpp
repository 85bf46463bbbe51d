/*
 * Supplies the default outputs of these reports and two helpers for their layout: one loads the
 * logo, the other turns document ids into sheet numbers on pages already laid out.
 */
#include "edoc/frame/conferencia/SaidaConferencia.h"

#include "core/U_TORKA_Negocio.h"
#include "core/reports/U_Preview.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"

#include <QHash>

#include <exception>
#include <vector>

namespace torka::edoc {

SaidaConferencia SaidaConferenciaPadrao()
{
    SaidaConferencia s;
    s.visualiza = [](report::Report& r) {
        reports::TF_Preview tela;
        tela.Execute(r);
    };
    s.imprime = [](report::Report& r) {
        report::PrintRequest pedido;
        pedido.Device = report::OutputDevice::Printer;
        pedido.ShowPrintDialog = false;
        r.Print(pedido);
    };
    return s;
}

// The Tag is set before the attempt, so a logo that fails to load is not tried again for each
// header.
void CarregaLogotipoUmaVez(report::Image& imagem)
{
    if (!imagem.Enabled || imagem.Tag != 0)
        return;
    imagem.Tag = 1;
    try {
        if (std::unique_ptr<QImage> logo = RetornaLogotipoEmpresa())
            imagem.SetPicture(*logo);
    } catch (...) {
        // The report prints without the logo.
    }
}

// Two passes, because the ids serve as keys and are then overwritten: every total must be complete
// before the first label changes. Labels 10, 10, 12 become 1/2, 2/2, 1/1.
void NumeraFolhasPorDocumento(report::PreparedReport& paginas, const QString& rotulo)
{
    QHash<QString, int> total;
    std::vector<report::PreparedItem*> rotulos;
    for (report::PreparedPage& p : paginas.Pages)
        for (report::PreparedItem& i : p.Items)
            if (i.Name == rotulo) {
                ++total[i.Text];
                rotulos.push_back(&i);
            }
    QHash<QString, int> folha;
    for (report::PreparedItem* i : rotulos) {
        const QString documento = i->Text;
        i->Text = QString::number(++folha[documento]) + QLatin1Char('/') + QString::number(total.value(documento));
    }
}

} // namespace torka::edoc
