// The server-mode manager's buttons of a company that prints its invoices on pre-printed
// forms: "Imprime" (btnImprimeNota) prints the selected invoices in typing on their category's
// layout after the number of the form in the printer was confirmed; "Integral" and
// "Formulário" cancel printed invoices through the reason dialog and the database.
#pragma once

#include "edoc/frame/layout/DadosNotaFormulario.h"

#include <QObject>

#include <functional>

namespace torka::report {
class Report;
}

namespace torka::edoc {

class TF_eDoc;

// Lives on the manager as its child "ImpressaoFormulario".
class ImpressaoFormularioManager : public QObject {
    Q_OBJECT
public:
    explicit ImpressaoFormularioManager(TF_eDoc& gerenciador);

    // The invoice's print, without a dialog, on the printer of the user's preference (else the
    // current queue) on the paper of the queue's form; a failure raises. Tests give their own.
    std::function<void(report::Report&)> imprime;

    void btnImprimeNotaClick();
    // "Integral" (0) and "Formulário" (1).
    void cancelarImpressao(int pImprime);

    DadosNotaFormulario dados;

private:
    TF_eDoc& t_;
};

// Connects the buttons (the manager owns what it makes).
void LigaImpressaoFormulario(TF_eDoc& gerenciador);

} // namespace torka::edoc
