// TF_CepCadastro ("Cep"): the postal-code register, the list of TORKA_FIN.CEP over CadastroCep's
// query, read again each time it is shown. "&Novo", "&Altera" (also a double click) and
// "&Exclui" run its editor TF_CepCadastroDetalhe; "&Imprime" prints the grid's listing and then
// previews TF_Relatorio_Cep over the same rows.
#pragma once

#include "core/forms/C_EntryGrid2.h"
#include "registry/postal/CadastroCep.h"

namespace torka::ui {
class DBGrid;
}

namespace torka::registry::postal {

class TF_CepCadastroDetalhe;

class TF_CepCadastro : public forms::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_CepCadastro(QWidget* owner = nullptr);
    ~TF_CepCadastro() override;

    void B_ImprimeClick(QObject* sender);

    CadastroCep Cadastro;
    ui::DBGrid* DBGrid1 = nullptr;
    TF_CepCadastroDetalhe* Detalhe = nullptr;  // owned by the register
};

} // namespace torka::registry::postal
