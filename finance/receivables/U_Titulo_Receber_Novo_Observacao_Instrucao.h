// TF_Titulo_Receber_Novo_Observacao_Instrucao ("Observação Instrução"): the whole observation
// of one collection instruction line, read only, in a memo filling the dialog; "&Sair" closes
// it. Past 500 characters the memo scrolls. It lives for one viewing.
#pragma once

#include "core/forms/C_Filter.h"

#include <memory>

namespace Ui {
class TF_Titulo_Receber_Novo_Observacao_Instrucao;
}

namespace torka::ui {
class DBMemo;
}

namespace torka::receivables {

class TF_Titulo_Receber_Novo_Observacao_Instrucao : public forms::TFilter {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Observacao_Instrucao(QWidget* owner, const QString& observacao);
    ~TF_Titulo_Receber_Novo_Observacao_Instrucao() override;
    ui::DBMemo* DBMemo1;

private:
    std::unique_ptr<Ui::TF_Titulo_Receber_Novo_Observacao_Instrucao> tela;
};

} // namespace torka::receivables
