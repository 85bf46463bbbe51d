// TF_Unidade_Medida_Detalhe ("Detalhe de Unidade de Medida"): edits the list's current unit: its
// code in capitals, description, whole or decimal quantities and the CT-e unit it stands for
// (searched with F3, its description shown). Saving, deleting and the questions on closing are
// the base editor's; the unit's checks refuse the post with their message.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "platform/values/Variant.h"

#include <functional>

namespace torka::forms {
struct PedidoPesquisa;
}

namespace torka::ui {
class DBEdit;
class SpeedButton;
}

namespace torka::registry {

class CadastroUnidadeMedida;

class TF_Unidade_Medida_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Unidade_Medida_Detalhe(CadastroUnidadeMedida& cadastro, QWidget* owner = nullptr);

    void b_unidadeCTEClick(QObject* sender);

    ui::DBEdit* DBEdit2;
    ui::DBEdit* DBUnidMedCte;
    ui::SpeedButton* b_unidadeCTE;
    // The search dialog (TF_PesquisaGlobal5 by default): the chosen code, null when none.
    std::function<Variant(const forms::PedidoPesquisa&)> pesquisa;

private:
    CadastroUnidadeMedida& cadastro_;
};

inline TF_Unidade_Medida_Detalhe* F_Unidade_Medida_Detalhe = nullptr;

} // namespace torka::registry
