// TF_Titulo_Receber_Novo_Detalhe ("Detalhes do Título a Receber"): the record editor of a
// receivable title, on the current row of the list's Q_Titulo_Receber (TituloReceberDados).
// Its opening applies the locks of the mode (insert, or edit by origin and by the user's
// alterar_titulo right), of a manual title already sent for approval and of a title from
// a load manifest; its code edits fill their names and check their codes when left (F3
// opens the search beside them); the collection species gives a manual title its fine and
// daily interest, the bank its default account, the account number the account of the
// title's bank; the save runs the record's checks (TituloReceberRegistro.h).
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "finance/boletos/registration/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/receivables/BoletosTituloReceber.h"
#include "finance/receivables/ConsultasTituloReceber.h"
#include "finance/receivables/HistoricoTituloReceber.h"
#include "finance/receivables/InstrucoesTituloReceber.h"
#include "finance/receivables/TituloReceberDados.h"

#include <QStringList>
#include <functional>

class QRadioButton;

namespace torka::ui {
class Panel;
class DBEdit;
class DBDateEdit;
class DBMemo;
class DBText;
class DBRadioGroup;
class Label;
class PageControl;
class TabSheet;
class DBGrid;
}

namespace torka::receivables {

class TF_GerarParcelasContasReceber;
class TF_Titulo_Receber_Novo_Detalhe_Instrucao;
class TF_Acompanhamento_Titulo_Receber;

class TF_Titulo_Receber_Novo_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Detalhe(QWidget* owner, TituloReceberDados& dados);

    // The items of the origin group, with "Mensalidades" only under utiliza_academico 1.
    static QStringList OrigensOferecidas(bool academico);
    static QStringList CodigosDasOrigens(bool academico);

    void FormShow(QObject* sender);
    void PageControl1Change(QObject* sender);
    void FormClose(QObject* sender, ui::CloseAction& action);

    // Lookups and derived values.
    void DBEdit2Exit(QObject* sender);
    void DBEdit14Exit(QObject* sender);
    void DBEdit16Exit(QObject* sender);
    void edtCedenteExit(QObject* sender);
    void DBEdit3Exit(QObject* sender);
    void DBEdit15Exit(QObject* sender);
    void DBEdit11Exit(QObject* sender);
    void DBEdit30Exit(QObject* sender);
    void DBEdit12Exit(QObject* sender);
    void DBEdit27Enter(QObject* sender);
    void DBEdit27Exit(QObject* sender);
    void DBEdit17Exit(QObject* sender);
    void DBEdit8Exit(QObject* sender);
    void DBEdit13Exit(QObject* sender);
    void DBEdit4Exit(QObject* sender);
    void DBEdit7Exit(QObject* sender);
    void DBLookupComboBox3Exit(QObject* sender);
    void AdrockDBRadioGroup1Change(QObject* sender);

    void verifica_conta_contabil(const Variant& CodigoEmpenho);
    Variant pesquisaContaCorrente(int colunaRetorno);
    void LimpaContaCorrente();
    void HabilitaEdicaoTitulo(bool Habilita);
    void ControlaDataDesconto();
    QString RetornaCifraIndice(const Variant& CodigoIndice);
    void ValidaContaCorrente();
    // Panel8 follows SEQ_CONTA_CORRESPONDENTE.
    void MostraCorrespondente();
    void AtualizaTituloReceber() { dados_.AtualizaTituloReceber(); }
    // The value field locked once the title has a stored boleto.
    void TravaValorComBoleto();

    // Instructions (tab "Instruções"), the approval request and the installments.
    bool PossuiInstrucaoCampo(const QString& Campo);
    void HabilitaEmpresaLocal(bool Habilita);
    void HabilitaDesconto(bool Habilita);
    // The "L" and "T" locks of the title's instructions.
    void AplicaTravasInstrucao();
    void Q_InstrucaoAfterScroll();
    void b_add_instrucaoClick(QObject* sender);
    void b_mod_InstrucaoClick(QObject* sender);
    void b_del_instrucaoClick(QObject* sender);
    void DBGrid2DblClick(QObject* sender);
    void ExibeEnvioAprovacao();
    void ColoreSituacaoAprovacao();
    void B_EnviarAprovacaoClick(QObject* sender);
    void b_parcelaClick(QObject* sender);

    // Boletos (tab "Boleto").
    void btnNovoBoletoClick(QObject* sender);
    void btnVisualizaBoletoClick(QObject* sender);
    void btnEnviaClick(QObject* sender);
    void btnComplementarClick(QObject* sender);
    void btnSubstituirBoletoClick(QObject* sender);
    void BloqueiaBotoesBoleto();
    void btnVisualizaBoletoSerasaClick(QObject* sender);
    // The substitute ("S") and complementary ("C") boleto screen of the title (the
    // complementary boleto screen unless replaced); without one the operations stop after
    // their checks and say so.
    std::function<void(const QString& origemProcesso)> AbreBoletoComplementar;

    // Observation lines (tab "Observações").
    void b_add_pagarClick(QObject* sender);
    void b_modifica_pagarClick(QObject* sender);
    void b_exclui_pagarClick(QObject* sender);

    // History and comments.
    void AbreHistorico();
    void b_add_adicionaClick(QObject* sender);
    void b_Mod_ComentarioClick(QObject* sender);
    void b_exclui_comentarioClick(QObject* sender);

    InstrucoesTituloReceber Instrucoes;
    BoletosDoTitulo Boletos;
    PefinDoTitulo Pefin;
    HistoricoRecebimento Historico;
    ComentariosTituloReceber Comentarios;
    CancelamentosBaixaTitulo Cancelamentos;
    ComissaoTitulo Comissao;
    NegociacaoTitulo Negociacao;
    // The negotiation tab: the title's bordero and which radio button is marked.
    void AbreNegociacao();
    QRadioButton *cxRB_Banco = nullptr, *cxRB_Factoring = nullptr;
    ConversoesTitulo Conversoes;
    // The commission tab: the titles the commission went to by a conversion.
    void AbreComissao();
    // What the boleto dialog reads and writes of the list and of this editor.
    plugboleto::ListaTitulosReceber* ListaBoleto = nullptr;
    plugboleto::EditorTituloReceber EstadoBoleto;
    // The list is in consultation mode (the title shown read-only).
    bool Consulta = false;
    // Re-opens the list on a key after installments were made.
    std::function<void(double chave)> ReabreLista;
    // Set by the list: its search button, and its filter reset to the open titles of every
    // company whose number contains the given one, then searched (after installments).
    std::function<void()> PesquisaLista;
    std::function<void(const QString& numero)> MostraParcelasNaLista;
    // Set while the merchandise-return assistant enters a title inside its own transaction:
    // Sair closes at once and closing asks nothing.
    bool titulo_devolucao = false;
    // The number of the title the last installment run divided; closing shows its installments.
    QString numero;
    // Sair: closes at once for the return assistant, else as the base.
    void B_SairClick(QObject* sender);
    // Novo: the base's new row, then a new title's fresh state (no client tax number, the
    // installments button, no fine or interest, the company open).
    void B_NovoClick(QObject* sender);
    // The first due date, on a new title or after installments, is the due date too.
    void AdrockDBDateTimeEdit2Exit(QObject* sender);
    // Typing a discount opens its date.
    void DBEdit7Enter(QObject* sender);
    // The incoming invoice that returned the title's goods, shown when there is one.
    void FormActivate(QObject* sender);
    ui::Panel* pnNotaEntrada;

    TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber = nullptr;
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;
    TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber = nullptr;
    ui::SpeedButton* B_EnviarAprovacao;
    ui::SpeedButton *b_add_instrucao, *b_mod_Instrucao, *b_del_instrucao;
    ui::SpeedButton *b_add_adiciona, *b_Mod_Comentario, *b_Del_comentario;
    ui::SpeedButton *b_add_pagar, *b_modifica_pagar, *b_exclui_pagar;
    ui::DBGrid *DBGrid1, *DBGrid2, *DBGrid3, *DBGrid4, *grdBoleto, *grdOrigemSerasa, *grdDestinoSerasa;
    ui::SpeedButton* btnVisualizaBoletoSerasa;
    ui::Panel* pnlSituacaoAprovacao;
    // The correspondent bank and account, shown while the title is collected through one.
    ui::Panel* Panel8;
    ui::Label *Label36, *LbNacional, *lbMoedaNacional;
    // The received totals of the tab "Histórico Recebimento": the national column, the
    // quotation and the foreign column, the last two for a title in another currency.
    ui::Panel *pMoedaNacional, *pCotacao, *pMoedaEstrangeira;
    ui::Label *lbOriginal, *lbAtualizado, *lbCancelado, *lbLiquidadoNacional, *lbEmAberto;
    ui::Label *lbValorCambio, *lbCotacaoHoje;
    ui::Label *lbMoedaEstrangeira, *lbValorTotal, *lbAtualizadoEstrangeira, *lbEmAbertoEstrangeira, *LbEstrangeira1,
        *LbEstrangeira2, *lbLiquidado1, *lbLiquidado2, *lbLiquidoDolar;
    // The exchange closing of the title, shown for a title in another currency.
    ui::Panel* pnlFechamentoCambio;
    void ExibePaineisMoeda(bool Exibe);
    // The totals received per currency with their captions, and the title's values beside them.
    void MostraTotaisRecebidos();
    // Focuses the first edit open to typing, from the local company on.
    void FocaPrimeiroCampo();
    // The conversion values of a new title at its issue date (Q_Cotacao): the exchange value
    // and the quotation of the day.
    db::Query Q_Cotacao{QStringLiteral("Data_Base")};
    void Q_CotacaoBeforeOpen();
    ui::TabSheet *TabInstrucao, *TabSerasa;
    ui::TabSheet *TabComissao, *TabHistCancelamentoBaixa, *TabConversao;
    ui::DBGrid *Grd_HistCancelamentoBaixa, *grdOrigem, *grdDestino, *Grd_Comissao;
    ui::Panel* Pnl_ComissaoConversao;
    ui::Label* Lbl_TituloConversao;

    // Editor state (old_banco / old_conta live in the data's validation context).
    bool PesquisarConta = false;
    double mora = 0, multa = 0;
    double OldCodBanco = 0, NewCodBanco = 0;
    int plano_contas_unificado = 0;
    int nUtilizaEmpresaLocal = 0;
    int gerou_parcela = 0, gerou_abatimento_integral = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;

    ui::DBRadioGroup* AdrockDBRadioGroup1;
    ui::DBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit11, *DBEdit12,
        *DBEdit13, *DBEdit14, *DBEdit15, *DBEdit16, *DBEdit17, *DBEdit27, *DBEdit30, *edtCedente,
        *DBLookupComboBox3;
    ui::DBDateEdit *AdrockDBDateTimeEdit1, *AdrockDBDateTimeEdit2, *AdrockDBDateTimeEdit3, *DBDateEdit4;
    ui::SpeedButton *b_cliente, *b_emitente, *btnCedente, *b_representante, *b_empenho, *b_objeto_custo, *b_empresa,
        *b_Local, *B_Especie, *b_Especie_Cobranca, *b_indice, *b_banco, *b_conta_corrente;
    ui::SpeedButton *btnVisualizaBoleto, *btnEnviaBoleto, *btnAtualizaBoleto, *btnSubstituiBoleto, *btnComplementaBoleto;
    ui::SpeedButton* b_parcela;
    ui::Label *Label4, *Label5, *Label32, *Label45, *Label48, *Label40;
    ui::DBText *DBText25, *DBText26, *DBText28, *DBTextMoeda1, *DBTextMoeda2;
    ui::PageControl* PageControl1;
    ui::TabSheet *TabSheet1, *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6, *TabSheet7, *TabBoleto;

private:
    db::Dataset& titulo() const;
    bool editando() const;
    bool inserindo() const;
    Variant campo(const char* nome) const;
    void poe(const char* nome, const Variant& valor);
    void travaEdicao(QWidget* edit, bool aberto);
    void travaBotao(QWidget* botao, bool aberto) const;
    void aplicaTravasDoModo();
    // The last steps of the opening: the number of an integrated invoicing title, the index of
    // a title with receipts, the commission panel collapsed.
    void concluiAbertura();
    // The currency steps of the opening: the exchange-closing panel, the updated value of a
    // title in the national currency, the quotation of the day and the received totals.
    void abreMoeda();
    // The ledger account the last verifica_conta_contabil found and its cost objects' count:
    // the cost-object search keeps to that account's objects when it has several.
    Variant contaContabil_;
    int objetosDaConta_ = 0;
    void aplicaMultaMora();
    void ligaHandlers();
    void ligaAbas();
    double chave() const;
    // Saves the title when it has pending changes (not for the return assistant) and puts it
    // back into edit.
    void gravaSeAlterado(bool mesmoSemAlteracao = false);
    // The same, except that a stored title of the return assistant is left to its save.
    void gravaSalvoDevolucao();
    // Shows a refusal of the rules in its box; true when one was shown.
    bool mostraRecusa(const std::function<void()>& passo);
    void pesquisa(ui::DBEdit* edit);
    [[noreturn]] void recusaCodigo(ui::DBEdit* edit, const QString& mensagem, ui::MsgDlgType tipo);

    TituloReceberDados& dados_;
    db::Query Q_Documento{QStringLiteral("Data_Base")};
    db::DataSource DS_Documento{&Q_Documento};
};

} // namespace torka::receivables
