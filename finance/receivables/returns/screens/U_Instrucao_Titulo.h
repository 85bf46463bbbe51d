// TF_Instrucao_Titulo ("Instruções") in return mode, as the return assistant opens it: the
// open titles of the returned order, the instruction preset and searched (F3 or b_instrucao,
// bound text only), the list of instructions added (Insert in the titles, Ctrl+Delete in the
// list) with its total: each addition asks the date, complement and observation in the detail
// dialog, once for all the titles marked in the grid, their confirmation through ListaInstrucoes (each linked to the
// return) and the closing check of an integral return. A title is listed once: twice would
// deduct the return's value twice. Answering No to the closing check removes only the
// instructions this screen wrote for this return, offers their titles again and keeps the
// screen open.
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
    ui::DBGrid* DBGrid1 = nullptr;
    QTableWidget* DBGrid2 = nullptr;
    ui::SpeedButton* b_adiciona = nullptr;
    ui::SpeedButton* b_remove = nullptr;
    ui::SpeedButton* b_confirmar = nullptr;
    ui::Label* Label6 = nullptr;
    TF_Instrucao_Titulo_Detalhe* Detalhe = nullptr;  // F_Instrucao_Titulo_Detalhe, owned by the screen

    // The instructions written while the screen was open.
    int Gravadas() const { return gravadas_; }

    void FormShow(QObject* sender);
    void Edit_InstrucaoExit();
    void b_instrucaoClick();
    void b_adicionaClick();
    void b_removeClick();
    void b_confirmarClick();

private:
    void mostraLista();
    void abreTitulos();
    TituloInstrucao tituloDaLinha(int recNo);
    InstrucaoCobranca instrucao_;
    AberturaInstrucoes abertura_;
    int gravadas_ = 0;
};

} // namespace torka::receivables::returns
