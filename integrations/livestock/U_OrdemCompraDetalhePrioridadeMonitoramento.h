// TF_OrdemCompraDetalhePrioridadeMonitoramento ("Prioridade Solicitação Monitoramento"): the
// priority ("Normal" 0, "Urgente" 1) and an observation asked before a new NicePlanet
// monitoring request. The caller sets the priority, shows it modally and reads
// vConfirmaSolicitacao (True only when closed with "&Solicitar"), the chosen value and the
// memo. The property list (the properties under key 26 of TORKA.CLAUSULA_IN) shows only with
// more than one property.
#pragma once

#include "core/forms/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TF_OrdemCompraDetalhePrioridadeMonitoramento;
}

namespace torka::ui {
class DBLookupComboBox;
class Memo;
class Panel;
class RadioGroup;
}

namespace torka::integrations {

class TF_OrdemCompraDetalhePrioridadeMonitoramento : public forms::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* owner = nullptr);
    ~TF_OrdemCompraDetalhePrioridadeMonitoramento() override;

    bool vConfirmaSolicitacao = false;
    bool vNovaSolicitacao = false;
    db::Query Q_Propriedade{QStringLiteral("Data_Base")};
    db::DataSource DS_Propriedade{&Q_Propriedade};
    ui::SpeedButton* btnSolicitar = nullptr;
    ui::Panel* pnlPropriedade = nullptr;
    ui::DBLookupComboBox* cmbPropriedade = nullptr;
    ui::RadioGroup* rdgPrioridade = nullptr;
    ui::Memo* edtObservacao = nullptr;

    void FormShowPrioridade(QObject* sender);
    void btnSolicitarClick();
    // The value of the chosen priority ("0" or "1").
    QString Prioridade() const;

private:
    std::unique_ptr<Ui::TF_OrdemCompraDetalhePrioridadeMonitoramento> tela_;
};

extern TF_OrdemCompraDetalhePrioridadeMonitoramento* F_OrdemCompraDetalhePrioridadeMonitoramento;

} // namespace torka::integrations
