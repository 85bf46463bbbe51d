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
#pragma once

#include "core/forms/C_Form.h"
#include "finance/receivables/returns/AssistenteDevolucao.h"
#include "finance/receivables/returns/InstrucoesCobranca.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

class QTableWidget;

namespace torka::ui {
class DBGrid;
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

private:
    void mostraLista();
    void abreTitulos();
    void limpaEspecie();
    TituloInstrucao tituloDaLinha(int recNo);
    InstrucaoCobranca instrucao_;
    const DevolucaoMercadoria* devolucao_;
    AberturaInstrucoes abertura_;
    int gravadas_ = 0;
};

} // namespace torka::receivables::returns
