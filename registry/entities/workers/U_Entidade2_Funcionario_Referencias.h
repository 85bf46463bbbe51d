// TF_Entidade2_Funcionario_Referencias: "Detalhes da Referência", a personal or commercial
// reference of the outside worker (ReferenciasTerceiro's current row); the save writes it at once.
#pragma once

#include "core/forms/C_DetailGrid2.h"

#include "platform/db/DataSource.h"

namespace torka::registry {

class ReferenciasTerceiro;

class TF_Entidade2_Funcionario_Referencias : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Funcionario_Referencias(QWidget* owner, ReferenciasTerceiro& referencias);
    void Grava() override;

    db::DataSource dsReferencias;

private:
    ReferenciasTerceiro& referencias_;
};

} // namespace torka::registry
