// TF_Titulo_Receber_Novo_Detalhe_Instrucao ("Detalhes Instrução"): one collection
// instruction line of a receivable title, on the editor's Q_Instrucao
// (InstrucoesTituloReceber): date, instruction code with its search, complement by the
// instruction's kind and observation. A new line takes any instruction the user may give
// on a receivable title; an existing one changes its observation alone.
#pragma once

#include "core/forms/C_DetailGrid2.h"

namespace torka::ui {
class DBEdit;
class DBDateEdit;
class DBMemo;
class DBText;
}

namespace torka::receivables {

class InstrucoesTituloReceber;

class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Detalhe_Instrucao(QWidget* owner, InstrucoesTituloReceber& instrucoes);

    void FormShow(QObject* sender);
    void DBEdit1Exit(QObject* sender);
    void b_instrucaoClick(QObject* sender);
    // Whether the complement takes input (the instruction takes a complement).
    bool ComplementoExigido() const;

    // Set by the title editor: the title is being inserted / edited.
    bool TituloInserindo = false;
    bool TituloEditando = false;

    ui::DBDateEdit* AdrockDBDateTimeEdit1;
    ui::DBEdit *DBEdit1, *DBEdit2;
    ui::SpeedButton* b_instrucao;
    ui::DBText* DBText3;
    ui::DBMemo* DBMemo1;

private:
    void aplicaComplemento(bool temComplemento, const QString& tipo);
    InstrucoesTituloReceber& instrucoes_;
};

} // namespace torka::receivables
