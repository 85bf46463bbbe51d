// The take-over of a print dialog's two report buttons, shared by both print bases: the
// handlers the heir bound to "Visualiza" and "Imprime" are kept aside and each button runs
// them through a guard that first makes the focused control finish its editing and then
// ignores a second click while a report is still being produced.
#pragma once

#include "platform/ui/Controls.h"

namespace torka::reports {

class GuardaBotoesRelatorio {
public:
    // Takes over the buttons' current OnClick handlers.
    void Assume(ui::Form& form, ui::SpeedButton& visualiza, ui::SpeedButton& imprime);

    bool BotaoClicado = false;
    ui::NotifyEvent EventoVisualizaFilho;
    ui::NotifyEvent EventoImprimeFilho;

private:
    void Clique(ui::Form& form, QObject* botao, const ui::NotifyEvent& evento);
};

// Clears the form's active control, so the control that had the focus runs its exit handling.
void FinalizaEdicao(ui::Form& form);

} // namespace torka::reports
