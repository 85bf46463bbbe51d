// TF_Titulo_Receber_Novo ("Títulos a Receber"): the list of receivable titles of the
// companies the user may see, filtered by one field and operator, by state (open, settled,
// overdue) and by company; it opens the title editor to create, alter or delete a title,
// marks titles for a boleto run (the "Gerar" column) and shows the problems of a title's
// last run. Its data (query, update object and the title's rules) is TituloReceberDados.
//
// Other screens use it without showing it: MostraTituloSomenteLeitura opens one title by its
// key in the editor with every control locked but Sair.
#pragma once

#include "core/forms/C_EntryGrid2.h"
#include "finance/boletos/registration/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/receivables/TituloReceberDados.h"

#include <functional>
#include <memory>

class QComboBox;
class QCheckBox;
class QRadioButton;

namespace torka::ui {
class Edit;
class DateEdit;
class CxGridDBBandedTableView;
}

namespace torka::report {
class Report;
}

namespace torka::receivables {

class TF_Titulo_Receber_Novo_Detalhe;

class TF_Titulo_Receber_Novo : public forms::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo(QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Novo() override;

    TituloReceberDados Dados;
    db::Query& Q_Titulo_Receber = Dados.Q_Titulo_Receber;
    TF_Titulo_Receber_Novo_Detalhe* Detalhe = nullptr;

    void FormShow(QObject* sender);
    // The search (also F9 anywhere on the form).
    void B_PesquisaClick(QObject* sender);
    void ComboBox1Change(QObject* sender);
    // The filter switch: on loads every row and lets the grid sort them; off returns to
    // rows on demand ordered by the database.
    void ToggleSwitchFiltrosClick(QObject* sender);
    // A sort of the grid in grid mode: the list is read again ordered by the sorted columns.
    void view_TituloReceberSortingChanged(QObject* sender);
    void B_NovoClick(QObject* sender);
    void B_AlteraClick(QObject* sender);
    void B_ExcluiClick(QObject* sender);
    // The "Gerado" cell of a title without boleto and with problems recorded: those problems
    // (TF_Titulo_Receber_Inconsistencias); any other cell does nothing.
    void GeradoClick();
    // The filter reset to the open titles of every company whose number contains the given
    // one (first field and operator), and searched: the editor's road after installments.
    void MostraParcelas(const QString& numero);
    // The state boxes: one stays checked.
    void CheckBoxClick(QCheckBox* clicada);
    // "Selecionar Todos" (1), "Desmarcar Todos" (0), "Inverter Seleção" (-1).
    void MarcaTodos(int valor);

    // One insert into TORKA_FIN.TITULO_RECEB_INCONSISTENCIA, in the connection's current
    // transaction (or its auto-commit).
    static void InsereInconsistencia(const QString& Mensagem, double SequencialTituloReceber);
    bool habilitarDataEmissao(db::Dataset& DataSet) const;
    // The manual-title report of one title (RelatorioTituloReceber.h): GeraArquivo 1 stores
    // its PDF as the title's attachment, 0 previews it.
    QByteArray GeraRelatorio(int GeraArquivo, DateTime Data, double Chave);

    // "&Boleto": the boletos of the marked titles: those without one generated (the first
    // through the boleto dialog, the next ones with its choices), those with one shown or
    // printed; what keeps a title from its boleto is recorded as its inconsistency and the
    // run goes on. The list is opened again afterwards.
    void b_BoletoClick(QObject* sender);
    // The confirmation of a run over n titles.
    static QString PerguntaBoletos(int n);
    // "E&xportar": the list to a comma-separated file (ExportacaoTitulosReceber.h).
    void b_exportarClick(QObject* sender);
    // The print button: the list report "Listagem de Títulos a Receber" of the shown titles.
    void B_PrintClick(QObject* sender);
    // "&Reabertura" (invisible and disabled; nothing enables it): a copy of the current title
    // as a new manual one ("-1" after its number, issued today, the old key as the title it
    // replaces, without bank number and origin company), opened in the editor; the old title
    // is not changed.
    void b_reaberturaClick(QObject* sender);

    // The choices of the run's boleto dialog and the inconsistency log it writes to.
    plugboleto::ListaTitulosReceber EstadoBoleto;
    int BoletosNovos = 0;
    // Where the list report goes (the default is the preview form).
    std::function<void(report::Report&)> MostraListagem;
    // Where the run's stored boletos go (the default opens or prints them).
    std::function<void(double titulo, bool visualizar)> MostraBoletoGerado;
    // After a run whose boletos a homologation check stopped: the report of those checks'
    // divergences (the default previews TF_Rel_DivergenciaHomologacao).
    std::function<void(const QList<double>& verificacoes)> MostraDivergenciasHomologacao;

    QComboBox *ComboBox1, *ComboBox2, *DBLookupComboBox1;
    ui::Edit* Word_Search;
    ui::DateEdit *edtDataInicial, *edtDataFinal;
    QRadioButton *RadioMaiuscula, *RadioMinuscula, *RadioIdentico;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *ToggleSwitchFiltros;
    ui::Panel* pnlPeriodo;
    ui::SpeedButton *B_Pesquisa, *b_exportar, *b_Boleto, *b_reabertura, *b_SelecionarTodos, *b_DesmarcarTodos,
        *b_InverterSelecao;
    ui::CxGridDBBandedTableView* view_TituloReceber;
    // The popup item "Exportar" (as b_exportar).
    ui::MenuItem* Exportar1;

private:
    void montaColunas();
    void leFiltro();
    void geraBoletosNovos(QList<double>& processados);
    // The boleto dialog on a title of the run: shown the first time, then driven.
    void dialogoBoleto(plugboleto::TF_Titulo_Receber_Novo_Detalhe_Boleto& dialogo, double titulo, bool mostra);
};

// Shows one title read-only by its key (the approval screens' road): the list is created
// without being shown, its query positioned on the title, the editor opened modally with its
// controls locked except Sair; the list is released afterwards. False when there is no
// such title.
bool MostraTituloSomenteLeitura(QWidget* owner, double chave);

// The list shown modally and released when it closes (the library's screen export).
void MostraTitulosReceber(QWidget* owner = nullptr);

} // namespace torka::receivables
