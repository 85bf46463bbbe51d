// TF_Aprovar_Compra_Detalhes_Novo ("Aprovação de Compra"): the purchase orders of a company
// that await signatures within the session user's limits (OrdemCompraSql.h), the focused
// order's items and the requests behind the focused item. The user signs or refuses a whole
// order, approves or refuses an item, or changes an item's quantity (keeping its discount);
// the signatures are TORKA_MAT.APROVA_ORDEM_COMPRA and APROVA_ITEM_COMPRA, which sign for the
// session's own user after the password was typed again. Opened by the approval worklist in
// the consultation mode (aprovacao_titulo) it writes nothing: every writing button is off.
// The toolbar opens the supplier, the legend, the payment terms and the purchase history.
#pragma once

#include "core/forms/C_Form.h"
#include "finance/payables/purchase_approval/RegrasOrdemCompra.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <functional>
#include <map>

namespace torka::ui {
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBText;
}

namespace torka::payables::compras {

class TF_Aprovar_Compra_Detalhe_Novo_Item;

class TF_Aprovar_Compra_Detalhes_Novo : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Aprovar_Compra_Detalhes_Novo(QWidget* owner = nullptr);
    ~TF_Aprovar_Compra_Detalhes_Novo() override;

    void FormShow(QObject* sender);
    void combo_empresasCloseUp(QObject* sender);
    void Q_Ordem_CompraAfterScroll();
    void Q_Item_CompraAfterScroll();
    void Q_Item_CompraBeforePost();
    void B_AP_ORDEMClick(QObject* sender);
    void B_NA_ORDEMClick(QObject* sender);
    void b1Click(QObject* sender);
    void b_NaoAprovarItensClick(QObject* sender);
    void b_AlteraQtdeClick(QObject* sender);
    void B_COTACAOClick(QObject* sender);
    void b_fornecedorClick(QObject* sender);
    void SpeedButton1Click(QObject* sender);
    void b_forma_pagamentoClick(QObject* sender);
    void b_legendaClick(QObject* sender);

    // The colour of an order of the list (cached per order until the list is read again).
    CorOrdem CorDaLinha(double ano, double numero);
    // Copies the order's money figures from the database into the focused list row (a local
    // change): after an item's quantity changed.
    void AtualizaValoresOrdem();
    // The buttons as the last rule gave them.
    const BotoesOrdem& Botoes() const { return botoes_; }

    // The password typed again (TF_Login_Confirmacao); a test may answer instead.
    std::function<bool()> ConfirmaSenha;

    db::Query Q_Empresa, Q_Parametros, Q_Ordem_Compra, Q_Item_Compra, Q_Solicitacao, Q_Cores, Q_Consulta_Fornecedor;
    db::UpdateSQL UpdateSQL1;
    db::DataSource DS_Empresa{&Q_Empresa};
    db::DataSource DS_Ordem_Compra{&Q_Ordem_Compra};
    db::DataSource DS_Item_Compra{&Q_Item_Compra};
    db::DataSource DS_Solicitacao{&Q_Solicitacao};

    ui::DBLookupComboBox* combo_empresas;
    ui::DBGrid* DBGrid1;
    ui::DBGrid* DBGrid2;
    ui::DBGrid* DBGrid3;
    ui::DBMemo* DBMemo1;
    ui::DBText* DBText1;
    ui::DBText* DBText2;
    ui::DBText* DBText4;
    ui::DBText* DBText5;
    ui::DBText* DBText6;
    ui::DBText* DBText12;
    ui::SpeedButton* B_AP_ORDEM;
    ui::SpeedButton* B_NA_ORDEM;
    ui::SpeedButton* b_cotacao;
    ui::SpeedButton* b1;
    ui::SpeedButton* b_NaoAprovarItens;
    ui::SpeedButton* b_AlteraQtde;
    ui::SpeedButton* b_fornecedor;
    ui::SpeedButton* b_legenda;
    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* b_forma_pagamento;

    TF_Aprovar_Compra_Detalhe_Novo_Item* ItemEditor = nullptr;

    // True in the consultation opened by the worklist: its creator sets the list's text.
    bool aprovacao_titulo = false;
    // True while an item approval reads the order list again.
    bool aprova_item = false;

private:
    void CriaGrades();
    double EmpresaEscolhida() const;
    // Closes the list, gives it the text the company's parameter chose, binds the company, opens it.
    void AbreOrdens(double empresa);
    void AbreItens();
    void AbreFornecedor();
    void AplicaBotoes();
    // After the password check: false (with the message) when it failed.
    bool Confirmado();
    void AprovaItem(int flag);
    bool utilizaMinimo_ = false;
    bool abrindo_ = false;
    BotoesOrdem botoes_;
    std::map<std::pair<long long, long long>, CorOrdem> cores_;
};

inline TF_Aprovar_Compra_Detalhes_Novo* F_Aprovar_Compra_Detalhes_Novo = nullptr;

} // namespace torka::payables::compras
