// TF_NotasEntradaDetalheTributacao ("Nota Entrada Tributacão  Detalhes"): a row of the invoice's
// tax summary, over the editor's Q_Grid_Tributacao. The row is the database's: only its
// observation is written. New rows are not offered (the summary is generated).
#pragma once

#include "core/forms/C_DetailGrid5.h"

#include <memory>

namespace Ui {
class TF_NotasEntradaDetalheTributacao;
}

namespace torka::purchasing::summary {

class DadosImpostosNota;

class TF_NotasEntradaDetalheTributacao : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheTributacao(QWidget* owner, DadosImpostosNota& impostos);
    ~TF_NotasEntradaDetalheTributacao() override;

    // 1 when the invoice is a customer return.
    int nota_devolucao = 0;
    std::unique_ptr<Ui::TF_NotasEntradaDetalheTributacao> tela;

private:
    DadosImpostosNota& impostos_;
};

} // namespace torka::purchasing::summary
