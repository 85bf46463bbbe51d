// TF_Banco_Detalhe ("Detalhes do Banco"): edits the bank list's current row: its header,
// the payment-file settings, the cheque geometry (with the seven position dialogs), and the
// rows that hang under the bank: bar-code types, statement histories, financial products.
// A bank whose boleto settings were homologated keeps its number and name. Child rows need
// a saved bank: the bank is saved first, then put back into editing.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace torka::ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class PageControl;
}

namespace torka::treasury {

class TF_Banco_Detalhe_Extrato_Bancario;
class TF_TipoCodBar;

class TF_Banco_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    // bancos: the bank list's query (TF_Banco::Q_Banco), edited through fonteBancos (DS_Banco).
    TF_Banco_Detalhe(db::Query& bancos, db::DataSource& fonteBancos, QWidget* owner = nullptr);

    db::Query Q_TipoCodBar;
    db::DataSource DS_TipoCodBar{&Q_TipoCodBar};
    db::UpdateSQL Up_TipoCodBar;
    db::Query Q_Extrato;
    db::DataSource DS_Extrato{&Q_Extrato};
    db::UpdateSQL Up_Extrato;
    db::Query Q_Produto;
    db::DataSource DS_Produto{&Q_Produto};

    ui::DBEdit* DBEdit1 = nullptr;  // number
    ui::DBEdit* DBEdit2 = nullptr;  // name
    ui::DBEdit* DBEdit3 = nullptr;  // home page
    ui::DBCheckBox* DBCheckBox1 = nullptr;
    ui::DBComboBox* DBComboBox_Leiaute = nullptr;
    ui::DBEdit* DBEdit_ISPB = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;  // bar-code types
    ui::DBGrid* DBGridExtrato = nullptr;
    ui::DBGrid* DBGridProduto = nullptr;
    ui::SpeedButton *bt_AdicionaTpCodBar, *bt_ModificaTpCodBar, *bt_ExcluirTpCodBar, *b_copiaTpCodBar;
    ui::SpeedButton *bt_AdicionaExtrato, *bt_ModificaExtrato, *bt_ExcluiExtrato;
    ui::SpeedButton *bt_AdicionaProduto, *bt_ExcluiProduto;
    ui::SpeedButton *b_valor, *b_extenso1, *b_extenso2, *b_nominal, *b_cidade, *b_ano, *btVencimento;

    TF_Banco_Detalhe_Extrato_Bancario* Extrato = nullptr;  // owned
    TF_TipoCodBar* F_TipoCodBar = nullptr;                  // owned

    void FormShow(QObject* sender);
    // Leaving the number: the stored name and page fill the fields the user left empty.
    void DBEdit1Exit();
    // The bank is saved when it is being inserted or edited, and left in editing.
    void GravaBancoParaFilhos();
    void AbreFilhos();
    bool Homologado() const { return homologado_; }

    void bt_AdicionaExtratoClick();
    void bt_ModificaExtratoClick();
    void bt_ExcluiExtratoClick();
    void bt_AdicionaProdutoClick();
    void bt_ExcluiProdutoClick();
    void bt_AdicionaTpCodBarClick();
    void bt_ModificaTpCodBarClick();
    void bt_ExcluirTpCodBarClick();
    void b_copiaTpCodBarClick();

    // The product search's answer; a test may answer instead of the dialog.
    std::function<Variant(const QString& sql, const Variant& banco)> EscolheProduto;

private:
    Variant Banco() const;
    void AbreCheque(int campo);
    db::Query& bancos_;
    db::DataSource& fonteBancos_;
    bool homologado_ = false;
};

} // namespace torka::treasury
