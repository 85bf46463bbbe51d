// The values of a purchase-invoice item that its editor keeps in step as the user types:
// the line value, the item total, the unit price taken back from the line value, and the
// stock cost of one item row (what the item really costs the stock once the invoice's
// discount, expenses and freight are shared out by value and the credited taxes are taken off).
//
// Plain functions over the item's values; amounts are Currency, each worked out once on the
// exact figures and kept at the currency's four places, except the line value's gross
// (quantity x unit price at 2 places, half away from zero, as the database rounds). Quantities,
// rates and the per-unit figures (unit price, unit cost) stay double: a unit cost at four places
// would no longer multiply back to the stock's total.
#pragma once

#include "platform/values/Currency.h"

namespace torka::purchasing::items {

using torka::Currency;

// The columns of an item row (and of its invoice's header) the stock cost reads.
struct LinhaCustoItem {
    double QUANTIDADE_UND = 0;
    Currency VALOR_MERCADORIA;
    Currency TOTAL_PRODUTOS_NOTA;
    Currency DESCONTOS_NOTA;
    Currency DESPESAS_ACESSORIAS_NOTA;
    Currency FRETE_NOTA;
    double PERCENTUAL_DESCONTO = 0;
    Currency VALOR_DESCONTO;
    double PERCENTUAL_ACRESCIMO = 0;
    Currency VALOR_ACRESCIMO;
    double IPI = 0;  // rate
    Currency VALOR_IPI;
    int CREDITA_IPI = 0;
    double ICMS = 0;  // rate
    double REDUCAO_ICMS = 0;
    int CREDITA_ICMS = 0;
    int CREDITA_PIS = 0;
    Currency VALOR_PIS_NFE;
    int CREDITA_COFINS = 0;
    Currency VALOR_COFINS_NFE;
    int CREDITA_DIFERENCIAL_ALIQUOTA = 0;
    Currency VALOR_DIFERENCIAL_ALIQUOTA;
    Currency VALOR_ICMS_ST;  // always part of the cost, whatever its credit box says
};

// The stock cost of one item row. With REDUCAO_ICMS 100 the reduced base is 0 and the ICMS
// credit is taken on the unreduced net value.
Currency CustoItemNota(const LinhaCustoItem& item);

// The fields of the line value and the item total.
struct LinhaItem {
    double QUANTIDADE_CONVERSAO = 0;
    double VALOR_UNITARIO_ITEM = 0;
    double PERCENTUAL_DESCONTO_ITEM = 0;
    Currency VALOR_DESCONTO_ITEM;
    Currency VALOR_MERCADORIA;
    Currency VALOR_IPI;
    Currency VALOR_ICMS_ST;
};

// VALOR_MERCADORIA := gross - discount, gross being quantity x unit price at 2 places and the
// discount the percentage of it, else the discount value. A gross of 0 changes nothing.
void ValorTotalItem(LinhaItem& item);
// VALOR_TOTAL of the item: merchandise + IPI + ICMS-ST.
Currency ValorTotal(const LinhaItem& item);
// The unit price taken back from the line value; only when the line has a value and no unit
// price yet (and a quantity to divide by). Changes VALOR_UNITARIO_ITEM alone.
void ValorUnitarioItem(LinhaItem& item);

} // namespace torka::purchasing::items
