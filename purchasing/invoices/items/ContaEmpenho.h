// The ledger account of a commitment under the unified chart of accounts, as the invoice's save
// and the item's cost-object rows check it: the commitment code is the number (CONTA) of an
// account of the invoice's company or of its head company (the company group's account scope),
// and an account may restrict the cost objects it is charged with.
#pragma once

#include "platform/values/Variant.h"

#include <optional>

namespace torka::purchasing::items {

struct ContaDoEmpenho {
    double codigoConta = 0;
    int possuiCentroCusto = 0;
    int objetosPermitidos = 0;  // the cost objects linked to the account
};

// The first account of the scope whose CONTA is the commitment; none when there is none.
std::optional<ContaDoEmpenho> LeContaDoEmpenho(const Variant& empenho, const Variant& empresa);

// The cost object is active and linked to the account.
bool ObjetoPermitidoNaConta(double codigoConta, const Variant& objeto);

// The commitment is active, visible to finance and the number of a leaf account of the scope;
// `grupoDespesa`: its group must also be of expenses ("D") or non-operating ("I").
bool EmpenhoContaValida(const Variant& empenho, const Variant& empresa, bool grupoDespesa);

} // namespace torka::purchasing::items
