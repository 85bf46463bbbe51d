// TF_Unidade_Medida ("Unidade de Medida"): the list of the units of measure, sorted by a click
// on a column title; "&Novo", "&Altera" (or a double click) and "&Exclui" run its editor
// TF_Unidade_Medida_Detalhe on the list's current row; "&Imprime" prints the grid's listing.
#pragma once

#include "core/forms/C_EntryGrid2.h"
#include "registry/entities/suppliers/CadastroUnidadeMedida.h"

namespace torka::ui {
class DBGrid;
}

namespace torka::registry {

class TF_Unidade_Medida_Detalhe;

class TF_Unidade_Medida : public forms::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Unidade_Medida(QWidget* owner = nullptr);
    ~TF_Unidade_Medida() override;

    CadastroUnidadeMedida Cadastro;
    ui::DBGrid* DBGrid1;
    TF_Unidade_Medida_Detalhe* Detalhe;
};

inline TF_Unidade_Medida* F_Unidade_Medida = nullptr;

} // namespace torka::registry
