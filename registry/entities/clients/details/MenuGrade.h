// The pop-up menu of a child grid of the client form: "Adiciona" (Insert), "Modifica" (Enter)
// and "Exclui" (Ctrl+Del), each pressing the tab's button of the same name only while that
// button is enabled; a button the tab does not have gives no item. A double click on the grid
// means "Modifica" when asked for.
#pragma once

class QWidget;

namespace torka::ui {
class SpeedButton;
}

namespace torka::registry {

void LigaMenuGrade(QWidget* grade, ui::SpeedButton* adiciona, ui::SpeedButton* modifica, ui::SpeedButton* exclui,
                   bool duploCliqueModifica = false);

// Presses the button when it is there and enabled.
void ClicaSeHabilitado(ui::SpeedButton* botao);

} // namespace torka::registry
