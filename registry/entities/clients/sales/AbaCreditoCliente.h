// The client form's tab "Crédito", shown only where credit limits are approved
// (APROVACAO_LIMITE_CREDITO 1): the limit in force, the client's credit-limit requests (a new
// one after the client row is saved, only while the newest is not pending; only a pending one
// deleted) edited in TF_Entidade2_Cliente_Solicitacao_Credito, and the documents the client
// delivers for the analysis ("Registrar" stamps the delivery; a delivered one can neither be
// stamped again nor deleted). Every write runs inside the entity editor's transaction.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/ui/Containers.h"
#include "registry/entities/clients/CreditoCliente.h"

namespace torka::ui {
class DBGrid;
class SpeedButton;
}

namespace torka::registry {
class TF_Entidade2_Cliente;
}

namespace torka::registry::sales {

class AbaCreditoCliente : public ui::TabSheet {
    Q_OBJECT
public:
    explicit AbaCreditoCliente(TF_Entidade2_Cliente& cliente);

    void b_adiciona_solicitacaoClick(QObject* sender);
    void b_modifica_solicitacaoClick(QObject* sender);
    void b_exclui_solicitacaoClick(QObject* sender);
    void b_Adiciona_DocumentoClick(QObject* sender);
    void b_Exclui_DocumentoClick(QObject* sender);
    void b_RegistrarClick(QObject* sender);
    // "Adiciona" while the newest request is not pending, "Exclui" while it is; "Registrar"
    // and the document's "Exclui" while the current document is not delivered.
    void Habilita();
    // The client's requests and documents read again, the buttons following them.
    void Abre();

    CreditoCliente Credito;
    db::DataSource dsLimite{&Credito.Q_Limite};
    db::DataSource dsDocumentacao{&Credito.Q_Documentacao};
    ui::DBGrid* DBGrid4;
    ui::DBGrid* DBGrid5;
    ui::SpeedButton* b_adiciona_solicitacao;
    ui::SpeedButton* b_modifica_solicitacao;
    ui::SpeedButton* b_exclui_solicitacao;
    ui::SpeedButton* b_Adiciona_Documento;
    ui::SpeedButton* b_Exclui_Documento;
    ui::SpeedButton* b_Registrar;

protected:
    // The form enables its controls when shown; the buttons follow the lists again.
    void showEvent(QShowEvent* event) override;

private:
    double codigoCliente() const;
    // A new client is saved first so that its rows find its code (false when refused).
    bool clienteGravado(bool mesmoEmEdicao);
    void habilitaDocumento();

    TF_Entidade2_Cliente& cliente_;
};

// Adds the tab to a client form being created, where credit limits are approved.
void MontaAbaCreditoCliente(TF_Entidade2_Cliente& cliente);

} // namespace torka::registry::sales
