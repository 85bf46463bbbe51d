// TF_Config_Boleto ("Detalhes Pagamento Eletrônico"): one row of a bar-code type's field map:
// the piece of the code (position and size) and the payment-modality column it fills.
#pragma once

#include "core/forms/C_DetailGrid2.h"

namespace torka::ui {
class DBEdit;
class DBRadioGroup;
}

namespace torka::db {
class DataSource;
class Query;
}

namespace torka::treasury {


class TF_Config_Boleto : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    // configuracoes: the bar-code type's slip settings (TF_TipoCodBar::Q_Config_Boleto), edited
    // through fonteConfiguracoes (DS_Config_Boleto).
    TF_Config_Boleto(db::Query& configuracoes, db::DataSource& fonteConfiguracoes, QWidget* owner = nullptr);

    ui::DBEdit* DBEdit2 = nullptr;  // NOME_CAMPO
    ui::DBRadioGroup* DBRadioGroup1 = nullptr;
    ui::SpeedButton* B_Campo = nullptr;

    // Leaving the column name: an unknown one is told ("Nome de Campo Inválido!"); a known one
    // names a new row's empty description.
    void DBEdit2Exit();
    void B_CampoClick();

private:
    db::Query& configuracoes_;
};

} // namespace torka::treasury
