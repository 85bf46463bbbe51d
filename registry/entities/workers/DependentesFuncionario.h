// The dependants of a worker row (TORKA_RH.DEPENDENTE by CODIGO_FUNCIONARIO), without screen:
// the worker editors' list and the dependant editor's row, its defaults, the kinship rule and
// its save as a savepoint of the entity editor's transaction. A dependant whose nationality,
// civil status or state does not resolve is still listed (without the description).
#pragma once

#include "registry/entities/workers/CadastroFuncionario.h"

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace torka::registry {

// GRAU_PARENTESCO of a child: only a child keeps the school-attendance and vaccination dates.
inline constexpr const char* kGrauFilho = "1";

class DependentesFuncionario {
public:
    explicit DependentesFuncionario(CadastroFuncionario& funcionario);

    // The worker's dependants (the list of the worker editors).
    void AbreLista();
    // The dependant editor's row: a new one (0) or dependente; the worker row is saved first.
    std::optional<Recusa> Prepara(int dependente);
    // Empties the child-only dates unless the kinship is child (after every kinship change).
    void AplicaParentesco();
    // Resolves the typed nationality and civil-status codes into their ids (none when the
    // code matches no row) and writes the row; a database error leaves it pending and is raised.
    void Grava();
    // Deletes the worker's dependant and reopens the list, also when the delete fails.
    void Exclui(int dependente);

    db::Query qryLista;
    db::Query qryDependente;

private:
    void aoNovoRegistro();

    CadastroFuncionario& funcionario_;
    db::UpdateSQL upd_;
};

} // namespace torka::registry
