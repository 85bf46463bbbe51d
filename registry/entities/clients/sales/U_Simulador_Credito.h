// TF_Simulador_Credito ("Simulador de Crédito"): converts a requested amount into a quantity of
// a crop given as guarantee (SolicitacaoCredito.h) and back into hectares and kilograms. The
// amount comes in and goes out through `valor`; "&OK" takes the amount typed, "&Cancela"
// leaves `valor` as it was.
#pragma once

#include "core/forms/C_Filter.h"

namespace torka::ui {
class DateEdit;
class Edit;
class Label;
class NumberEdit;
class SpeedButton;
}

namespace torka::registry::sales {

class TF_Simulador_Credito : public forms::TFilter {
    Q_OBJECT
public:
    explicit TF_Simulador_Credito(QWidget* owner = nullptr);

    double valor = 0;

    void FormShow(QObject* sender);
    // The crop left: its description, then the quantity of the amount.
    void edtCulturaExit(QObject* sender);
    // The crop's quantity of the amount at the base date, then the conversion.
    void CalculaQuantidade();
    // The quantity in hectares and kilograms.
    void Converte();
    void B_OKClickSimulador(QObject* sender);

    ui::Edit* edtCultura;
    ui::SpeedButton* sbPesquisaCultura;
    ui::Label* lblDescricaoCultura;
    ui::NumberEdit* edtQuantidade;
    ui::Label* lblUnidade;
    ui::DateEdit* edtDataBase;
    ui::NumberEdit* edtValorSolicitado;
    ui::NumberEdit* edtQuantidadeHa;
    ui::NumberEdit* edtQuantidadeKg;
};

} // namespace torka::registry::sales
