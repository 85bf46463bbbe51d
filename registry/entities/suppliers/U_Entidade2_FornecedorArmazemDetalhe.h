// TF_Entidade2_FornecedorArmazemDetalhe ("Armazém Detalhe"): edits the supplier editor's current
// warehouse (its controls bound to the warehouse list). The warehouse always belongs to the
// supplier the editor gave it: its code and search stay off. Street, city and state follow the
// CEP (searched with F3, or registered with "Cadastrar Cep"); the unit is searched with F3 or
// registered in the units' list. Saving and deleting are the base editor's, inside the entity's
// transaction.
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

class AnotacoesFornecedor;

class TF_Entidade2_FornecedorArmazemDetalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Entidade2_FornecedorArmazemDetalhe(QWidget* owner, AnotacoesFornecedor& anotacoes);
    ~TF_Entidade2_FornecedorArmazemDetalhe() override;

    // The CEP search (also F3 in the CEP): the chosen CEP written and its exit run.
    void bCEPClick(QObject* sender);
    // The unit search (also F3 in the unit): the chosen code written and its exit run.
    void bUnidadeClick(QObject* sender);
    // The postal-code screen and the units' list, shown modally; nothing is read back.
    void bCadRegiaoClick(QObject* sender);
    void bCadUnidadeClick(QObject* sender);

    ui::DBEdit* dbeCEP;
    ui::DBEdit* dbeUnidade;
    // The search dialog (TF_PesquisaGlobal2 by default): the chosen row's column, null when none.
    std::function<Variant(const forms::PedidoPesquisa&)> pesquisa;

private:
    void escreve(const char* coluna, const Variant& valor);
    AnotacoesFornecedor& anotacoes_;
};

inline TF_Entidade2_FornecedorArmazemDetalhe* F_Entidade2_FornecedorArmazemDetalhe = nullptr;

} // namespace torka::registry
