// TF_Titulo_Pagar_DataPagamento ("Informe a data"): the payment date whose payments a receipt of
// layout C or D covers, and the payables list's "&Recibo" over the receipts (ReciboPagamento.h).
// The dialog writes nothing; its date keeps its last value while the list lives.
#pragma once

#include "core/forms/C_Filter.h"

#include <QDate>
#include <memory>
#include <optional>

namespace Ui {
class TF_Titulo_Pagar_DataPagamento;
}
namespace torka::ui {
class DateEdit;
}

namespace torka::payables {
class TF_Titulo_Pagar;
}

namespace torka::payables::views {

class TF_Titulo_Pagar_DataPagamento : public forms::TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget* owner = nullptr);
    ~TF_Titulo_Pagar_DataPagamento() override;

    // "&OK": an empty date is refused with "Informe uma data válida !" and the dialog stays open.
    void B_OKClickData(QObject* sender);
    // Shows the dialog on the date; the chosen date, or nothing when it was not confirmed.
    std::optional<QDate> Pergunta(const QDate& sugerida);

    ui::DateEdit* data_pagamento = nullptr;
    bool confirmado = false;
    std::unique_ptr<Ui::TF_Titulo_Pagar_DataPagamento> tela;
};

// "&Recibo" of the payables list: the selection check, the layout of IMPRIME_RECIBO_PAGAR, the
// date of C and D, the messages and the receipt in the preview.
void B_ReciboClick(TF_Titulo_Pagar& lista);
// Wires "&Recibo" of every payables list created from now on.
void InstalaReciboTitulosPagar();

} // namespace torka::payables::views
