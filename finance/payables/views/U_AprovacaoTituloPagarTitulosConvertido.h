// TF_AprovacaoTituloPagarTitulosConvertido ("Aprovação Financeiro - Títulos Origem"): the
// origin titles of a converted payable title; "&Nota Fiscal" is enabled on an origin title that
// has a purchase invoice and hands its company, book date and key to AbreNotaFiscal.
#pragma once

#include "core/forms/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/values/DateTime.h"

#include <functional>
#include <memory>

namespace Ui {
class TF_AprovacaoTituloPagarTitulosConvertido;
}

namespace torka::payables::views {

class TF_AprovacaoTituloPagarTitulosConvertido : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_AprovacaoTituloPagarTitulosConvertido(QWidget* owner = nullptr);
    ~TF_AprovacaoTituloPagarTitulosConvertido() override;

    void AbreTitulo(double sequencialTituloPagar);
    void b_NotaClick(QObject* sender);
    // "&Nota Fiscal" is enabled on an origin title with an invoice while there is a screen to
    // open it in.
    void HabilitaNota();

    // The purchase invoice of the focused origin title (company, book date, invoice key); the
    // installed invoice screen (AbreNotaEntrada) when there is one.
    std::function<void(int, const Variant&, double)> AbreNotaFiscal;

    db::Query Q_TItulos;
    db::DataSource DS_Titulos{&Q_TItulos};
    ui::SpeedButton* b_Nota = nullptr;
    std::unique_ptr<Ui::TF_AprovacaoTituloPagarTitulosConvertido> tela;
};

} // namespace torka::payables::views
