// What a supplier delivers: its material families and groups (TORKA_MAT.GRUPO_FORNECEDOR) and,
// for each, the materials with the supplier's code for them (TORKA_MAT.MATERIAL_FORNECEDOR),
// listed one under the other (the materials follow the current family and group). The bulk
// addition of every material of a family and group not yet linked, and every deletion, write
// on the entity editor's connection inside its transaction, as one savepoint: a failing row
// undoes the action alone, and nothing is permanent before the entity editor commits.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QList>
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

    // Opens the supplier's families and groups and the materials of the current one.
    void Abre(double codigoFornecedor);
    // Re-reads the materials of the current family and group.
    void AbreMateriais();
    // Re-reads the families and groups (the materials follow) and makes current the row of the
    // supplier, family and group given, or the last row.
    void AtualizaGrupos(int fornecedor, int familia, int grupo);
    // Re-reads the materials and makes current the row of the supplier and material, or the last.
    void AtualizaMateriais(int fornecedor, int material);
    // The current family and group: its family, group and their names.
    int Familia() const;
    int Grupo() const;
    // Deletes the current family and group; refused while the supplier delivers one of its
    // materials ("É necessario excluir os materiais! ").
    std::optional<QString> PodeExcluirGrupo() const;
    void ExcluiGrupo();
    // Deletes the supplier's rows of these materials (every code bound) and re-reads the list.
    void ExcluiMateriais(const QList<int>& materiais);
    // Makes current the first row of the list whose column starts with the text, ignoring case;
    // an empty text does nothing.
    static void Pesquisa(db::Query& lista, const QString& coluna, const QString& texto);

    db::Query qryGrupoFornecedor;
    db::DataSource dsGrupoFornecedor{&qryGrupoFornecedor};
    db::Query qryFornecimento;
    db::DataSource dsFornecimento{&qryFornecimento};

    // Refused when the family and group has no material or the supplier delivers all of them.
    AdicaoMateriais PreparaAdicaoTodos(int codigoFornecedor, int familia, int grupo) const;
    // Adds every material of the family and group the supplier does not deliver yet (its own
    // unit, its code as the supplier's); returns how many. An error undoes them all and is
    // raised again.
    int AdicionaTodos(int codigoFornecedor, int familia, int grupo);

private:
    // Runs the statement as one savepoint of the entity's transaction.
    void executa(db::Query& q);

    CadastroEntidade& entidade_;
    double fornecedor_ = 0;
};

} // namespace torka::registry
