// What every child list of a client does with its query: open it for the client's code and
// write its posted rows (a pending one posted first) inside the open transaction.
#pragma once

#include "platform/db/Params.h"
#include "platform/db/Query.h"

namespace torka::registry {

inline void AbreDoCliente(db::Query& q, const QString& parametro, double codigoCliente)
{
    q.Close();
    q.ParamByName(parametro).SetAsFloat(codigoCliente);
    q.Open();
}

inline void GravaLinhas(db::Query& q)
{
    q.ApplyUpdates();
    q.CommitUpdates();
}

} // namespace torka::registry
