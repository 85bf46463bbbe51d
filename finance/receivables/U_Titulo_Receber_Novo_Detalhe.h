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
#include "finance/receivables/TituloReceberDados.h"

#include <QStringList>

namespace torka::ui {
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
    void AdrockDBRadioGroup1Change(QObject* sender);

    void verifica_conta_contabil(const Variant& CodigoEmpenho);
    Variant pesquisaContaCorrente(int colunaRetorno);
    void LimpaContaCorrente();
    void HabilitaEdicaoTitulo(bool Habilita);
    void ControlaDataDesconto();
    QString RetornaCifraIndice(const Variant& CodigoIndice);
    void ValidaContaCorrente();
    void AtualizaTituloReceber() { dados_.AtualizaTituloReceber(); }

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
        *DBEdit13, *DBEdit14, *DBEdit15, *DBEdit16, *DBEdit17, *DBEdit27, *DBEdit30, *edtCedente;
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
    void aplicaMultaMora();
    void ligaHandlers();
    void pesquisa(ui::DBEdit* edit);
    [[noreturn]] void recusaCodigo(ui::DBEdit* edit, const QString& mensagem, ui::MsgDlgType tipo);

    TituloReceberDados& dados_;
    db::Query Q_Documento{QStringLiteral("Data_Base")};
    db::DataSource DS_Documento{&Q_Documento};
};

} // namespace torka::receivables
