// TF_Historico_Entidade ("Histórico de alterações Efetuadas..."): the changes the database's
// change log (TORKA.PARAMETRO_LOG) holds for one entity, for a range of change days and one of
// the registry's tables or all of them, newest first. Each table's logged key is matched to the
// entity by that table's own key (the entity's id, its client's, supplier's, agent's, carrier's
// or worker's code, the entity code for the other roles), so every table offered lists the
// entity's changes and no other entity's.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QComboBox;

namespace torka::ui {
class DBGrid;
class DateEdit;
class SpeedButton;
}

namespace torka::registry {

class TF_Historico_Entidade : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Historico_Entidade(QWidget* owner = nullptr);

    // The entity whose changes are listed; both dates today, all tables, the list closed.
    void Prepara(int idEntidade);
    void b_executaClick(QObject* sender);

    ui::DateEdit* dtAlteracaoInicial;
    ui::DateEdit* dtAlteracaoFinal;
    QComboBox* cboTabela;
    ui::SpeedButton* b_executa;
    ui::DBGrid* cc;
    db::Query MainTable;
    db::DataSource DS_Historico{&MainTable};

private:
    int idEntidade_ = 0;
};

} // namespace torka::registry
