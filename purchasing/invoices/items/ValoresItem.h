// The values of a purchase-invoice item that its editor keeps in step as the user types:
// the line value, the item total, the unit price taken back from the line value, and the
// stock cost of one item row (what the item really costs the stock once the invoice's
// discount, expenses and freight are shared out by value and the credited taxes are taken off).
//
// Plain functions over the item's values; none rounds except the line value's gross
// (quantity x unit price at 2 places, half away from zero, as the database rounds).
#pragma once

namespace torka::purchasing::items {

// The columns of an item row (and of its invoice's header) the stock cost reads.
struct LinhaCustoItem {
    double QUANTIDADE_UND = 0;
    double VALOR_MERCADORIA = 0;
    double TOTAL_PRODUTOS_NOTA = 0;
    double DESCONTOS_NOTA = 0;
    double DESPESAS_ACESSORIAS_NOTA = 0;
    double FRETE_NOTA = 0;
    double PERCENTUAL_DESCONTO = 0;
    double VALOR_DESCONTO = 0;
    double PERCENTUAL_ACRESCIMO = 0;
    double VALOR_ACRESCIMO = 0;
    double IPI = 0;  // rate
    double VALOR_IPI = 0;
    int CREDITA_IPI = 0;
    double ICMS = 0;  // rate
    double REDUCAO_ICMS = 0;
    int CREDITA_ICMS = 0;
    int CREDITA_PIS = 0;
    double VALOR_PIS_NFE = 0;
    int CREDITA_COFINS = 0;
    double VALOR_COFINS_NFE = 0;
    int CREDITA_DIFERENCIAL_ALIQUOTA = 0;
    double VALOR_DIFERENCIAL_ALIQUOTA = 0;
    double VALOR_ICMS_ST = 0;  // always part of the cost, whatever its credit box says
};

// The stock cost of one item row. With REDUCAO_ICMS 100 the reduced base is 0 and the ICMS
// credit is taken on the unreduced net value.
double CustoItemNota(const LinhaCustoItem& item);

// The fields of the line value and the item total.
struct LinhaItem {
    double QUANTIDADE_CONVERSAO = 0;
    double VALOR_UNITARIO_ITEM = 0;
    double PERCENTUAL_DESCONTO_ITEM = 0;
    double VALOR_DESCONTO_ITEM = 0;
    double VALOR_MERCADORIA = 0;
    double VALOR_IPI = 0;
    double VALOR_ICMS_ST = 0;
};

// VALOR_MERCADORIA := gross - discount, gross being quantity x unit price at 2 places and the
// discount the percentage of it, else the discount value. A gross of 0 changes nothing.
void ValorTotalItem(LinhaItem& item);
// VALOR_TOTAL of the item: merchandise + IPI + ICMS-ST.
double ValorTotal(const LinhaItem& item);
// The unit price taken back from the line value; only when the line has a value and no unit
// price yet (and a quantity to divide by). Changes VALOR_UNITARIO_ITEM alone.
void ValorUnitarioItem(LinhaItem& item);

} // namespace torka::purchasing::items
