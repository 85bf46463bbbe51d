// "Desfazer Manifestação" of the kit screen's trip page: the screen's selection, check, buttons
// and lists given to the managers' shared undo (edoc/server/cte/DesfazerFaturamentoCTe).
#pragma once

namespace torka::edoc {

class TF_eDoc_Nativo;

class DesfazerFaturamentoCTeKit {
public:
    // Connects the screen's btnDesfazerFaturamentoCTe.
    explicit DesfazerFaturamentoCTeKit(TF_eDoc_Nativo& tela);

    // The right to invoice CT-e, the invoicing check of the selection, the confirmation, then
    // each ticked row of the current list. A failure stops at that CT-e (those undone before
    // stay undone), marks the selection again and is raised.
    void btnDesfazerFaturamentoCTeClick();
    void desfazerFaturamentoCTe(int IdViagem, int IdCTe);

private:
    // The screen manages a load whose sales notes travel with CT-e.
    bool romaneioComCTe();
    TF_eDoc_Nativo& t_;
};

} // namespace torka::edoc
