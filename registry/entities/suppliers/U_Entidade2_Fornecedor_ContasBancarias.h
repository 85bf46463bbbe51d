// TF_Entidade2_Fornecedor_ContasBancarias ("Dados Financeiros"): one bank account or PIX key of
// the entity, added or changed from the supplier editor's tab "Dados Financeiros". "&Grava"
// checks and writes the row at once through the entity's ContasBancariasEntidade (inside the
// entity editor's transaction) and closes with OK; a refusal shows its message and keeps the
// editor open with the typed values. Closing with a typed row asks "Dados alterados. Deseja
// gravar o registro?": Yes saves, No drops it, Cancel keeps the editor open.
#pragma once

#include "core/forms/PesquisaGlobalBase.h"
#include "platform/ui/Form.h"

#include <functional>
#include "registry/entities/EntidadeRegras.h"

namespace torka::ui {
class DBRadioGroup;
class DBCheckBox;
class SpeedButton;
}

namespace torka::registry {

class ContasBancariasEntidade;

class TF_Entidade2_Fornecedor_ContasBancarias : public ui::Form {
    Q_OBJECT
public:
    TF_Entidade2_Fornecedor_ContasBancarias(QWidget* owner, ContasBancariasEntidade& contas);

    void B_GravaClick(QObject* sender);
    // The exit of the beneficiary edit: the beneficiary's payment data fill the row.
    void edtFavorecidoExit();
    // The account-kind rule: bank controls, key type and key by the kind and the key type.
    void HabilitaDadosBancarios();
    // The beneficiary search: the active suppliers by code; the chosen code written and the
    // beneficiary's exit run.
    void btnFavorecidoClick(QObject* sender);
    // The bank search (F3 in the bank edit): the chosen code written and its name shown.
    void b_pesquisaBancoClick(QObject* sender);
    // Leaving the key: an e-mail or CPF/CNPJ key's form checked (false, with the message shown,
    // when it fails); the typing rule is TeclasChavePix's, without a length limit.
    bool MemoChavePixExit();
    // The beneficiary kind: a third party's name, document and person type locked and its
    // supplier code typed; unticked, the beneficiary cleared and the name and document typed.
    void chkTerceiroClick();
    // The document's label and mask by the beneficiary's person type: "CNPJ" and the
    // installation's CNPJ mask (alphanumeric CNPJs taken) for "J", else "CPF" and its CPF mask.
    void setarMascara();
    // The search dialog (TF_PesquisaGlobal5 by default): the chosen row's column, null when none.
    std::function<Variant(const forms::PedidoPesquisa&)> pesquisa;

    ui::DBRadioGroup* rdgTipoFavorecido;
    ui::DBRadioGroup* rdgAtiva;
    ui::DBRadioGroup* rdgTipo;
    ui::DBRadioGroup* rdgTipoChavePix;
    ui::DBCheckBox* chkTerceiro;
    ui::SpeedButton* B_Grava;
    ui::SpeedButton* B_Sair;

private:
    void mostra(const Recusa& r);
    bool confirmaAoFechar();

    ContasBancariasEntidade& contas_;
    bool gravou_ = false;
};

inline TF_Entidade2_Fornecedor_ContasBancarias* F_Entidade2_Fornecedor_ContasBancarias = nullptr;

} // namespace torka::registry
