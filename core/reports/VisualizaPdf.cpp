#include "core/reports/VisualizaPdf.h"

#include "core/ConfiguracaoInstalacao.h"
#include "core/U_TORKA_Arquivos.h"
#include "core/reports/U_Preview.h"
#include "platform/report/PdfPages.h"
#include "platform/report/Report.h"

#include <QFileInfo>

namespace torka::reports {

bool VisualizaPdf(const QString& arquivo, QWidget* owner)
{
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return false;
    if (ShellDefinido() || VisualizadorPdfDoSistema())
        return AbreArquivo(arquivo);
    report::Report relatorio;
    relatorio.FixedPages = std::make_shared<const report::PreparedReport>(report::ReadPdfPages(arquivo));
    relatorio.FixedPagesFile = arquivo;
    relatorio.Title = relatorio.FixedPages->Title;
    // Drawn for the screen: "Imprime" of the preview goes to the print dialog.
    relatorio.DeviceType = report::OutputDevice::Screen;
    TF_Preview preview(owner);
    preview.DoCreate();  // its texts in the user's language, as CreateForm gives them
    preview.Execute(relatorio);
    return true;
}

} // namespace torka::reports
