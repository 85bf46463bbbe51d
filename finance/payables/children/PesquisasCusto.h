// The searches of the cost line editor: the budget items (or, in the unified chart, the
// last-level ledger accounts) the line may name in the title's company, the user's active cost
// objects for the line's account, and the histories. The company, account and ledger-account
// codes are numbers and are written into the statement as numbers (the dialog takes the
// statement only); the user is the database's own USER.
#pragma once

#include "core/forms/PesquisaGlobalBase.h"
#include "platform/values/Variant.h"

namespace torka::payables {

forms::PedidoPesquisa PesquisaEmpenhos(bool unificado, int empresa);
// contaContabil: the ledger account whose objects restrict the list (unified chart, an account
// that allows more than one object); Null for no such restriction.
forms::PedidoPesquisa PesquisaObjetos(bool unificado, int empresa, const Variant& empenho, const Variant& contaContabil);
forms::PedidoPesquisa PesquisaHistoricos();

} // namespace torka::payables
