// TF_Entidade2_Fornecedor_Ocorrencia ("Fornecedor Ocorrência"): edits the supplier editor's
// current occurrence (its controls bound to the occurrence list): the number, the writer and
// the reader with their days shown only, and the text, which stays closed once the occurrence
// was marked read. Saving and deleting are the base editor's, inside the entity's transaction.
#pragma once

#include "core/forms/C_DetailGrid2.h"

namespace torka::ui {
class DBMemo;
}

namespace torka::registry {

class AnotacoesFornecedor;

class TF_Entidade2_Fornecedor_Ocorrencia : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_Fornecedor_Ocorrencia(QWidget* owner, AnotacoesFornecedor& anotacoes);
    ~TF_Entidade2_Fornecedor_Ocorrencia() override;

    ui::DBMemo* DBMemo1;

private:
    AnotacoesFornecedor& anotacoes_;
};

inline TF_Entidade2_Fornecedor_Ocorrencia* F_Entidade2_Fornecedor_Ocorrencia = nullptr;

} // namespace torka::registry
