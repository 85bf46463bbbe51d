// What the two list-form bases share: the print of their grid as a run-time listing, and the
// enabling of a button with its menu item.
#pragma once

#include <QString>

namespace torka::ui {
class DBGrid;
class CxGridDBTableView;
class CxGridDBBandedTableView;
}

namespace torka::forms {

enum class ListagemDoGrid { Nova, Antiga };

// Prints the first of grid, view and banded view that is set (nothing when none is), titled
// titulo, and shows its preview. A plain grid prints as the older listing when asked (the older
// list base), every view as the newer one; a banded view prints its visible columns.
void ImprimeListagem(ui::DBGrid* grid, ui::CxGridDBTableView* view, ui::CxGridDBBandedTableView* bandedView,
                     const QString& titulo, ListagemDoGrid listagemDoGrid);

} // namespace torka::forms
