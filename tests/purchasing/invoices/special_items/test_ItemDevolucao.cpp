// The customer-return item's recomputation of the sale's taxes: a meat-packer's reference price
// (modality 1) and net price (modality 3), the reduced price of other branches, SUFRAMA and sale
// to a public body, ICMS-ST with its margin, PIS/COFINS by the CFOP's rules and the ICMS
// deduction; the item total and the situation-code rule.
#include "purchasing/invoices/special_items/ItemDevolucao.h"

#include "purchasing/invoices/taxes/TributosFixture.h"

#include <gtest/gtest.h>

namespace torka::purchasing::special_items {

using torka::purchasing::taxes::teste::R;
namespace {

using taxes::Controle;

// 250 kg of chuck at 18.90 taxed at 12 %, the state's reference price 20.00.
ItemDevolucao Acem()
{
    ItemDevolucao i;
    i.CODIGO_UNIDADE_MEDIDA = QStringLiteral("KG");
    i.QUANTIDADE = 10;
    i.PESO = 250;
    i.VALOR_UNITARIO = R(18.90);
    i.ALIQUOTA_ICMS_NFE = 12;
    i.VALOR_UNITARIO_PAUTA = R(20);
    i.ALIQUOTA_PERCENTUAL_PIS = 1.65;
    i.ALIQUOTA_PERCENTUAL_COFINS = 7.6;
    i.CODIGO_TIPO_TRIBUTACAO_ICMS = 1;
    i.CODIGO_TIPO_TRIBUTACAO_IPI = 3;
    i.DATA_EMISSAO = QDate(2026, 12, 1);
    return i;
}

NotaDevolucao Nota(const char* ramo)
{
    NotaDevolucao n;
    n.ramoAtividade = QLatin1String(ramo);
    n.dataEmissao = QDate(2026, 12, 10);
    return n;
}

TEST(ItemDevolucao, AMeatPackerTaxesTheReferencePriceWhenItExceedsTheNetPrice)
{
    ItemDevolucao i = Acem();
    NotaDevolucao n = Nota("FRIG");
    n.deduzIcmsPis = 1;
    CalculaDevolucao(i, n, TodasChaves, {true, true});
    EXPECT_NEAR((i.VALOR_TOTAL).toDouble(), 4725, 1e-6);
    EXPECT_EQ(i.MODALIDADE_ICMS, 1);
    EXPECT_NEAR((i.BASE_CALCULO_ICMS).toDouble(), 5000, 1e-6);
    EXPECT_NEAR((i.VALOR_ICMS_NFE).toDouble(), 600, 1e-6);
    EXPECT_NEAR((i.BASE_ICMS_ISENTAS_OUTRAS).toDouble(), 5000, 1e-6);
    EXPECT_NEAR((i.BASE_CALCULO_IPI).toDouble(), 4725, 1e-6) << "the IPI base is the net price, without the reference";
    EXPECT_NEAR((i.BASE_CALCULO_PIS).toDouble(), 4400, 1e-6) << "the ICMS deducted from the PIS base";
    EXPECT_NEAR((i.VALOR_PIS_NFE).toDouble(), 72.6, 1e-6);
    EXPECT_NEAR((i.BASE_CALCULO_COFINS).toDouble(), 5000, 1e-6) << "and not from the COFINS base";
    EXPECT_NEAR((i.VALOR_COFINS_NFE).toDouble(), 380, 1e-6);
}

TEST(ItemDevolucao, BelowTheNetPriceTheNetPricePlusInsuranceIsTheBase)
{
    ItemDevolucao i = Acem();
    i.REDUCAO_BASE_ICMS = 10;
    i.DESCONTO_PROMOCIONAL = 5;
    i.VALOR_SEGURO = R(20);
    i.VALOR_UNITARIO_PAUTA = R(15);
    CalculaDevolucao(i, Nota("SOAP"), TodasChaves, {});
    EXPECT_EQ(i.MODALIDADE_ICMS, 3);
    EXPECT_NEAR((i.BASE_CALCULO_IPI).toDouble(), 4508.75, 1e-6);
    EXPECT_NEAR((i.BASE_REDUCAO).toDouble(), 450.875, 1e-6);
    EXPECT_NEAR((i.BASE_CALCULO_ICMS).toDouble(), 4057.875, 1e-6);
    EXPECT_NEAR((i.VALOR_ICMS_NFE).toDouble(), 486.945, 1e-6);
    EXPECT_NEAR((i.VALOR_PIS_NFE).toDouble(), 0, 1e-6) << "without the CFOP's rules PIS and COFINS stay as they were";

    // Any other branch takes the reduced, discounted price plus insurance.
    i = Acem();
    i.REDUCAO_BASE_ICMS = 10;
    i.DESCONTO_PROMOCIONAL = 5;
    i.VALOR_SEGURO = R(20);
    CalculaDevolucao(i, Nota("OUTR"), TodasChaves, {});
    EXPECT_NEAR((i.BASE_CALCULO_ICMS).toDouble(), 4059.875, 1e-6);
    EXPECT_NEAR((i.VALOR_ICMS_NFE).toDouble(), 4059.875 * 0.12, 1e-6);
    EXPECT_EQ(i.MODALIDADE_ICMS, 0);
    EXPECT_EQ(i.BASE_REDUCAO, R(0));
}

TEST(ItemDevolucao, SuframaKeepsTheIpiAndAPublicBodysBaseLosesTheIcmsRate)
{
    ItemDevolucao i = Acem();
    i.VENDA_ORGAO_PUBLICO = 1;
    i.ALIQUOTA_IPI_NFE = 5;
    i.BASE_CALCULO_IPI = R(1000);
    i.VALOR_IPI_NFE = R(50);
    NotaDevolucao n = Nota("OUTR");
    n.suframa = QStringLiteral("200400401");
    n.validadeSuframa = QDate(2026, 12, 31);
    CalculaDevolucao(i, n, TodasChaves, {});
    EXPECT_NEAR((i.BASE_CALCULO_ICMS).toDouble(), 4158, 1e-6);
    EXPECT_EQ(i.ALIQUOTA_ICMS_NFE, 0);
    EXPECT_EQ(i.VALOR_ICMS_NFE, R(0));
    EXPECT_EQ(i.VALOR_IPI_NFE, R(50));
    EXPECT_EQ(i.BASE_CALCULO_IPI, R(1000));
    // An expired registration zeroes the untaxed IPI.
    i = Acem();
    i.ALIQUOTA_IPI_NFE = 5;
    i.VALOR_IPI_NFE = R(50);
    n.validadeSuframa = QDate(2026, 11, 30);
    CalculaDevolucao(i, n, TodasChaves, {});
    EXPECT_EQ(i.VALOR_IPI_NFE, R(0));
    EXPECT_EQ(i.ALIQUOTA_IPI_NFE, 0);
    EXPECT_NEAR((i.BASE_CALCULO_IPI).toDouble(), 4725, 1e-6);
}

TEST(ItemDevolucao, TheSubstitutionTaxAddsFreightAndMargin)
{
    ItemDevolucao i = Acem();
    i.SUBSTITUICAO_TRIBUTARIA = 1;
    i.ALIQUOTA_ICMS_ST = 18;
    i.MARGEM_LUCRO = 30;
    i.VALOR_FRETE = R(100);
    CalculaDevolucao(i, Nota("OUTR"), ChavesIcmsStIpi, {true, true});
    EXPECT_NEAR((i.BASE_CALCULO_ICMS_ST).toDouble(), 6272.5, 1e-6);
    EXPECT_NEAR((i.VALOR_ICMS_ST).toDouble(), 562.05, 1e-9);
    EXPECT_EQ(i.VALOR_PIS_NFE, R(0)) << "the PIS switch was off";
}

// The substitution tax on a return of goods by unit: base (goods + freight + IPI) x (1 + MVA),
// less the ST reduction, less the own ICMS as this system deducts it.
TEST(ItemDevolucao, TheSubstitutionTaxCases)
{
    const struct {
        const char* nome;
        double valor, reducao, icms, mva, st, reducaoSt, ipi;
        double base, valorSt;
    } casos[] = {
        // The law's formula without reductions: 1.000,00 + IPI 100,00 at MVA 40 % is 1.540,00;
        // 18 % of it, 277,20, less the own 12 % of 1.000,00: 157,20.
        {"sem_reducoes", 1000, 0, 12, 40, 18, 0, 100, 1540, 157.20},
        // The own reduction of 20 % leaves the ST base alone: 1.400,00; 252,00 - 120,00 = 132,00.
        {"reducao_propria", 1000, 20, 12, 40, 18, 0, 0, 1400, 132},
        // An ST reduction of 10 %: base 1.260,00, ST 226,80 less 12 % of 900,00: 118,80.
        {"reducao_st", 1000, 0, 12, 40, 18, 10, 0, 1260, 118.80},
        // Fractions of a cent stay at four places: 333,33 x 1,4 = 466,662; 18 % is 83,99916,
        // less 39,9996: 43,99956, kept as 43,9996.
        {"fracoes", 333.33, 0, 12, 40, 18, 0, 0, 466.662, 43.9996},
    };
    for (const auto& caso : casos) {
        ItemDevolucao i;
        i.CODIGO_UNIDADE_MEDIDA = QStringLiteral("UN");
        i.QUANTIDADE = 1;
        i.VALOR_UNITARIO = R(caso.valor);
        i.ALIQUOTA_ICMS_NFE = caso.icms;
        i.REDUCAO_BASE_ICMS = caso.reducao;
        i.MARGEM_LUCRO = caso.mva;
        i.ALIQUOTA_ICMS_ST = caso.st;
        i.ALIQUOTA_REDUCAO_ICMS_ST = caso.reducaoSt;
        i.ALIQUOTA_IPI_NFE = caso.ipi > 0 ? 10 : 0;
        i.CODIGO_TIPO_TRIBUTACAO_ICMS = 1;
        i.CODIGO_TIPO_TRIBUTACAO_IPI = 1;
        i.SUBSTITUICAO_TRIBUTARIA = 1;
        CalculaDevolucao(i, Nota("OUTR"), ChavesIcmsStIpi, {});
        EXPECT_EQ(i.VALOR_IPI_NFE, R(caso.ipi)) << caso.nome;
        EXPECT_EQ(i.BASE_CALCULO_ICMS_ST, R(caso.base)) << caso.nome;
        EXPECT_EQ(i.VALOR_ICMS_ST, R(caso.valorSt)) << caso.nome;
    }
}

TEST(ItemDevolucao, TheTotalIsByWeightForMeatPackersOnlyAndRoundsHalvesToEven)
{
    EXPECT_EQ(TotalDevolucao(QStringLiteral("FRIG"), QStringLiteral("KG"), 10, 250, R(18.9)), R(4725));
    EXPECT_EQ(TotalDevolucao(QStringLiteral("FRIG"), QStringLiteral("KG"), 10, 0, R(18.9)), R(189));
    EXPECT_EQ(TotalDevolucao(QStringLiteral("OUTR"), QStringLiteral("KG"), 10, 250, R(18.9)), R(189));
    EXPECT_EQ(TotalDevolucao(QStringLiteral("OUTR"), QStringLiteral("UN"), 1, 0, R(0.125)), R(0.12));
    EXPECT_EQ(TotalDevolucao(QStringLiteral("OUTR"), QStringLiteral("UN"), 1, 0, R(0.375)), R(0.38));
    // 2,675 is a half cent: the even cent 2,68 (the binary figure of the double, 2.67499..., gave 2,67).
    EXPECT_EQ(TotalDevolucao(QStringLiteral("OUTR"), QStringLiteral("UN"), 1, 0, R(2.675)), R(2.68));
    EXPECT_EQ(TotalDevolucao(QStringLiteral("OUTR"), QStringLiteral("UN"), 3, 0, R(0.355)), R(1.06));
    // The computation counts a weightless KG item by quantity too.
    ItemDevolucao i = Acem();
    i.PESO = 0;
    CalculaDevolucao(i, Nota("OUTR"), TodasChaves, {});
    EXPECT_NEAR((i.VALOR_TOTAL).toDouble(), 189, 1e-6);
}

TEST(ItemDevolucao, TheSituationRuleZeroesWhatTheCodesDoNotCarry)
{
    ItemDevolucao i = Acem();
    i.VALOR_TOTAL = R(4725);
    i.VALOR_ICMS_NFE = R(567);
    i.REDUCAO_BASE_ICMS = 10;
    i.BASE_CALCULO_ICMS_ST = R(100);
    i.VALOR_ICMS_ST = R(10);
    i.ALIQUOTA_IPI_NFE = 5;
    taxes::EstadoTela tela;
    RegraCstDevolucao(i, {2, 0, 0, 0, 1, 3}, tela);
    EXPECT_EQ(i.ALIQUOTA_ICMS_NFE, 0);
    EXPECT_EQ(i.REDUCAO_BASE_ICMS, 0);
    EXPECT_EQ(i.VALOR_ICMS_NFE, R(0));
    EXPECT_EQ(i.BASE_CALCULO_ICMS_ST, R(0));
    EXPECT_EQ(i.VALOR_ICMS_ST, R(0));
    EXPECT_FALSE(tela.Campo(Controle::ValorIcmsSt).habilitado);
    EXPECT_NEAR((i.VALOR_IPI_NFE).toDouble(), 236.25, 1e-6);
    EXPECT_NEAR((i.BASE_CALCULO_PIS).toDouble(), 4725, 1e-6);
    EXPECT_NEAR((i.VALOR_COFINS_NFE).toDouble(), 359.1, 1e-6);
    RegraCstDevolucao(i, {1, 1, 1, 0, 2, 2}, tela);
    EXPECT_TRUE(tela.Campo(Controle::ReducaoIcms).habilitado);
    EXPECT_TRUE(tela.Campo(Controle::ValorIcmsSt).habilitado);
    EXPECT_EQ(i.SUBSTITUICAO_TRIBUTARIA, 1);
    EXPECT_EQ(i.VALOR_IPI_NFE, R(0));
    EXPECT_EQ(i.ALIQUOTA_PERCENTUAL_PIS, 0);
    EXPECT_EQ(i.VALOR_COFINS_NFE, R(0));
}

} // namespace
} // namespace torka::purchasing::special_items
