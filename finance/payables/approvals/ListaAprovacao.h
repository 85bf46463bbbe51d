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
#include "platform/values/Variant.h"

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

// Where a page of the list ends: the order of its last row (its ORDEM_VENCIMENTO, TIPO,
// ORDEM_CHAVE and LINHA), which the next page continues after.
struct PosicaoLista {
    Variant Vencimento;
    QString Tipo;
    Variant Chave;
    Variant Linha;
};

// The list a page at a time, as the screen reads it: the rows of the whole list, in its
// order and with its columns but the totals (VALOR_TOTAL, TOTAL_DE_ITENS), at most
// :LINHAS after the row of tipoAnterior's page (empty: from the first row), with
// ORDEM_VENCIMENTO, ORDEM_CHAVE and LINHA at the end. Parameters as the list's and
// LINHAS, and after a page APOS_VENCIMENTO, APOS_CHAVE and APOS_LINHA. Only the rows of
// the page are read: a page costs the same at the list's start as at its end.
QString TextoPaginaLista(ListaSituacao lista, const QString& tipoAnterior);
// A page's statement on the query, at most `linhas` rows after `apos` (nullptr: from the first).
void PreparaPaginaLista(db::Query& query, const FiltroLista& filtro, const PosicaoLista* apos, int linhas);
// The whole list's footer in one row, added up by the engine over the same selections (the same
// rows, found without reading the creator's employee row or the title again): the
// rows (ITENS); of VALOR and of VALOR_ATUALIZADO (the list's, at the day :HOJE) the values
// that are not null (VALORES, ATUALIZADOS), their sums (VALOR, VALOR_ATUALIZADO), least
// (VALOR_MINIMO, ATUALIZADO_MINIMO) and greatest (VALOR_MAXIMO, ATUALIZADO_MAXIMO).
// Parameters as the list's and HOJE.
QString TextoTotaisLista(ListaSituacao lista);
// The totals' statement on the query, the updated values at `hoje`.
void PreparaTotaisLista(db::Query& query, const FiltroLista& filtro, const DateTime& hoje);
// A statement that gives a row when an item of the key (of any kind) is in the list.
void PreparaPresencaLista(db::Query& query, const FiltroLista& filtro, const Variant& chave);

// The cost lines of a payable title (Q_Custo_Titulo_Pagar, parameter SEQUENCIAL_TITULO_PAGAR),
// with their accounting history outer-joined: a line with or without one is listed once.
QString TextoCustoTitulo();

} // namespace torka::payables
