// TF_CepCadastroDetalhe ("Detalhes Cep"): edits a row of the postal-code register: the CEP, the
// street and the city's key, the city's name shown beside it. Saving, deleting and the
// questions on closing are the base editor's; a duplicate CEP is the database's refusal.
#pragma once

#include "core/forms/C_DetailGrid2.h"

namespace torka::ui {
class DBEdit;
class SpeedButton;
}

namespace torka::registry::postal {

class CadastroCep;

class TF_CepCadastroDetalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_CepCadastroDetalhe(CadastroCep& cadastro, QWidget* owner = nullptr);

    void sbPesquisaCidadeClick(QObject* sender);

    ui::DBEdit* dbeCep;
    ui::DBEdit* dbeCodigoCidade;
    ui::SpeedButton* sbPesquisaCidade;

private:
    CadastroCep& cadastro_;
};

} // namespace torka::registry::postal
