// The free-description item's field rules: the total by unit (the same rule as the list's
// statement), the stored total following the edits, the tax values over the total, and the
// three situation rules that zero and lock what a code does not tax.
#include "purchasing/invoices/special_items/ItemDescricao.h"

#include "purchasing/invoices/taxes/TributosFixture.h"

#include <gtest/gtest.h>

namespace torka::purchasing::special_items {

using torka::purchasing::taxes::teste::R;
namespace {

using taxes::Controle;
using taxes::Cor;

TEST(ItemDescricao, TheTotalIsByWeightForKgOnlyAndTheStoredTotalFollows)
{
    struct Caso {
        const char* unidade;
        double esperado;
    };
    for (const Caso& c : {Caso{"KG", 320.0}, Caso{"UN", 80.0}, Caso{"", 80.0}, Caso{"kg", 80.0}}) {
        SCOPED_TRACE(c.unidade);
        ItemDescricao item;
        item.CODIGO_UNIDADE_MEDIDA = QLatin1String(c.unidade);
        item.QUANTIDADE = 25;
        item.PESO = 100;
        item.VALOR_UNITARIO = R(3.2);
        item.VALOR_TOTAL_ITEM = R(1);
        AtualizaTotalDescricao(item);
        EXPECT_EQ(item.VALOR_TOTAL, R(c.esperado));
        EXPECT_EQ(item.VALOR_TOTAL_ITEM, R(c.esperado));
    }
}

TEST(ItemDescricao, TaxValuesAreTheTotalTimesTheirRatesLessTheDeferredShare)
{
    ItemDescricao item;
    item.VALOR_TOTAL = R(5120);
    item.ALIQUOTA_ICMS = 12;
    item.ICMS_DIFERIDO = 25;
    item.ALIQUOTA_IPI = 5;
    item.ALIQUOTA_PERCENTUAL_PIS = 1.65;
    item.ALIQUOTA_PERCENTUAL_COFINS = 7.6;
    for (auto i : {ImpostoDescricao::Icms, ImpostoDescricao::Ipi, ImpostoDescricao::Pis, ImpostoDescricao::Cofins})
        CalculaImpostoDescricao(item, i);
    EXPECT_EQ(item.VALOR_ICMS_NFE, R(460.8));
    EXPECT_EQ(item.VALOR_IPI, R(256));
    EXPECT_EQ(item.VALOR_PIS_NFE, R(84.48));
    EXPECT_EQ(item.VALOR_COFINS_NFE, R(389.12));
}

TEST(ItemDescricao, SituationRulesZeroAndLockWhatTheCodeDoesNotTax)
{
    ItemDescricao item;
    item.ALIQUOTA_ICMS = 12;
    item.VALOR_ICMS_NFE = R(100);
    item.ICMS_DIFERIDO = 30;
    taxes::EstadoTela tela;
    // A taxed code that defers: everything open, the share kept.
    RegraIcmsDescricao(item, 1, 1, tela);
    EXPECT_TRUE(tela.Campo(Controle::IcmsDiferido).habilitado);
    EXPECT_TRUE(tela.Campo(Controle::AliquotaIcms).habilitado);
    EXPECT_EQ(item.ICMS_DIFERIDO, 30);
    // Taxed without deferral: the share goes.
    RegraIcmsDescricao(item, 1, 0, tela);
    EXPECT_FALSE(tela.Campo(Controle::IcmsDiferido).habilitado);
    EXPECT_EQ(tela.Campo(Controle::IcmsDiferido).cor, Cor::Menu);
    EXPECT_EQ(item.ICMS_DIFERIDO, 0);
    EXPECT_EQ(item.ALIQUOTA_ICMS, 12);
    // Not taxed: rate, value and share zero and grey, even on a deferring code.
    item.ICMS_DIFERIDO = 30;
    RegraIcmsDescricao(item, 2, 1, tela);
    EXPECT_EQ(item.ALIQUOTA_ICMS, 0);
    EXPECT_EQ(item.VALOR_ICMS_NFE, R(0));
    EXPECT_EQ(item.ICMS_DIFERIDO, 0);
    for (Controle c : {Controle::AliquotaIcms, Controle::ValorIcms, Controle::IcmsDiferido}) {
        EXPECT_FALSE(tela.Campo(c).habilitado);
        EXPECT_EQ(tela.Campo(c).cor, Cor::BordaInativa);
    }

    item.ALIQUOTA_IPI = 5;
    item.VALOR_IPI = R(10);
    RegraIpiDescricao(item, 1, tela);
    EXPECT_EQ(item.VALOR_IPI, R(10));
    RegraIpiDescricao(item, 3, tela);
    EXPECT_EQ(item.ALIQUOTA_IPI, 0);
    EXPECT_EQ(item.VALOR_IPI, R(0));
    EXPECT_FALSE(tela.Campo(Controle::ValorIpi).habilitado);

    item.ALIQUOTA_PERCENTUAL_PIS = 1.65;
    item.VALOR_COFINS_NFE = R(7);
    item.CRED_PRESUMIDO_PISCOFINS = 3;
    RegraPisCofinsDescricao(item, 0, tela);  // an empty code opens the fields
    EXPECT_TRUE(tela.Campo(Controle::AliquotaPis).habilitado);
    EXPECT_EQ(item.VALOR_COFINS_NFE, R(7));
    RegraPisCofinsDescricao(item, 2, tela);
    EXPECT_EQ(item.ALIQUOTA_PERCENTUAL_PIS, 0);
    EXPECT_EQ(item.VALOR_COFINS_NFE, R(0));
    EXPECT_EQ(item.CRED_PRESUMIDO_PISCOFINS, 0);
    EXPECT_FALSE(tela.Campo(Controle::ValorCofins).habilitado);
}

TEST(ItemDescricao, TheDeferredShareStaysWithinZeroAndAHundred)
{
    EXPECT_EQ(ChecaIcmsDiferido(0), nullptr);
    EXPECT_EQ(ChecaIcmsDiferido(100), nullptr);
    EXPECT_STREQ(ChecaIcmsDiferido(100.01), "Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!");
    EXPECT_STREQ(ChecaIcmsDiferido(-1), "Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!");
}

} // namespace
} // namespace torka::purchasing::special_items
