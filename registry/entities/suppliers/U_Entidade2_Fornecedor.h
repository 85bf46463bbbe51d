// TF_Entidade2_Fornecedor ("Fornecedor"): the supplier role editor of the entity that
// TF_Entidade2_Detalhe has loaded. It edits the entity's supplier row through a
// CadastroFornecedor, on the entity editor's connection and inside its transaction: "&Grava"
// saves the row (checks, the entity's data, the link row) and closes with OK; the entity editor
// commits. An inactive entity opens read-only. Screens that only show a supplier (the purchase
// approval, the payable) call SomenteSair before showing it: the editor then stays read-only
// whatever the entity's state, and nothing typed there is written.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "registry/entities/suppliers/AnotacoesFornecedor.h"
#include "registry/entities/suppliers/BloqueioFornecedor.h"
#include "registry/entities/suppliers/CadastroFornecedor.h"
#include "registry/entities/suppliers/ContasBancariasEntidade.h"
#include "registry/entities/suppliers/ContaAnaliticaFornecedor.h"
#include "registry/entities/suppliers/ContasContabeisFornecedor.h"
#include "registry/entities/suppliers/FornecimentoFornecedor.h"
#include "platform/values/Variant.h"

#include <functional>

namespace torka::forms {
struct PedidoPesquisa;
}

namespace torka::ui {
class DBRadioGroup;
class DBMemo;
}

namespace torka::registry {

class TF_Entidade2_Detalhe;

class TF_Entidade2_Fornecedor : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Fornecedor(QWidget* owner, TF_Entidade2_Detalhe& entidade);

    // Switches every control off except the exit button, for good.
    void SomenteSair();

    void FormShow(QObject* sender);
    void B_GravaClick(QObject* sender);
    // The payment-form rule: bank controls, key type and key by the payment form and key type.
    void HabilitaDadosPagamento();
    // Brings the supplier row into the database before a child row is written (the first such
    // action makes the entity a supplier); false when the save was refused.
    bool GravaAntesDoFilho();
    // "Dados Financeiros": add, change and delete an account of the entity.
    // The bank: its name shown beside the code on leaving the edit (Null when no bank has the
    // code); the search (F3) writes the chosen code and runs the exit.
    void dbeBancoExit();
    // The PIX key: a new key type empties the key; leaving the key checks an e-mail or CPF/CNPJ
    // key's form (false, with the message shown, when it fails); the typing rule is
    // TeclasChavePix's.
    void rdgTipoChavePixPropertiesChange();
    bool memChavePixExit();
    void sbPesquisaBancoClick(QObject* sender);
    void SpeedButton4Click(QObject* sender);
    void SpeedButton6Click(QObject* sender);
    void SpeedButton7Click(QObject* sender);

    // "&Bloquear Compra" / "Des&bloquear Compra": an entry of the block history with its reason
    // (the supplier row written first, when it is new).
    void b_bloquearClick(QObject* sender);

    // "Ocorrência": add, change and delete an occurrence in its editor (the supplier row
    // written first); "Armazém" (a company in agriculture only) the same for a warehouse.
    void SpeedButton1Click(QObject* sender);
    void b_modifica_ocorrenciaClick(QObject* sender);
    void SpeedButton5Click(QObject* sender);
    void btnAddArmazemClick(QObject* sender);
    void btnModificaArmazemClick(QObject* sender);
    void btnExcluiArmazemClick(QObject* sender);
    // "Notificações" (shown when the supplier has any): the current one's sending error, and
    // the ticked unsent ones queued again.
    void btnMensagemErroClick(QObject* sender);
    void btnReincluirNotificacaoClick(QObject* sender);

    // "Fornecimento": the families and groups (add, change, delete, add every one) and the
    // materials of the current one (add one or all, change, delete the selected ones).
    void sbInsGrupoFornecedorClick(QObject* sender);
    void sbEditGrupoFornecedorClick(QObject* sender);
    void sbDelGrupoFornecedorClick(QObject* sender);
    void sbAdicionaTodosGrupoFornecedorClick(QObject* sender);
    void sbInsMaterialFornecedorClick(QObject* sender);
    void sbEditMaterialFornecedorClick(QObject* sender);
    void sbDelMaterialFornecedorClick(QObject* sender);
    // The lists read again on the row given (the last one when it is not there); the family
    // and material editors call them after they save.
    void AtualizaGridFamiliaGrupo(int CFornec, int CFamilia, int CGrupo);
    void AtualizaGridMaterial(int CFornec, int CMaterial);
    // The buttons of the two lists as their rows say.
    void HabilitaBotoesFornecimento();
    // False before the material editor adds a material, true before it changes one.
    bool modifica = false;
    // "Contabilidade": the supplier's own account and posting history (searched, F3, and checked
    // on leaving), and its account per company (added only by the button, each row checked as
    // its columns are left and written at once).
    void sbPesquisaContaContabilClick(QObject* sender);
    void PesquisaHistoricoClick(QObject* sender);
    void dbeContaContabilExit();
    void DBEdit3Exit();
    void SpeedButton2Click(QObject* sender);
    void SpeedButton3Click(QObject* sender);
    // F3 in the per-company grid (a row in editing): the company or the account of the row's
    // company searched; a chosen account checks and writes the row.
    void DBGrid3F3(int coluna);
    // The notice that there is no supplier account (of the company when not 0) to choose from.
    static void VerificaContasFornecedor(int empresa);
    // The account per entry category: add and change in its editor, delete the current row.
    void sbInsCtaCategClick(QObject* sender);
    void SpeedButton8Click(QObject* sender);
    void sbDelCtaCategClick(QObject* sender);
    // The category list read again (the category-account editor calls it after it saves).
    void AtualizaGridContabilidade(int CFornec);
    // The automatic analytic account: the panel shown when the company's group asks for it, its
    // edit usable while the supplier has no account in the company; the synthetic account
    // searched (F3) and checked on leaving; "Confirma" saves the supplier and creates the account.
    void PreparaContaAnalitica();
    void SpB_ContaSinteticaClick(QObject* sender);
    void Edt_ContaSinteticaExit();
    void SpB_ConfirmaContaAnaliticaClick(QObject* sender);
    // The search dialog (TF_PesquisaGlobal2 by default): the chosen row's column, null when none.
    std::function<Variant(const forms::PedidoPesquisa&)> pesquisa;

    // The SIF and the sanitary agency are typed only for a supplier of raw material.
    void HabilitaInspecaoSanitaria();

    // The lists of the pages: the sanitary agencies, the reception forms and the natures of
    // the establishment.
    db::Query Q_Orgao_Sanitario;
    db::DataSource dsOrgaoSanitario{&Q_Orgao_Sanitario};
    db::Query Q_FormaRecepcao;
    db::DataSource dsFormaRecepcao{&Q_FormaRecepcao};
    db::Query Q_NaturezaEstabelecimento;
    db::DataSource dsNaturezaEstabelecimento{&Q_NaturezaEstabelecimento};

    CadastroFornecedor fornecedor;
    BloqueioFornecedor bloqueio;
    AnotacoesFornecedor anotacoes;
    FornecimentoFornecedor fornecimento;
    ContasContabeisFornecedor contasContabeis;
    ContaAnaliticaFornecedor contaAnalitica;
    ui::SpeedButton* b_bloquear;
    db::Query& qryFornecedor = fornecedor.qryFornecedor;
    ContasBancariasEntidade contas;
    ui::DBRadioGroup* rdgFormaLancamento;
    ui::DBRadioGroup* rdgTipoChavePix;
    ui::DBRadioGroup* rdgTipoConta;
    ui::DBMemo* memChavePix;

private:
    // The grids and buttons of the three pages.
    void ligaAnotacoes();
    void ligaFornecimento();
    // The pages Informações, Recebimento, Fiscal and Índices: their lists, masks and rules, and
    // at show what the entity and the settings show of them.
    void ligaAbas();
    void ligaContabilidade();
    void ligaContaAnalitica();
    // The lists' pop-up menus and the title click that sorts the family and material lists.
    void ligaMenus();
    // Shows a refusal of an account per company and gives the grid the focus.
    void recusaConta(const registry::Recusa& r);
    void mostraAbas();
    // The tabs "Armazém" and "Notificações" as the company and the queue say.
    void mostraAnotacoes();
    // Runs a base record-editor operation on the occurrence or warehouse editor, the supplier
    // row written first.
    template <class Editor>
    void editaFilho(Editor*& global, db::Query& lista, int operacao);
    bool ativa() const;
    bool confirmaAoFechar();
    bool gravaComMensagem();
    void abreConta(bool nova);
    // Shows the refusal and focuses the control of its column.
    void recusa(const RecusaFornecedor& r);
    // The supplier's code: its row's, else the entity's (which a new supplier row takes).
    double codigoFornecedor() const;

    TF_Entidade2_Detalhe& entidade_;
    bool somenteLeitura_ = false;
    bool fechandoComOk_ = false;
    QString tipoChaveMostrado_;
};

inline TF_Entidade2_Fornecedor* F_Entidade2_Fornecedor = nullptr;

// Registers the supplier editor as the entity editor's supplier role.
void RegistraEditorFornecedor();

} // namespace torka::registry
