// TF_eDocNFeCancelamento ("Cancelamento"): the kit-mode manager's cancellation dialog. Its body,
// layout, checks, searches, transfers and OK sequence are TF_eDocCancelamento's; it differs in
// how it reports: to a callback taking the dialog, once when OK is accepted (vCancelar true,
// vReimprime the reprint asked for) and again when it is destroyed (vCancelar false,
// vReimprime 0). "&Sair" only closes (the close undoes the transfers).
#pragma once

#include "edoc/frame/auxiliares/U_eDocCancelamento.h"

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

class TF_eDocNFeCancelamento : public TF_eDocCancelamento {
    Q_OBJECT
public:
    using Procedimento = std::function<void(TF_eDocNFeCancelamento&)>;

    // Q_NFeSelecionada: the manager's selected notes; Q_ParametrosVendas: its sales parameters
    // (UTILIZA_NFE); pTabRomaneioVisible: its romaneio page was showing.
    TF_eDocNFeCancelamento(QWidget* AOwner, db::Dataset* Q_NFeSelecionada, db::Dataset* Q_ParametrosVendas,
                           bool pTabRomaneioVisible, Procedimento pProcedure);
    ~TF_eDocNFeCancelamento() override;

    void informacoesCancelamento(QObject*) {}
    void btnSairClick() override;

    bool vCancelar = false;
    int vReimprime = 0;

private:
    Procedimento procedimento_;
};

} // namespace torka::edoc
