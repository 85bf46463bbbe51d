// The list of the financial approval worklist (Q_Titulo): a union of twelve
// selections, the four item kinds (payable titles, bank debit movements that ask
// for approval, collection instructions, occurrences of payable titles) times
// the three sources (the user's own items, the subordinates' items, the items
// redirected to the user), with the same columns; around it the purchase
// invoice, the closed accounting period, the totals and the conversions.
//
// The four lists differ in the approval situation they select and, for
// "Aprovados" and "Não Aprovados", in a period of the approval or refusal
// records (:DATAINIC, :DATAFINA). The supplier condition is the optional block
// "CRITERIO-E" (:FORNECEDOR) of the title and occurrence selections.
#pragma once

#include "platform/values/DateTime.h"

#include <QString>

namespace torka::db {
class Query;
}

namespace torka::payables {

enum class ListaSituacao { Pendentes, Vistados, Aprovados, NaoAprovados };

// "N", "V", "A", "R".
QString LetraSituacao(ListaSituacao lista);

// The list's text with the supplier block switched off; parameters EMPRESA
// (0: all companies), FORNECEDOR, and for Aprovados/NaoAprovados DATAINIC and DATAFINA.
QString TextoListaAprovacao(ListaSituacao lista);

// The name of the optional supplier block.
inline const QString kBlocoFornecedor = QStringLiteral("CRITERIO-E");

// What the refresh binds: the list, the company (0: all), the supplier (0: any) and,
// for "Aprovados", the approval period (NaoAprovados binds both as null).
struct FiltroLista {
    ListaSituacao Lista = ListaSituacao::Pendentes;
    double Empresa = 0;
    double Fornecedor = 0;
    DateTime Inicio;
    DateTime Fim;
};

// Closes the query, gives it the list's text with the supplier block switched on
// when a supplier is chosen, and binds the parameters; the caller opens it.
void PreparaListaAprovacao(db::Query& query, const FiltroLista& filtro);

// The cost lines of a payable title (Q_Custo_Titulo_Pagar, parameter SEQUENCIAL_TITULO_PAGAR).
QString TextoCustoTitulo();

} // namespace torka::payables
