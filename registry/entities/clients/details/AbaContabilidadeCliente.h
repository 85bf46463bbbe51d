// The client form's tab "Contabilidade": the client's own ledger account, typed as its number
// or searched (F3), with its description; and, where the accounting parameters of the
// company's group ask for it, the panel "Criar Conta Analítica Automaticamente": a synthetic
// account typed or searched, checked, and "Confirma", which has the accounting package create
// the client's analytic account under it and link it to the client. The panel's edit is open
// only while the client has no account in the company yet.
#pragma once

#include "registry/entities/clients/details/ContasCliente.h"

#include <QWidget>

#include <functional>

namespace torka::ui {
class DBEdit;
class Edit;
class Label;
class Panel;
class SpeedButton;
}

namespace torka::registry {

class CadastroCliente;

class AbaContabilidadeCliente : public QWidget {
public:
    AbaContabilidadeCliente(QWidget* parent, CadastroCliente& cliente);

    void b_conta_contabilClick(QObject* sender);
    void DBEdit2Exit(QObject* sender);
    void SpB_ContaSinteticaClick(QObject* sender);
    void Edt_ContaSinteticaExit(QObject* sender);
    void SpB_ConfirmaContaAnaliticaClick(QObject* sender);
    // The panel shown only when the company uses it; its edit cleared, open while the client
    // has no account in the company.
    void PreparaContaAnalitica();

    // After an analytic account was made: the per-company accounts are listed again.
    std::function<void()> contasAlteradas;

    CadastroCliente& cliente;
    ContaAnaliticaCliente analitica;
    ui::DBEdit* DBEdit2;
    ui::SpeedButton* b_conta_contabil;
    ui::Panel* Pnl_ContaAnaliticaAutomatica;
    ui::Edit* Edt_ContaSintetica;
    ui::SpeedButton* SpB_ContaSintetica;
    ui::Label* Lbl_ContaAnalitica;
    ui::SpeedButton* SpB_ConfirmaContaAnalitica;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace torka::registry
