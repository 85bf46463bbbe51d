// TF_Copia_Config_Boleto ("Copiar Configuração do Boleto de um Banco para Outro"): copies the
// bank editor's current bar-code type with its field map to another registered bank (or the
// same one), in one transaction.
#pragma once

#include "core/forms/C_Filter.h"
#include "platform/values/Variant.h"

namespace torka::ui {
class Edit;
class Label;
}

namespace torka::treasury {

class TF_Copia_Config_Boleto : public forms::TFilter {
    Q_OBJECT
public:
    explicit TF_Copia_Config_Boleto(QWidget* owner = nullptr);

    Variant BancoOrigem;
    Variant TipoOrigem;
    ui::Edit* edtBanco = nullptr;
    ui::Label* L_BancoOrigem = nullptr;
    ui::Label* L_TipoCodBarOrigem = nullptr;
    ui::Label* L_BancoDestino = nullptr;
    ui::SpeedButton* b_banco = nullptr;
    // The new type's id after a copy (0: none).
    double TipoCopiado = 0;

    void FormShow(QObject* sender);
    void edtBancoExit();
    void b_bancoClick();
    void B_OKClick();
};

} // namespace torka::treasury
