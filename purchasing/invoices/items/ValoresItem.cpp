#include "purchasing/invoices/items/ValoresItem.h"

#include "purchasing/invoices/taxes/Arredondamento.h"

namespace torka::purchasing::items {

double CustoItemNota(const LinhaCustoItem& i)
{
    const double parte = i.TOTAL_PRODUTOS_NOTA != 0 ? i.VALOR_MERCADORIA * 100 / i.TOTAL_PRODUTOS_NOTA : 0;
    const double descontoNota = i.DESCONTOS_NOTA * parte / 100;
    const double despesas = i.DESPESAS_ACESSORIAS_NOTA * parte / 100;
    const double frete = i.FRETE_NOTA * parte / 100;
    const double desconto =
        i.PERCENTUAL_DESCONTO != 0 ? i.PERCENTUAL_DESCONTO * i.VALOR_MERCADORIA / 100 : i.VALOR_DESCONTO;
    const double acrescimo =
        i.PERCENTUAL_ACRESCIMO != 0 ? i.PERCENTUAL_ACRESCIMO * i.VALOR_MERCADORIA / 100 : i.VALOR_ACRESCIMO;
    const double creditoIpi = i.CREDITA_IPI == 1 ? i.VALOR_MERCADORIA * i.IPI / 100 : 0;
    double creditoIcms = 0;
    if (i.CREDITA_ICMS == 1) {
        const double liquido = i.VALOR_MERCADORIA - descontoNota - desconto + acrescimo;
        const double reduzido = liquido - liquido * i.REDUCAO_ICMS / 100;
        creditoIcms = reduzido != 0 ? i.ICMS * reduzido / 100 : liquido * i.ICMS / 100;
    }
    const double creditoPis = i.CREDITA_PIS == 1 ? i.VALOR_PIS_NFE : 0;
    const double creditoCofins = i.CREDITA_COFINS == 1 ? i.VALOR_COFINS_NFE : 0;
    const double diferencial = i.CREDITA_DIFERENCIAL_ALIQUOTA == 1 ? i.VALOR_DIFERENCIAL_ALIQUOTA : 0;
    return i.VALOR_IPI + i.VALOR_MERCADORIA - creditoIpi - creditoIcms - creditoPis - creditoCofins + acrescimo -
           desconto - descontoNota + despesas + frete + i.VALOR_ICMS_ST + diferencial;
}

void ValorTotalItem(LinhaItem& item)
{
    const double bruto = taxes::Redonda(item.QUANTIDADE_CONVERSAO * item.VALOR_UNITARIO_ITEM, 2);
    const double desconto = item.PERCENTUAL_DESCONTO_ITEM != 0 ? item.PERCENTUAL_DESCONTO_ITEM * bruto / 100
                                                               : item.VALOR_DESCONTO_ITEM;
    if (bruto != 0)
        item.VALOR_MERCADORIA = bruto - desconto;
}

double ValorTotal(const LinhaItem& item) { return item.VALOR_MERCADORIA + item.VALOR_IPI + item.VALOR_ICMS_ST; }

void ValorUnitarioItem(LinhaItem& item)
{
    if (item.VALOR_MERCADORIA <= 0 || item.VALOR_UNITARIO_ITEM > 0)
        return;
    // A 100% discount leaves nothing to take the price back from; a line without quantity
    // has no unit: both keep the price as it is rather than divide by zero.
    if (item.PERCENTUAL_DESCONTO_ITEM >= 100 || item.QUANTIDADE_CONVERSAO == 0)
        return;
    const double valor = item.PERCENTUAL_DESCONTO_ITEM <= 0
                             ? item.VALOR_MERCADORIA + item.VALOR_DESCONTO_ITEM
                             : item.VALOR_MERCADORIA / ((100 - item.PERCENTUAL_DESCONTO_ITEM) / 100);
    item.VALOR_UNITARIO_ITEM = valor / item.QUANTIDADE_CONVERSAO;
}

} // namespace torka::purchasing::items
