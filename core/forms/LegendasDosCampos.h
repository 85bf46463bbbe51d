// The names the filter dialogs show for the fields of a list's query: the title of the field's
// column in the list's grid, else the field's display label (its name when it has none). The
// dialogs keep working with the field names; only the user reads the captions.
#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace torka::db {
class Dataset;
}
namespace torka::ui {
class DBGrid;
class CxGridDBTableView;
}

namespace torka::forms {

struct LegendaDeCampo {
    QString campo;
    QString legenda;
};

// Column titles by field name (upper case), the first column of a field giving its title.
using TitulosPorCampo = QHash<QString, QString>;

// The titles of the columns of whichever of the grids is set (a banded view is a table view).
TitulosPorCampo TitulosDasColunas(const ui::DBGrid* grid, const ui::CxGridDBTableView* view);

// One caption per field, in the dataset's field order. Two fields of the same caption are told
// apart by their names in brackets ("Valor (VALOR_ORIGINAL)").
std::vector<LegendaDeCampo> LegendasDosCampos(const db::Dataset& lista, const TitulosPorCampo& titulos);

} // namespace torka::forms
