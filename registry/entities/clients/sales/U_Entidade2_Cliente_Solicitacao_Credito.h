// TF_Entidade2_Cliente_Solicitacao_Credito ("Solicitação de Crédito"): the record editor of one
// credit-limit request in the client's own list (CreditoCliente's Q_Limite). A new request
// takes its amount and requested situation; an existing one only its observation. For a
// company whose line of business is agriculture, "Simulador" converts the amount into a crop.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "platform/db/DataSource.h"

#include <functional>

namespace torka::ui {
class DBEdit;
class SpeedButton;
}

namespace torka::registry {
class CreditoCliente;
}

namespace torka::registry::sales {

class TF_Simulador_Credito;

class TF_Entidade2_Cliente_Solicitacao_Credito : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Cliente_Solicitacao_Credito(QWidget* owner, CreditoCliente& credito);

    void FormShow(QObject* sender);
    // The situation's description beside its code (and the request's situation key).
    void dbeCodigoSituacaoExit(QObject* sender);
    void sbPesquisaSituacaoClick(QObject* sender);
    void sbSimuladorClick(QObject* sender);

    // How the simulator is shown (a test shows it its own way).
    std::function<void(TF_Simulador_Credito&)> MostraSimulador;

    db::DataSource dsLimite;
    ui::DBEdit* dbeValor;
    ui::DBEdit* dbeCodigoSituacao;
    ui::DBEdit* dbeDescricaoSituacao;
    ui::SpeedButton* sbPesquisaSituacao;
    ui::SpeedButton* sbSimulador;

private:
    CreditoCliente& credito_;
};

} // namespace torka::registry::sales
