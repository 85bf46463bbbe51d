// The item's line value, total, unit price and the stock cost of one row, by hand-worked cases.
#include "purchasing/invoices/items/ValoresItem.h"

#include "purchasing/invoices/taxes/TributosFixture.h"

#include <gtest/gtest.h>

using namespace torka::purchasing::items;

using torka::purchasing::taxes::teste::R;

namespace {

struct CasoCusto {
    const char* nome;
    LinhaCustoItem item;
    double custo;
};

LinhaCustoItem Completa()
{
    // Half of the invoice's products: half of its discount (50), expenses (25) and freight (100);
    // the addition by percentage (20) wins over its value, the discount by value (30); IPI
    // credited (100), ICMS on 1000 - 50 - 30 + 20 = 940 at 12% (112.8), PIS credited (16.5),
    // COFINS not; the differential credited (40) and the ST always added (15).
    LinhaCustoItem i;
    i.VALOR_MERCADORIA = R(1000);
    i.TOTAL_PRODUTOS_NOTA = R(2000);
    i.DESCONTOS_NOTA = R(100);
    i.DESPESAS_ACESSORIAS_NOTA = R(50);
    i.FRETE_NOTA = R(200);
    i.VALOR_DESCONTO = R(30);
    i.PERCENTUAL_ACRESCIMO = 2;
    i.VALOR_ACRESCIMO = R(99);
    i.IPI = 10;
    i.VALOR_IPI = R(100);
    i.CREDITA_IPI = 1;
    i.ICMS = 12;
    i.CREDITA_ICMS = 1;
    i.CREDITA_PIS = 1;
    i.VALOR_PIS_NFE = R(16.5);
    i.VALOR_COFINS_NFE = R(76);
    i.CREDITA_DIFERENCIAL_ALIQUOTA = 1;
    i.VALOR_DIFERENCIAL_ALIQUOTA = R(40);
    i.VALOR_ICMS_ST = R(15);
    return i;
}

LinhaCustoItem Icms(double reducao, int credita)
{
    LinhaCustoItem i;
    i.VALOR_MERCADORIA = R(500);
    i.ICMS = 12;
    i.REDUCAO_ICMS = reducao;
    i.CREDITA_ICMS = credita;
    return i;
}

LinhaCustoItem SemCreditos()
{
    // Nothing credited: the percentage discount (50) wins over its value, the ST (7) and the
    // IPI value (20) are cost, an uncredited differential is not.
    LinhaCustoItem i;
    i.VALOR_MERCADORIA = R(500);
    i.PERCENTUAL_DESCONTO = 10;
    i.VALOR_DESCONTO = R(999);
    i.VALOR_ICMS_ST = R(7);
    i.IPI = 10;
    i.VALOR_IPI = R(20);
    i.VALOR_DIFERENCIAL_ALIQUOTA = R(40);
    i.VALOR_PIS_NFE = R(3);
    return i;
}

} // namespace

TEST(CustoItemNota, CasosTrabalhadosAMao)
{
    const CasoCusto casos[] = {
        {"every part", Completa(), 990.7},
        {"ICMS with 40% reduction", Icms(40, 1), 500 - 36},
        {"ICMS with 100% reduction taken on the net value", Icms(100, 1), 500 - 60},
        {"ICMS not credited", Icms(40, 0), 500},
        {"nothing credited", SemCreditos(), 500 - 50 + 7 + 20},
    };
    for (const CasoCusto& c : casos)
        EXPECT_EQ(CustoItemNota(c.item), R(c.custo)) << c.nome;
}

TEST(ValorTotalItem, BrutoArredondadoMenosDesconto)
{
    struct Caso {
        const char* nome;
        double quantidade, unitario, percentual, desconto, antes, depois;
    } const casos[] = {
        // 3 x 3.335 = 10.005 rounds half away from zero to 10.01, less 10%.
        {"percentage on the rounded gross", 3, 3.335, 10, 5, 0, 10.01 - 1.001},
        {"discount value", 2, 50, 0, 5, 0, 95},
        {"gross rounding to 0.00 leaves the value", 0.001, 1, 0, 0, 77, 77},
    };
    for (const auto& c : casos) {
        LinhaItem i;
        i.QUANTIDADE_CONVERSAO = c.quantidade;
        i.VALOR_UNITARIO_ITEM = c.unitario;
        i.PERCENTUAL_DESCONTO_ITEM = c.percentual;
        i.VALOR_DESCONTO_ITEM = R(c.desconto);
        i.VALOR_MERCADORIA = R(c.antes);
        ValorTotalItem(i);
        EXPECT_EQ(i.VALOR_MERCADORIA, R(c.depois)) << c.nome;
    }
    LinhaItem i;
    i.VALOR_MERCADORIA = R(95);
    i.VALOR_IPI = R(9.5);
    i.VALOR_ICMS_ST = R(1.25);
    EXPECT_EQ(ValorTotal(i), R(105.75));
}

TEST(ValorUnitarioItem, PrecoTiradoDoValorDaLinha)
{
    struct Caso {
        const char* nome;
        double mercadoria, unitario, percentual, desconto, quantidade, esperado;
    } const casos[] = {
        {"percentage discount", 90, 0, 10, 0, 2, 50},
        {"discount value", 95, 0, 0, 5, 2, 50},
        {"a price already there stays", 95, 3, 0, 5, 2, 3},
        {"no line value", 0, 0, 0, 0, 2, 0},
        {"a 100% discount keeps the price", 90, 0, 100, 0, 2, 0},
        {"no quantity keeps the price", 90, 0, 0, 0, 0, 0},
    };
    for (const auto& c : casos) {
        LinhaItem i;
        i.VALOR_MERCADORIA = R(c.mercadoria);
        i.VALOR_UNITARIO_ITEM = c.unitario;
        i.PERCENTUAL_DESCONTO_ITEM = c.percentual;
        i.VALOR_DESCONTO_ITEM = R(c.desconto);
        i.QUANTIDADE_CONVERSAO = c.quantidade;
        ValorUnitarioItem(i);
        EXPECT_DOUBLE_EQ(i.VALOR_UNITARIO_ITEM, c.esperado) << c.nome;
        EXPECT_EQ(i.VALOR_MERCADORIA, R(c.mercadoria)) << c.nome;
    }
}
