// The code lookups of the client's detail editors: a search button beside a code edit. F3 in
// the edit presses the button while it is enabled; the button focuses the edit, opens the older
// search dialog (TF_PesquisaGlobal) on its statement and, for a chosen row, puts the edited row
// into editing, stores the chosen column in the edit's field and runs the edit's exit, as if
// the user had typed the code and left the field.
#pragma once

#include "platform/values/Variant.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace torka::ui {
class DBEdit;
class SpeedButton;
}

namespace torka::registry {

// A search: the statement (with :WORDSEARCH when the search bar is wanted), its bound values
// and the 1-based column given back. The newer dialog (TF_PesquisaGlobal5) wraps the statement
// itself and takes no bound values.
struct PesquisaCodigo {
    enum class Dialogo { Global, Global5 };
    QString sql;
    std::vector<std::pair<QString, Variant>> valores = {};
    int resultado = 1;
    Dialogo dialogo = Dialogo::Global;
};

// Opens the dialog on the search: the chosen column, Null when the dialog was left otherwise.
Variant Pesquisa(QWidget* dono, const PesquisaCodigo& pesquisa);

// Binds the button and the F3 of the edit (both bound to the edited row). pesquisa gives the
// search as things stand when the button is pressed; none (a refused precondition, which has
// shown its message) runs nothing.
void LigaPesquisa(ui::DBEdit* edit, ui::SpeedButton* botao, std::function<std::optional<PesquisaCodigo>()> pesquisa);

// Runs acao when F3 is pressed in the widget (a grid searching on its current column); the key
// goes no further.
void AoF3(QWidget* widget, std::function<void()> acao);

} // namespace torka::registry
