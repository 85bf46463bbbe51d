// The ledger account of a commitment under the unified chart of accounts, as the invoice's save
// and the item's cost-object rows check it: the commitment code is the number (CONTA) of an
// account of the invoice's company or of its head company (the company group's account scope),
// and an account may restrict the cost objects it is charged with.
#pragma once

#include "platform/values/Variant.h"

namespace torka::db {
class Dataset;
}

#include <QString>
#include <optional>

namespace torka::purchasing::items {

struct ContaDoEmpenho {
    double codigoConta = 0;
    int possuiCentroCusto = 0;
    int objetosPermitidos = 0;  // the cost objects linked to the account
};

// The first account of the scope whose CONTA is the commitment; none when there is none.
std::optional<ContaDoEmpenho> LeContaDoEmpenho(const Variant& empenho, const Variant& empresa);

// The account facts of a commitment as the account rule reads them: every fact 0 or empty
// when no account of the scope has the commitment as its number.
struct FatosConta {
    Variant codigoContaContabil, conta;
    int possuiCentroCusto = 0;
    int possuiObjetoCusto = 0;              // the cost objects the account allows
    Variant objetoCusto, descricaoObjeto;   // the one allowed cost object, when there is one
};
FatosConta LeFatosConta(const Variant& empenho, const Variant& empresa);

// The account rule on a row (the invoice, a distribution row, an item's share): a single
// allowed cost object of an account with cost centres is written into CODIGO_OBJETO_CUSTO and
// DESCRICAO_OBJETO_CUSTO, an account with cost centres leaves them, one without clears them.
// The row is put into edit unless it is being edited. True when the cost-object field is to be
// locked (its search off).
bool AplicaRegraConta(db::Dataset& linha, const FatosConta& fatos);

// The cost object is active and linked to the account.
bool ObjetoPermitidoNaConta(double codigoConta, const Variant& objeto);

// The commitment is active, visible to finance and the number of a leaf account of the scope;
// `grupoDespesa`: its group must also be of expenses ("D") or non-operating ("I").
bool EmpenhoContaValida(const Variant& empenho, const Variant& empresa, bool grupoDespesa);

// The condition "the accounts of the invoice's company and of the companies it is a branch of"
// on an account aliased C, over the parameter :EMPRESA.
QString EscopoContas();
// The cost objects permitted to the database user (those listed for its employee row), as a
// sub-query to follow IN.
QString ObjetosPermitidos();

// The commitment and cost-object searches of the distribution screens ("Descrição" and the
// code): financial commitments of expenses or non-operating groups, under the unified chart
// the numbers of leaf accounts of the scope, else configured for the company with a cost object
// of the user's; active cost objects of the user's, in the separate chart configured with the
// commitment :EMPENHO for the company, in the unified one (restritoConta) allowed by the
// account :CONTA. The company is bound as :EMPRESA.
QString SqlBuscaEmpenho(bool unificado);
QString SqlBuscaObjetoCusto(bool unificado, bool restritoConta);

} // namespace torka::purchasing::items
