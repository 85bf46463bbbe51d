#include "purchasing/invoices/items/ValoresItem.h"

#include "purchasing/invoices/taxes/Arredondamento.h"

namespace torka::purchasing::items {

Currency CustoItemNota(const LinhaCustoItem& i)
{
    using taxes::Percentual;
    const Currency zero;
    // The item's share of the header amounts: amount x VM / TOTAL_PRODUTOS.
    const auto parte = [&](Currency valor) {
        return i.TOTAL_PRODUTOS_NOTA != zero ? taxes::Proporcao(valor, i.VALOR_MERCADORIA, i.TOTAL_PRODUTOS_NOTA) : zero;
    };
    const Currency descontoNota = parte(i.DESCONTOS_NOTA);
    const Currency despesas = parte(i.DESPESAS_ACESSORIAS_NOTA);
    const Currency frete = parte(i.FRETE_NOTA);
    const Currency desconto = i.PERCENTUAL_DESCONTO != 0 ? Percentual(i.VALOR_MERCADORIA, i.PERCENTUAL_DESCONTO) : i.VALOR_DESCONTO;
    const Currency acrescimo =
        i.PERCENTUAL_ACRESCIMO != 0 ? Percentual(i.VALOR_MERCADORIA, i.PERCENTUAL_ACRESCIMO) : i.VALOR_ACRESCIMO;
    const Currency creditoIpi = i.CREDITA_IPI == 1 ? Percentual(i.VALOR_MERCADORIA, i.IPI) : zero;
    Currency creditoIcms;
    if (i.CREDITA_ICMS == 1) {
        const Currency liquido = i.VALOR_MERCADORIA - descontoNota - desconto + acrescimo;
        // ICMS on the reduced net value, or on the net value when the reduction leaves nothing.
        creditoIcms = i.REDUCAO_ICMS != 100 && liquido != zero ? taxes::Fracao(liquido, i.ICMS * (100 - i.REDUCAO_ICMS), 10000)
                                                                : Percentual(liquido, i.ICMS);
    }
    const Currency creditoPis = i.CREDITA_PIS == 1 ? i.VALOR_PIS_NFE : zero;
    const Currency creditoCofins = i.CREDITA_COFINS == 1 ? i.VALOR_COFINS_NFE : zero;
    const Currency diferencial = i.CREDITA_DIFERENCIAL_ALIQUOTA == 1 ? i.VALOR_DIFERENCIAL_ALIQUOTA : zero;
    return i.VALOR_IPI + i.VALOR_MERCADORIA - creditoIpi - creditoIcms - creditoPis - creditoCofins + acrescimo -
           desconto - descontoNota + despesas + frete + i.VALOR_ICMS_ST + diferencial;
}

void ValorTotalItem(LinhaItem& item)
{
    const Currency bruto = taxes::Produto(item.QUANTIDADE_CONVERSAO, item.VALOR_UNITARIO_ITEM, 2);
    const Currency desconto = item.PERCENTUAL_DESCONTO_ITEM != 0 ? taxes::Percentual(bruto, item.PERCENTUAL_DESCONTO_ITEM)
                                                                 : item.VALOR_DESCONTO_ITEM;
    if (bruto != Currency())
        item.VALOR_MERCADORIA = bruto - desconto;
}

Currency ValorTotal(const LinhaItem& item) { return item.VALOR_MERCADORIA + item.VALOR_IPI + item.VALOR_ICMS_ST; }

void ValorUnitarioItem(LinhaItem& item)
{
    if (item.VALOR_MERCADORIA <= Currency() || item.VALOR_UNITARIO_ITEM > 0)
        return;
    // A 100% discount leaves nothing to take the price back from; a line without quantity
    // has no unit: both keep the price as it is rather than divide by zero.
    if (item.PERCENTUAL_DESCONTO_ITEM >= 100 || item.QUANTIDADE_CONVERSAO == 0)
        return;
    const Currency valor = item.PERCENTUAL_DESCONTO_ITEM <= 0
                               ? item.VALOR_MERCADORIA + item.VALOR_DESCONTO_ITEM
                               : taxes::Fracao(item.VALOR_MERCADORIA, 100, 100 - item.PERCENTUAL_DESCONTO_ITEM);
    // The unit price is a per-unit figure: the line's amount over its quantity, unrounded.
    item.VALOR_UNITARIO_ITEM = valor.toDouble() / item.QUANTIDADE_CONVERSAO;
}

} // namespace torka::purchasing::items
