// TF_Solicita_Alteracao_Limite_Credito_Detalhe ("Detalhes Solicitação de Limite de Crédito"): the
// editor of a credit-limit request with the client's credit situation beside it. The client
// form's "Solicitar Crédito" (SolicitaCreditoCliente) opens it through DadosCliente on a new
// request of its current client, whose code cannot be changed there. Saving is the base
// editor's, inside the entity editor's transaction.
#pragma once

#include "core/forms/C_DetailGrid5.h"
#include "registry/entities/clients/sales/SolicitacaoCredito.h"

namespace torka::ui {
class DBEdit;
class DBText;
class Label;
class SpeedButton;
}

namespace torka::registry::sales {

class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Solicita_Alteracao_Limite_Credito_Detalhe(QWidget* owner, SolicitacoesLimiteCredito& solicitacoes);

    // A new request of the client with the origin, its client data filled, shown modally.
    void DadosCliente(double ACodigoCliente, const QString& AOrigem);
    void ConfiguraMascaraValorSolicitado();
    void FormShow(QObject* sender);
    // The client's data copied into the request, and the labels and mask of its document.
    void dbeCodigoClienteExit(QObject* sender);

    SituacaoCreditoCliente Situacao;
    ui::DBEdit* dbeCodigoCliente;
    ui::SpeedButton* sbPesquisaCliente;
    ui::DBEdit* dbeCGC;
    ui::DBEdit* dbeValorSolicitado;
    ui::DBEdit* dbeMotivo;
    ui::Label* lblDocumento;
    ui::Label* lblNome;
    ui::Label* lblRede;
    ui::DBText* txtInfoSituacao;
    QList<ui::DBText*> txtRede;

private:
    void aplicaPessoa(const QString& tipoPessoa);
    void mostraSituacao();
    SolicitacoesLimiteCredito& solicitacoes_;
};

// "Solicitar Crédito" of the client form: a new request of the client with the origin "ES".
void SolicitaCreditoCliente(QWidget* owner, double codigoCliente);

} // namespace torka::registry::sales
