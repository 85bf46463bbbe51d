// The customer-return item's recomputation of the sale's taxes: a meat-packer's reference price
// (modality 1) and net price (modality 3), the reduced price of other branches, SUFRAMA and sale
// to a public body, ICMS-ST with its margin, PIS/COFINS by the CFOP's rules and the ICMS
// deduction; the item total and the situation-code rule.
#include "purchasing/invoices/special_items/ItemDevolucao.h"

#include <gtest/gtest.h>

namespace torka::purchasing::special_items {
namespace {

using taxes::Controle;

// 250 kg of chuck at 18.90 taxed at 12 %, the state's reference price 20.00.
ItemDevolucao Acem()
{
    ItemDevolucao i;
    i.CODIGO_UNIDADE_MEDIDA = QStringLiteral("KG");
    i.QUANTIDADE = 10;
    i.PESO = 250;
    i.VALOR_UNITARIO = 18.90;
    i.ALIQUOTA_ICMS_NFE = 12;
    i.VALOR_UNITARIO_PAUTA = 20;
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
    EXPECT_NEAR(i.VALOR_TOTAL, 4725, 1e-6);
    EXPECT_EQ(i.MODALIDADE_ICMS, 1);
    EXPECT_NEAR(i.BASE_CALCULO_ICMS, 5000, 1e-6);
    EXPECT_NEAR(i.VALOR_ICMS_NFE, 600, 1e-6);
    EXPECT_NEAR(i.BASE_ICMS_ISENTAS_OUTRAS, 5000, 1e-6);
    EXPECT_NEAR(i.BASE_CALCULO_IPI, 4725, 1e-6) << "the IPI base is the net price, without the reference";
    EXPECT_NEAR(i.BASE_CALCULO_PIS, 4400, 1e-6) << "the ICMS deducted from the PIS base";
    EXPECT_NEAR(i.VALOR_PIS_NFE, 72.6, 1e-6);
    EXPECT_NEAR(i.BASE_CALCULO_COFINS, 5000, 1e-6) << "and not from the COFINS base";
    EXPECT_NEAR(i.VALOR_COFINS_NFE, 380, 1e-6);
}

TEST(ItemDevolucao, BelowTheNetPriceTheNetPricePlusInsuranceIsTheBase)
{
    ItemDevolucao i = Acem();
    i.REDUCAO_BASE_ICMS = 10;
    i.DESCONTO_PROMOCIONAL = 5;
    i.VALOR_SEGURO = 20;
    i.VALOR_UNITARIO_PAUTA = 15;
    CalculaDevolucao(i, Nota("SOAP"), TodasChaves, {});
    EXPECT_EQ(i.MODALIDADE_ICMS, 3);
    EXPECT_NEAR(i.BASE_CALCULO_IPI, 4508.75, 1e-6);
    EXPECT_NEAR(i.BASE_REDUCAO, 450.875, 1e-6);
    EXPECT_NEAR(i.BASE_CALCULO_ICMS, 4057.875, 1e-6);
    EXPECT_NEAR(i.VALOR_ICMS_NFE, 486.945, 1e-6);
    EXPECT_NEAR(i.VALOR_PIS_NFE, 0, 1e-6) << "without the CFOP's rules PIS and COFINS stay as they were";

    // Any other branch takes the reduced, discounted price plus insurance.
    i = Acem();
    i.REDUCAO_BASE_ICMS = 10;
    i.DESCONTO_PROMOCIONAL = 5;
    i.VALOR_SEGURO = 20;
    CalculaDevolucao(i, Nota("OUTR"), TodasChaves, {});
    EXPECT_NEAR(i.BASE_CALCULO_ICMS, 4059.875, 1e-6);
    EXPECT_NEAR(i.VALOR_ICMS_NFE, 4059.875 * 0.12, 1e-6);
    EXPECT_EQ(i.MODALIDADE_ICMS, 0);
    EXPECT_EQ(i.BASE_REDUCAO, 0);
}

TEST(ItemDevolucao, SuframaKeepsTheIpiAndAPublicBodysBaseLosesTheIcmsRate)
{
    ItemDevolucao i = Acem();
    i.VENDA_ORGAO_PUBLICO = 1;
    i.ALIQUOTA_IPI_NFE = 5;
    i.BASE_CALCULO_IPI = 1000;
    i.VALOR_IPI_NFE = 50;
    NotaDevolucao n = Nota("OUTR");
    n.suframa = QStringLiteral("200400401");
    n.validadeSuframa = QDate(2026, 12, 31);
    CalculaDevolucao(i, n, TodasChaves, {});
    EXPECT_NEAR(i.BASE_CALCULO_ICMS, 4158, 1e-6);
    EXPECT_EQ(i.ALIQUOTA_ICMS_NFE, 0);
    EXPECT_EQ(i.VALOR_ICMS_NFE, 0);
    EXPECT_EQ(i.VALOR_IPI_NFE, 50);
    EXPECT_EQ(i.BASE_CALCULO_IPI, 1000);
    // An expired registration zeroes the untaxed IPI.
    i = Acem();
    i.ALIQUOTA_IPI_NFE = 5;
    i.VALOR_IPI_NFE = 50;
    n.validadeSuframa = QDate(2026, 11, 30);
    CalculaDevolucao(i, n, TodasChaves, {});
    EXPECT_EQ(i.VALOR_IPI_NFE + i.ALIQUOTA_IPI_NFE, 0);
    EXPECT_NEAR(i.BASE_CALCULO_IPI, 4725, 1e-6);
}

TEST(ItemDevolucao, TheSubstitutionTaxAddsFreightAndMargin)
{
    ItemDevolucao i = Acem();
    i.SUBSTITUICAO_TRIBUTARIA = 1;
    i.ALIQUOTA_ICMS_ST = 18;
    i.MARGEM_LUCRO = 30;
    i.VALOR_FRETE = 100;
    CalculaDevolucao(i, Nota("OUTR"), ChavesIcmsStIpi, {true, true});
    EXPECT_NEAR(i.BASE_CALCULO_ICMS_ST, 6272.5, 1e-6);
    EXPECT_NEAR(i.VALOR_ICMS_ST, 562.05, 1e-9);
    EXPECT_EQ(i.VALOR_PIS_NFE, 0) << "the PIS switch was off";
}

TEST(ItemDevolucao, TheTotalIsByWeightForMeatPackersOnlyAndRoundsHalvesToEven)
{
    EXPECT_NEAR(TotalDevolucao(QStringLiteral("FRIG"), QStringLiteral("KG"), 10, 250, 18.9), 4725, 1e-6);
    EXPECT_NEAR(TotalDevolucao(QStringLiteral("FRIG"), QStringLiteral("KG"), 10, 0, 18.9), 189, 1e-6);
    EXPECT_NEAR(TotalDevolucao(QStringLiteral("OUTR"), QStringLiteral("KG"), 10, 250, 18.9), 189, 1e-6);
    EXPECT_NEAR(TotalDevolucao(QStringLiteral("OUTR"), QStringLiteral("UN"), 1, 0, 0.125), 0.12, 1e-6);
    EXPECT_NEAR(TotalDevolucao(QStringLiteral("OUTR"), QStringLiteral("UN"), 1, 0, 0.375), 0.38, 1e-6);
    // The computation counts a weightless KG item by quantity too.
    ItemDevolucao i = Acem();
    i.PESO = 0;
    CalculaDevolucao(i, Nota("OUTR"), TodasChaves, {});
    EXPECT_NEAR(i.VALOR_TOTAL, 189, 1e-6);
}

TEST(ItemDevolucao, TheSituationRuleZeroesWhatTheCodesDoNotCarry)
{
    ItemDevolucao i = Acem();
    i.VALOR_TOTAL = 4725;
    i.VALOR_ICMS_NFE = 567;
    i.REDUCAO_BASE_ICMS = 10;
    i.BASE_CALCULO_ICMS_ST = 100;
    i.VALOR_ICMS_ST = 10;
    i.ALIQUOTA_IPI_NFE = 5;
    taxes::EstadoTela tela;
    RegraCstDevolucao(i, {2, 0, 0, 0, 1, 3}, tela);
    EXPECT_EQ(i.ALIQUOTA_ICMS_NFE + i.REDUCAO_BASE_ICMS + i.VALOR_ICMS_NFE, 0);
    EXPECT_EQ(i.BASE_CALCULO_ICMS_ST + i.VALOR_ICMS_ST, 0);
    EXPECT_FALSE(tela.Campo(Controle::ValorIcmsSt).habilitado);
    EXPECT_NEAR(i.VALOR_IPI_NFE, 236.25, 1e-6);
    EXPECT_NEAR(i.BASE_CALCULO_PIS, 4725, 1e-6);
    EXPECT_NEAR(i.VALOR_COFINS_NFE, 359.1, 1e-6);
    RegraCstDevolucao(i, {1, 1, 1, 0, 2, 2}, tela);
    EXPECT_TRUE(tela.Campo(Controle::ReducaoIcms).habilitado);
    EXPECT_TRUE(tela.Campo(Controle::ValorIcmsSt).habilitado);
    EXPECT_EQ(i.SUBSTITUICAO_TRIBUTARIA, 1);
    EXPECT_EQ(i.VALOR_IPI_NFE + i.ALIQUOTA_PERCENTUAL_PIS + i.VALOR_COFINS_NFE, 0);
}

} // namespace
} // namespace torka::purchasing::special_items
