// "Desfazer Manifestação" of the trip page of both managers: the invoicing of the ticked CT-e is
// undone in the database, one CT-e after the other, each in its own committed block; a load's
// CT-e (the screen manages a load whose notes have CT-e) through the load variant with trip 0.
// The screens give their selection, check, buttons and lists.
#pragma once

#include <functional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

// One CT-e's undo, committed: the trip's package call, or the load's with trip 0.
void desfaturarCTe(bool romaneioComCTe, int IdViagem, int IdCTe);

class DesfazerFaturamentoCTe {
public:
    std::function<db::Dataset*()> selecionarCTe;
    // The invoicing check of the selection (warns itself when it refuses).
    std::function<bool(db::Dataset& selecao)> verificaSelecao;
    std::function<void(bool habilitado)> habilitarBotoes;
    // The CT-e marked again in the working list after a failure.
    std::function<void(db::Dataset& selecao)> reselecionarCTe;
    // The NF-e list selected again at the end.
    std::function<void()> reselecionarNFe;
    // The list the CT-e were ticked in (sel, ID_CTE, on the trip list ID_CTE_VIAGEM) and the
    // trip list, whose current row gives the trip of a list without one.
    db::Dataset* lista = nullptr;
    db::Dataset* Q_Viagem = nullptr;
    std::function<bool()> romaneioComCTe;

    // The right to invoice CT-e, the check, the confirmation, then each ticked row. A failure
    // stops at that CT-e (those undone before stay undone), gives the buttons back, marks the
    // selection again and is raised.
    void btnDesfazerFaturamentoCTeClick();
};

} // namespace torka::edoc
