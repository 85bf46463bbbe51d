// TF_MotivoDevolucaoDetalhe ("Motivo Devolução Detalhe"): edits the reason list's current row
// through its DS_MainTable: description, occurrence sector, and the weight-break, confirm at
// reception and active boxes ("1"/"0"). A reason saved as a weight break keeps its box locked.
// Saving and leaving are the base editor's.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "finance/receivables/returns/MotivosDevolucao.h"
#include "platform/db/DataSource.h"

namespace torka::ui {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DBText;
}

namespace torka::receivables::returns {

class TF_MotivoDevolucaoDetalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    // motivos: the list's reasons (TF_MotivoDevolucao::Motivos), whose current row it edits.
    TF_MotivoDevolucaoDetalhe(MotivosDevolucao& motivos, QWidget* owner = nullptr);

    db::DataSource DS_SetorOcorrencia;
    ui::DBText* DBText1 = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;
    ui::DBLookupComboBox* cmbSetorOcorrenciaDevolucao = nullptr;
    ui::DBCheckBox* ckbQuebraPeso = nullptr;
    ui::DBCheckBox* ckbConfirmar = nullptr;
    ui::DBCheckBox* ckbAtivo = nullptr;

    void FormShow(QObject* sender);

private:
    MotivosDevolucao& motivos_;
};

} // namespace torka::receivables::returns
