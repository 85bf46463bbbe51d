// TF_Instrucao_Titulo_Detalhe ("Detalhes Instrução"): the date, complement and observation of
// the instruction being added. The date is today's and cannot be changed; the complement is
// typed only when the instruction takes one that is not of kind "V" (a value the screen
// writes), with the mask of a date for kind "D"; "&OK" (or Insert) checks it by kind and keeps
// the dialog open on a refusal, "&Cancela" (or Esc) gives the row up.
#pragma once

#include "core/forms/C_Filter.h"
#include "finance/receivables/returns/InstrucoesCobranca.h"

#include <memory>

class Ui_TF_Instrucao_Titulo_Detalhe;

namespace torka::ui {
class DateEdit;
class Edit;
class Memo;
}

namespace torka::receivables::returns {

class TF_Instrucao_Titulo_Detalhe : public forms::TFilter {
    Q_OBJECT
public:
    explicit TF_Instrucao_Titulo_Detalhe(QWidget* owner = nullptr);
    ~TF_Instrucao_Titulo_Detalhe() override;

    ui::DateEdit* Edit_Data = nullptr;
    ui::Edit* Edit_Complemento = nullptr;
    ui::Memo* Memo_Observacao = nullptr;

    // Shows the dialog for the instruction on the row; on OK the row takes the date,
    // complement (when it could be typed) and observation and the answer is true.
    bool Pergunta(const InstrucaoCobranca& instrucao, LinhaInstrucao& linha);
    // Whether the complement could be typed in the last Pergunta.
    bool ComplementoDigitado() const { return digitavel_; }

    void B_OKClickDetalhe();

private:
    std::unique_ptr<Ui_TF_Instrucao_Titulo_Detalhe> tela_;
    QString tipoComplemento_;
    bool digitavel_ = false;
};

} // namespace torka::receivables::returns
