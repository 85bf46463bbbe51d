// TF_Instrucao_Titulo ("Instruções") in return mode, as the return assistant opens it: the
// open titles of the returned order, the instruction preset and searched (F3 or b_instrucao,
// bound text only), the list of instructions added (Insert in the titles, Ctrl+Delete in the
// list) with its total: each addition asks the date, complement and observation in the detail
// dialog, once for all the titles marked in the grid, their confirmation through ListaInstrucoes (each linked to the
// return) and the closing check of an integral return. A title is listed once: twice would
// deduct the return's value twice. Answering No to the closing check removes only the
// instructions this screen wrote for this return, offers their titles again and keeps the
// screen open. A species-change instruction asks the new collection species (and for a "CO"
// species the company local and a bank account of the species' bank); choosing the species
// presets the return's instruction by the species' electronic collection, and the titles are
// then added at once with the species code as their complement.
//
// In standard mode (opened from the host's menu, no return) the titles are the open titles
// of any company the user may see: the company list, the filter panel (the column, operator and
// typed value, always bound; a period of due or issue dates, or the titles of closed folders
// of one title species or of any) and the title search rebuild
// the list, which leaves out the titles already listed; a title-header click sorts by that
// column, and the confirmation writes the list in one transaction.
#pragma once

#include "core/forms/C_Form.h"
#include "finance/receivables/returns/AssistenteDevolucao.h"
#include "finance/receivables/returns/InstrucoesCobranca.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QTableWidget;

namespace torka::ui {
class DBGrid;
class DateEdit;
class Edit;
class Label;
class Panel;
class SpeedButton;
}

namespace torka::receivables::returns {

class TF_Instrucao_Titulo_Detalhe;

class TF_Instrucao_Titulo : public forms::TF_Single_Form {
    Q_OBJECT
public:
    TF_Instrucao_Titulo(QWidget* owner, const DevolucaoMercadoria& devolucao, const AberturaInstrucoes& abertura);
    // Standard mode: no return; every company's open titles through the filter panel.
    explicit TF_Instrucao_Titulo(QWidget* owner);

    bool devolucao() const { return devolucao_ != nullptr; }

    ListaInstrucoes Lista;
    db::Query Q_Titulo{QStringLiteral("Data_Base")};
    db::DataSource DS_Titulo{&Q_Titulo};

    ui::Edit* Edit_Instrucao = nullptr;
    ui::SpeedButton* b_instrucao = nullptr;
    ui::Label* Lb_Instrucao = nullptr;
    // The new collection species of a species-change instruction, its interest and fine, and
    // for a species of type "CO" the company local and bank account.
    ui::Edit* Edit_Especie = nullptr;
    ui::SpeedButton* b_especie = nullptr;
    ui::Label* Lb_Especie = nullptr;
    ui::Panel* pnlMoraMulta = nullptr;
    ui::Label* lblMoraDiaria = nullptr;
    ui::Label* lblMulta = nullptr;
    ui::Panel* pnlContaCorrente = nullptr;
    ui::Edit* EdtEmpresaLocal = nullptr;
    ui::SpeedButton* b_pesquisaEmpresaLocal = nullptr;
    ui::Label* lblDescricaoEmpresaLocal = nullptr;
    ui::Edit* EdtContaCorrente = nullptr;
    ui::SpeedButton* b_pesquisaContaCorrente = nullptr;
    ui::Label* lblDescricaoContaCorrente = nullptr;
    ui::Label* lblDescricaoBanco = nullptr;
    ui::Label* lblDescricaoAgencia = nullptr;
    ContaCorrente contaCorrenteSelecionada;
    ui::DBGrid* DBGrid1 = nullptr;
    QTableWidget* DBGrid2 = nullptr;
    ui::SpeedButton* b_adiciona = nullptr;
    ui::SpeedButton* b_seleciona = nullptr;  // "Selecionar &Todos": marks every title
    ui::SpeedButton* b_remove = nullptr;
    ui::SpeedButton* b_confirmar = nullptr;
    ui::Label* Label6 = nullptr;
    TF_Instrucao_Titulo_Detalhe* Detalhe = nullptr;  // F_Instrucao_Titulo_Detalhe, owned by the screen
    // The filter panel of standard mode.
    ui::Panel* pnlFiltro = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr;  // the company, 0 "<Todas>"
    QCheckBox* CheckBox1 = nullptr;          // "Período"
    ui::DateEdit* Data_Inicial = nullptr;
    ui::DateEdit* Data_Final = nullptr;
    QRadioButton* rbVencimento = nullptr;
    QRadioButton* rbEmissao = nullptr;
    QComboBox* ComboBox1 = nullptr;          // the column searched
    QComboBox* ComboBox2 = nullptr;          // the operator
    ui::Edit* Word_Search = nullptr;
    QRadioButton* rbMaiusculas = nullptr;
    QRadioButton* rbMinusculas = nullptr;
    QRadioButton* rbIdentico = nullptr;
    ui::SpeedButton* B_Pesquisa = nullptr;
    ui::SpeedButton* SpeedButton2 = nullptr;  // "Pesquisar e &Incluir"
    // "Todos os Títulos de Pastas Fechadas": the open titles of orders on a closed load list,
    // of a species sent to the bank, collected by a bank and without an instruction sent to
    // it yet; "Espécie" narrows them to one title species (edEspecie, searched by SpeedButton1).
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* cbEspecie = nullptr;
    ui::Edit* edEspecie = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;
    ui::Label* lbEspecie = nullptr;

    // The instructions written while the screen was open.
    int Gravadas() const { return gravadas_; }

    void FormShow(QObject* sender);
    void Edit_InstrucaoExit();
    void b_instrucaoClick();
    void Edit_EspecieExit();
    void b_especieClick();
    void MostraMoraMulta();
    void ValidaEmpresaLocal(bool pesquisa);
    // The bank account of the species change, searched or typed; true when one is chosen.
    bool SelecionaContaCorrente(bool pesquisa);
    void b_adicionaClick();
    void b_removeClick();
    void b_confirmarClick();
    // Standard mode: the title search of the filter panel, the rebuild of the list without
    // the titles already listed, and the sort by a column.
    void B_PesquisaClick();
    // Search and include: the titles the filter finds (not yet listed) become the list
    // (CLAUSULA_IN key 0) and the current or marked ones are added at once.
    void SpeedButton2Click();
    void Montar_SQL_Titulo();
    void OrdenaTitulos(const QString& campo);
    // The title species of the closed-folder filter: searched, or typed and left.
    void SpeedButton1Click();
    void edEspecieExit();

private:
    void montaTela();
    QString textoBase() const;
    // The filter's WHERE line of the chosen column with the value bound (:WORD_SEARCH, its
    // value into palavra_), or empty without a value.
    QString condicaoFiltro();
    // Wraps the statement leaving out the listed titles, binds its parameters and opens it.
    void abreFiltrada(db::Query& q, const QString& sql);
    void mostraLista();
    void abreTitulos();
    void limpaEspecie();
    TituloInstrucao tituloDaLinha(int recNo);
    InstrucaoCobranca instrucao_;
    const DevolucaoMercadoria* devolucao_;
    AberturaInstrucoes abertura_;
    int gravadas_ = 0;
    QString sql_anterior_titulo;
    QString sql_apos_pesquisa;
    QString palavra_;        // the bound value of the last search (:WORD_SEARCH)
    QString ordem_;          // the column of the last sort, empty for none
};

} // namespace torka::receivables::returns
