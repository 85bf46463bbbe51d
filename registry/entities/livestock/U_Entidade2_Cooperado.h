// TF_Entidade2_Cooperado ("Detalhes Cooperado"): the cooperative-member role editor of the
// entity that TF_Entidade2_Detalhe holds (CadastroCooperado): admission and leaving, the payment
// form with its bank data, the ledger account by its number, the registration book and the
// social-capital share. The header names the entity being edited. "&Grava" writes the row and
// the link row inside the entity editor's transaction and closes with OK; closing with a pending
// change asks "Deseja gravar os dados?". An inactive entity opens read-only.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "registry/entities/livestock/CadastroCooperado.h"

#include <functional>

namespace torka::forms {
struct PedidoPesquisa;
}

namespace torka::ui {
class DBEdit;
class DBRadioGroup;
}

namespace torka::registry {

class TF_Entidade2_Detalhe;

class TF_Entidade2_Cooperado : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Cooperado(QWidget* owner, TF_Entidade2_Detalhe& entidade);
    ~TF_Entidade2_Cooperado() override;

    void Grava() override;
    // The payment form chosen: the bank controls shown only for a deposit or "NPR".
    void AdrockDBRadioGroup1Click();
    void b_bancoClick(QObject* sender);
    void b_contaClick(QObject* sender);

    CadastroCooperado cooperado;
    ui::DBRadioGroup* AdrockDBRadioGroup1;
    ui::DBEdit* DBEdit2;
    ui::DBEdit* DBEdit19;
    // The search dialog (TF_PesquisaGlobal2 by default): the chosen row's first column.
    std::function<Variant(const forms::PedidoPesquisa&)> pesquisa;

private:
    void aoMostrar();
    void aoFechar(bool& podeFechar);
    bool editando() const;
    TF_Entidade2_Detalhe& entidade_;
};

inline TF_Entidade2_Cooperado* F_Entidade2_Cooperado = nullptr;

// Registers the member editor as the entity editor's cooperative-member role.
void RegistraEditorCooperado();

} // namespace torka::registry
