// The save every role editor that writes inside the entity editor's transaction ends with
// (the livestock roles, the carrier).
#pragma once

#include "registry/entities/CadastroEntidade.h"

#include "platform/db/Query.h"

namespace torka::registry {

// Writes the role's row and its link row as one savepoint of the entity's transaction: a new
// row first copies the entity into dados, the row takes the entity's ID_ENTIDADE, the pending
// edit is posted (its checks), the cached updates applied, the link row written once.
// A refused check (EAbort) returns false with nothing written; any other error undoes both,
// puts the row back in editing and is raised again.
bool GravaPapel(CadastroEntidade& entidade, db::Query& linha, Papel papel, TEntidade& dados);

} // namespace torka::registry
