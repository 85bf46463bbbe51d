// TF_Titulo_Pagar_Detalhe_Modalidade ("Modalidade de Pagamento"): edits one payment modality
// of a payable, the current row of the payable editor's Q_Titulo_Modalidade. The paying bank
// chooses the one visible bank tab; each tab holds the modality, value, supplier account and
// the bar-code entry with its layout choice, which is cut into the row by the bar-code type's
// field map and listed in the grid of cut fields. The save runs the Banrisul PIX rules and
// the posting checks of the dataset; "&Atualizar Fornecedor" copies the account or PIX key
// into the supplier registry; "&Leitor" sets up the serial bar-code reader.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "finance/treasury/modalities/ArranjoModalidade.h"
#include "finance/treasury/modalities/LeitorCodBar.h"
#include "finance/treasury/modalities/ListasBanco.h"
#include "finance/treasury/modalities/ModalidadeDataset.h"

#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"

#include <memory>
#include <optional>

namespace Ui {
class TF_Titulo_Pagar_Detalhe_Modalidade;
}

namespace torka::ui {
class DBComboBox;
class DBMemo;
class DBRadioGroup;
class Memo;
class Edit;
class RadioGroup;
class TabSheet;
class SpeedButton;
}

namespace torka::modalidades {

struct SeletorModalidade;

// One bank tab: its paying bank, its free bar-code entry and layout choice, for 237
// which layout it serves, and the entry's clear button.
struct TabBanco {
    int banco;
    const char* tab;
    const char* entrada;
    const char* leiaute;
    int cnab240;  // -1 any layout, 0 any but "CNAB 240", 1 "CNAB 240"
    const char* limpa;
    // The bar-code type input of the tab's boleto page, its description and its search,
    // and the search of the tab's supplier bank.
    const char* tipoCodBar;
    const char* descricaoTipoCodBar;
    const char* pesquisaTipoCodBar;
    const char* pesquisaBanco;
};
const std::vector<TabBanco>& TabsBanco();

class TF_Titulo_Pagar_Detalhe_Modalidade : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    // What the screen reads of the payables list's current title.
    struct DadosTitulo {
        double codigoFornecedor = 0;
        double codigoFavorecido = 0;  // 0: the account is the supplier's
        int utiliza_devolucao = 0;
        QString observacaoPagfor;     // the title's OBSERVACAO_PAGFOR
        // The title's supplier and favoured party as the payables list reads them; an
        // empty supplier name makes the screen read the supplier registry instead.
        FornecedorDoTitulo favorecido;
        double codigoEmpresaLocal = 0;  // CODIGO_EMPRESA_LOCAL: Itaú's payer
        db::DataSource* fonteTitulo = nullptr;  // the title's row (its own FINALIDADE_DOC)
    };
    TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* owner, ModalidadeDataset& dados, const DadosTitulo& titulo);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    QString leiaute_pagfor;
    double NovoCodBanco = 0;

    // abrindo: run by the opening, which writes nothing into a stored row.
    void MostraTabBanco(bool abrindo = false);
    // Arranges the visible bank tab for the row's modality code and writes what the
    // arrangement writes; the opening of a stored row writes nothing.
    void MostraPaginaModalidade(bool abrindo = false);
    // A choice in a bank's modality selector: its code and columns, then the arrangement.
    void EscolheModalidadeDoSeletor(const SeletorModalidade& seletor, int item);
    ui::DBComboBox* Seletor(const QString& nome) const;
    // A choice in the modality list of Banrisul, Safra, Sofisa or SICOOB: the code is the
    // list's key; its description goes into the row, then the tab is arranged.
    void ListaModalidadeChange(int banco);
    // The search buttons: the GPS payment code and the document kind of the Unibanco tax
    // page from the fixed GPS list, the tax payment code from the GPS parameters, and the
    // Citibank branch from the branch list.
    void psqCodPagGPSUnbClick();
    void psqTipoDocUnbClick();
    void PesquisaCodigoPagamento();
    void psqFilialCitiBankClick();
    // HSBC's tab for the row's code (abrindo: the opening's caption of "31"), and a choice
    // in its selector: the HSBC bank on the account forms and the tax code kept for "34".
    void ArranjaTabHsbc(bool abrindo);
    void EscolhaHsbc(int item);
    // Leaving the DDA page's bank: its name, and the bar-code details for another bank.
    void DBEdit115Exit();
    // "Cadastrar Bancos": the bank list, modal.
    void CadastraBancos();
    // The bank lists of the paying bank (AbreListasBanco).
    ListasBanco Listas;
    // Leaving a free bar-code entry, or Enter in it: the checks, then the cut.
    bool SaidaCodBar(ui::Edit* entrada, bool enter);
    // The chamber choices of Banrisul and Safra, each on its own tab's controls.
    void rgpBanrisulCamaraCompensacaoClick();
    void rgpSafraCamaraCompensacaoClick();
    // Banrisul's key type: the payee account is typed only for "Dados Bancários" (or
    // without a key type to choose).
    void ckb_Banrisul_tipo_chave_pixClick();
    // The PIX pages' inputs (Itaú's key type, key, QR code, account type and service; the
    // account type and service of Bradesco CNAB 240's page) and the key fields' rules.
    void MontaPaginasPix();
    // Itaú's key type changed: the key is emptied.
    void cxTipoChavePropertiesChange();
    // Leaving a key field (memoChaveExit, DBM_chave_pixExit): a key not of its type's form
    // is refused and the focus stays; a good one is stored in its type's form.
    void ConfereChavePix(ui::Memo* campo);
    ui::DBRadioGroup* cxTipoChave = nullptr;
    ui::DBMemo* memoChave = nullptr;
    ui::DBMemo* memoQRCode = nullptr;
    // Leaving the tax bar-code edit of a tab (or Enter in it): the collection code into
    // the row, its blocks, value and due date.
    void CodBarTributoExit(int banco);
    // Leaving block indice (1-4) of a tax bar-code page's digitable line: its check, and
    // with the four blocks whole, the code they make into the row.
    void BlocoTributoExit(int banco, int indice);
    // Leaving the boleto bank of a boleto page: the bank's default bar-code type when the
    // bank changed or the row has none, then the grid.
    void BancoBoletoExit(const QString& textoBanco);
    // Leaving the supplier bank of an account page: the bank's name into BANCO_CREDITO
    // (Banco do Brasil: its own bank empties the chamber); on Banrisul, Safra, Sofisa and
    // SICOOB an unknown bank is refused and its name emptied.
    void BancoContaExit(const QString& textoBanco);
    // Leaving the tab's supplier bank: the boleto page's behaviour or the account page's.
    void BancoFornecedorExit(const QString& textoBanco);
    // Whether the shown sub-page of the paying bank's tab is a boleto page.
    bool PaginaDeBoleto() const;
    // Leaving the tab's bar-code type: without a boleto bank the bank is asked for;
    // otherwise the type's description (of that bank's types only) and the field grid.
    void TipoCodBarExit();
    // The bar-code types of the row's boleto bank; a choice goes into ID_TIPO_CODBAR and
    // the type's exit runs.
    void PesquisaTipoCodBar();
    // The banks by name; a choice goes into CODIGO_BANCO_FORNECEDOR and the bank's exit runs.
    void PesquisaBancoFornecedor();
    // Leaving a favoured name: a filled name makes the favoured party "F"; leaving HSBC's
    // account type or document: an empty DOC purpose becomes 20.
    void FavorecidoExit();
    void FinalidadeHsbcExit();
    // Leaving a tax page's payment code: its identifier and description from the GPS
    // parameters, or the refusal and both cleared when the code is unknown.
    void CodigoPagamentoExit();
    // The Citibank branch name of the row's CODIGO_FILIAL.
    void dbeFilialCitiBankExit();
    QString V_ModalidadePagamento;
    void FormShowModalidade(QObject* sender);
    void DBEdit2Exit();
    void SpeedButton6Click();
    void B_GravaClickModalidade(QObject* sender);
    void Grava() override;
    void B_AtualizaCadFornClick();
    void B_LeitorClick();
    void SetarCodBarraBoleto();
    void MontaGridCamposBoleto();
    void SetaValorCampoBoleto(bool todosCampos);
    // A packet of the reader: into the paying bank's entry.
    void CodigoLido(const QString& codigo);

    // The visible bank tab and its entry and layout choice (nullptr: none).
    const TabBanco* TabAtual() const;
    ui::TabSheet* Tab(const TabBanco& t) const;
    ui::Edit* EntradaCodBar() const;
    ui::RadioGroup* LeiauteCodBar() const;

    db::MemoryDataset Q_Grid;
    db::DataSource DS_Grid;
    LeitorCodBar Leitor;
    ui::SpeedButton* B_AtualizaCadForn = nullptr;
    ui::SpeedButton* B_Leitor = nullptr;
    std::unique_ptr<Ui::TF_Titulo_Pagar_Detalhe_Modalidade> tela;

private:
    db::Query& Q() const { return dados_.Q_Titulo_Modalidade; }
    bool EmEdicao() const;
    int Banco() const;
    QString Modalidade() const;
    bool ConfereChaveBradescoCnab240();
    ContextoArranjo ContextoAtual(bool abrindo) const;
    void AplicaEscritas(const std::vector<EscritaArranjo>& escritas);
    // The exits the arrangement names, run as if the user had left those fields.
    void ExecutaSaidas(const Arranjo& arranjo, bool abrindo);
    void ChaveDoFornecedor();
    QDate EmissaoTitulo() const;
    Variant BancoFornecedorPadrao() const;
    void TravaBuscasDoFavorecido();
    void DefaultsDoTituloNaLinha(const ContextoArranjo& c);
    void MontaPesquisas();
    // Every tab's bar-code type field with its description and search, the free entry's
    // clear button, and the supplier bank's search.
    void MontaControlesCodBar();
    // The exits of Bradesco's own-layout DOC and DDA pages: the defaults they complete and
    // the next field.
    void LigaSaidasBradesco();
    // The search dialog over a statement; the value of its column resultado, Null when cancelled.
    Variant Pesquisa(const QString& sql, int resultado, bool palavra, QWidget* foco);
    void AtualizaLampadas();

    ModalidadeDataset& dados_;
    DadosTitulo titulo_;
    // The row's tax bar code when its input was entered (none: not entered by the user).
    std::optional<QString> codBarTributoAoEntrar_;
};

} // namespace torka::modalidades
