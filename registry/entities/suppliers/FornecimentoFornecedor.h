// What a supplier delivers: the materials of a family and group with the supplier's code for
// them (TORKA_MAT.MATERIAL_FORNECEDOR). The bulk addition of every material of a family and
// group not yet linked writes its rows on the entity editor's connection inside its transaction,
// as one savepoint: a failing row undoes the addition alone, and nothing is permanent before the
// entity editor commits.
#pragma once

#include <QString>

#include <optional>

namespace torka::registry {

class CadastroEntidade;

// The bulk addition of a family and group's materials: either the refusal, or the question
// to ask with the number of materials that would be added.
struct AdicaoMateriais {
    std::optional<QString> erro;
    QString pergunta;
    int materiais = 0;
};

class FornecimentoFornecedor {
public:
    explicit FornecimentoFornecedor(CadastroEntidade& entidade);

    // Refused when the family and group has no material or the supplier delivers all of them.
    AdicaoMateriais PreparaAdicaoTodos(int codigoFornecedor, int familia, int grupo) const;
    // Adds every material of the family and group the supplier does not deliver yet (its own
    // unit, its code as the supplier's); returns how many. An error undoes them all and is
    // raised again.
    int AdicionaTodos(int codigoFornecedor, int familia, int grupo);

private:
    CadastroEntidade& entidade_;
};

} // namespace torka::registry
