#include "core/reports/GuardaBotoesRelatorio.h"

#include <QApplication>

namespace torka::reports {

void FinalizaEdicao(ui::Form& form)
{
    QWidget* focado = form.focusWidget();
    if (!focado)
        focado = QApplication::focusWidget();
    if (focado && (focado == &form || form.isAncestorOf(focado)))
        focado->clearFocus();
}

void GuardaBotoesRelatorio::Assume(ui::Form& form, ui::SpeedButton& visualiza, ui::SpeedButton& imprime)
{
    EventoVisualizaFilho = visualiza.OnClick;
    EventoImprimeFilho = imprime.OnClick;
    visualiza.OnClick = [this, &form](QObject* sender) { Clique(form, sender, EventoVisualizaFilho); };
    imprime.OnClick = [this, &form](QObject* sender) { Clique(form, sender, EventoImprimeFilho); };
    BotaoClicado = false;
}

void GuardaBotoesRelatorio::Clique(ui::Form& form, QObject* botao, const ui::NotifyEvent& evento)
{
    FinalizaEdicao(form);
    // A report is still being produced (the message loop runs while it is): the click is ignored.
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    struct Limpa {
        bool& flag;
        ~Limpa() { flag = false; }
    } limpa{BotaoClicado};
    if (evento)
        evento(botao);
}

} // namespace torka::reports
