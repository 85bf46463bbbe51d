// TF_TipoCodBar ("Tipo de CodBar"): a bar-code type of the bank being edited, with its field
// map grouped by the code it cuts. The field editor TF_Config_Boleto edits one map row; a
// map row's column must be one the data dictionary lists for the payment modality.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace torka::ui {
class CxGridDBTableView;
class DBCheckBox;
class DBEdit;
}

namespace torka::treasury {

class TF_Config_Boleto;

class TF_TipoCodBar : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    // tipos: the bank editor's bar-code types query (TF_Banco_Detalhe::Q_TipoCodBar), edited
    // through fonteTipos (DS_TipoCodBar).
    TF_TipoCodBar(db::Query& tipos, db::DataSource& fonteTipos, QWidget* owner = nullptr);

    db::Query Q_Config_Boleto;
    db::DataSource DS_Config_Boleto{&Q_Config_Boleto};
    db::UpdateSQL Up_Config_Boleto;
    ui::DBEdit* dbDescricaoTipo = nullptr;
    ui::DBCheckBox* Chk_Padrao = nullptr;
    ui::CxGridDBTableView* cxGridDBTableView1 = nullptr;
    ui::SpeedButton *bt_Adiciona, *bt_Modifica, *bt_Excluir;
    TF_Config_Boleto* F_Config_Boleto = nullptr;  // owned

    // Deletes the bank editor's current type with its field rows in one transaction (asks first).
    void ExcluiTipo();
    void FormShow(QObject* sender);
    void AbreMapa();
    // "Adiciona", "Modifica" and "Exclui" of the map, told apart by the sender.
    void BotaoMapaClick(QObject* sender);

private:
    db::Query& tipos_;
    Variant tipoExcluido_;
};

} // namespace torka::treasury
