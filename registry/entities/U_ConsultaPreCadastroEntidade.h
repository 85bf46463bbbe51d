// TF_ConsultaPreCadastroEntidade ("Consulta Pré Cadastro de Clientes"): the pending customer
// pre-registrations (all of them for a user with PERMITE_EFETIVAR_PRE_CAD_ENTID, else those the
// user entered), searched by one grid column with one operator and the text bound. "&Efetivar"
// turns the current one into an entity and client (TORKA_VEN.PKG_ENTIDADE, in one transaction
// of its own) and opens the new entity in the entity editor; "&Cancelar" records the reason.
#pragma once

#include "core/forms/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QComboBox;

namespace torka::ui {
class DBGrid;
class Edit;
}

namespace torka::registry {

class TF_ConsultaPreCadastroEntidade : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_ConsultaPreCadastroEntidade(QWidget* owner = nullptr);

    void B_LocalizaClick(QObject* sender);
    void B_EfetivarClick(QObject* sender);
    void B_CancelarClick(QObject* sender);

    QComboBox* cmbCampo;
    QComboBox* cmbOperador;
    ui::Edit* edtConteudo;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Efetivar;
    ui::SpeedButton* B_Cancelar;
    ui::DBGrid* cc;
    db::Query MainTable;
    db::UpdateSQL UpdMainTable;
    db::DataSource DS_PreCadastro{&MainTable};
};

} // namespace torka::registry
