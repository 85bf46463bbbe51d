// How the role editors' rows (the supplier's, the carrier's child rows) are written: at once, on
// the entity editor's connection and inside its transaction, each write one savepoint. On an
// error the savepoint is undone, the row goes back into editing (a deletion comes back) and the
// error is raised again; nothing is committed here.
#pragma once

#include <functional>

namespace torka::db {
class Query;
}

namespace torka::registry {

class CadastroEntidade;

// Posts the pending change of the cached-update query and applies it; depois runs in the same
// savepoint after the apply (the audit row, the link row).
void GravaNaTransacao(CadastroEntidade& entidade, db::Query& q, const std::function<void()>& depois = {});
// Deletes the current row and applies the deletion the same way.
void ExcluiNaTransacao(CadastroEntidade& entidade, db::Query& q, const std::function<void()>& depois = {});
// Applies the changes already posted (a grid posts a row as it moves off it) the same way.
void AplicaNaTransacao(CadastroEntidade& entidade, db::Query& q);

} // namespace torka::registry
