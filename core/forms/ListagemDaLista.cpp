#include "core/forms/ListagemDaLista.h"

#include "core/reports/U_Listagem.h"
#include "core/reports/U_Listagem5.h"
#include "platform/report/Report.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"

namespace torka::forms {

void ImprimeListagem(ui::DBGrid* grid, ui::CxGridDBTableView* view, ui::CxGridDBBandedTableView* bandedView,
                     const QString& titulo, ListagemDoGrid listagemDoGrid)
{
    if (grid && listagemDoGrid == ListagemDoGrid::Antiga) {
        reports::TF_Listagem listagem;
        listagem.CriaRelatorio(*grid);
        listagem.QRLabel1->Caption = titulo;
        report::ShowPreview(listagem.QuickRep);
        return;
    }
    reports::TF_Listagem5 listagem;
    if (grid)
        listagem.CriaRelatorio(*grid);
    else if (view)
        listagem.CriaRelatorio(*view);
    else if (bandedView)
        listagem.CriaRelatorio(*bandedView);
    else
        return;
    listagem.QRLabel1->Caption = titulo;
    report::ShowPreview(listagem.QuickRep);
}

} // namespace torka::forms
