// The dependants of a client (TORKA_FIN.DEPENDENTES by CODIGO_CLIENTE), with the sex and the
// kinship spelled out, written inside the entity editor's transaction.
#pragma once

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace torka::registry {

class DependentesCliente {
public:
    DependentesCliente();

    // Opens the client's dependants; a new one takes the next key, the client code, sex "M",
    // kinship 1 and active.
    void Abre(double codigoCliente);
    // Writes the posted rows (a pending one posted first; the birth date kept to the day).
    void Grava();

    db::Query Q_Dependentes;
    db::UpdateSQL Upd_Dependentes;

private:
    double codigoCliente_ = 0;
};

} // namespace torka::registry
