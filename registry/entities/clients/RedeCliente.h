// The head-office network of a client, read-only: the head office named by the client's
// CGC_MATRIZ (the client row whose own CGC is that CNPJ) and every entity whose client row
// names the same head office, the head office itself left out.
#pragma once

#include "platform/db/Query.h"

#include <QString>

namespace torka::registry {

class RedeCliente {
public:
    RedeCliente();
    // Reads the network again for the head-office CNPJ (empty: no head office, no branches).
    void Atualiza(const QString& cgcMatriz);

    // CGC_MATRIZ and NOME of the head office.
    db::Query qryMatriz;
    // CPF_CNPJ, NOME, FANTASIA of the branches.
    db::Query qryFilial;
};

} // namespace torka::registry
