// The cattle item's `verifica_situacao`: the show leaves the stored taxes as they are; the
// triggers recompute ICMS, IPI and PIS/COFINS from the total; the reprocessing question; an
// untaxed IPI code's base; and a PIS base typed by hand kept by later runs.
#include "purchasing/invoices/special_items/ItemEspecie.h"

#include "purchasing/invoices/taxes/TributosFixture.h"

#include <gtest/gtest.h>

namespace torka::purchasing::special_items {

using torka::purchasing::taxes::teste::R;
namespace {

using taxes::Controle;

ItemEspecie Boi()
{
    ItemEspecie i;
    i.QUANTIDADE = 20;
    i.VALOR_UNITARIO = R(4250);
    i.VALOR_TOTAL = R(85000);
    i.ALIQUOTA_ICMS = 12;
    i.BASE_CALCULO_ICMS = R(80000);  // stored values that differ from what the rule would give
    i.VALOR_ICMS_NFE = R(9600);
    i.ALIQUOTA_IPI_NFE = 2;
    i.BASE_CALCULO_IPI = R(80000);
    i.VALOR_IPI_NFE = R(1600);
    i.BASE_CALCULO_PIS = R(80000);
    i.ALIQUOTA_PERCENTUAL_PIS = 1.65;
    i.ALIQUOTA_PERCENTUAL_COFINS = 7.6;
    i.VALOR_PIS_NFE = R(1320);
    i.VALOR_COFINS_NFE = R(6080);
    return i;
}

const SituacoesEspecie kTributado{1, 0, 0, 1, 1};

void Roda(ItemEspecie& i, const SituacoesEspecie& s, GatilhoEspecie g, bool digitada = false, std::function<bool()> sim = {})
{
    taxes::EstadoTela tela;
    VerificaSituacaoEspecie(i, s, OpcoesDoGatilho(g, digitada), sim, tela);
}

TEST(ItemEspecie, OpeningAnItemShowsItsStoredTaxes)
{
    ItemEspecie i = Boi();
    const ItemEspecie antes = i;
    taxes::EstadoTela tela;
    VerificaSituacaoEspecie(i, {2, 0, 0, 2, 2}, OpcoesDoGatilho(GatilhoEspecie::Mostra, false), {}, tela);
    EXPECT_EQ(i.BASE_CALCULO_ICMS, antes.BASE_CALCULO_ICMS);
    EXPECT_EQ(i.VALOR_ICMS_NFE, antes.VALOR_ICMS_NFE);
    EXPECT_EQ(i.VALOR_IPI_NFE, antes.VALOR_IPI_NFE);
    EXPECT_EQ(i.VALOR_PIS_NFE, antes.VALOR_PIS_NFE);
    // ... while the edits take the codes' states.
    EXPECT_FALSE(tela.Campo(Controle::AliquotaIcms).habilitado);
    EXPECT_FALSE(tela.Campo(Controle::ValorIpi).habilitado);
    EXPECT_FALSE(tela.Campo(Controle::AliquotaPis).habilitado);
}

TEST(ItemEspecie, TriggersRecomputeFromTheTotal)
{
    ItemEspecie i = Boi();
    i.REDUCAO_BASE_ICMS = 10;
    i.ICMS_DIFERIDO = 50;
    Roda(i, {1, 1, 1, 1, 1}, GatilhoEspecie::AliquotaIcms);
    EXPECT_EQ(i.BASE_CALCULO_ICMS, R(76500));
    EXPECT_EQ(i.VALOR_ICMS_NFE, R(76500 * 0.12 * 0.5));
    EXPECT_EQ(i.BASE_CALCULO_IPI, R(85000));
    EXPECT_EQ(i.VALOR_IPI_NFE, R(1700));
    EXPECT_EQ(i.BASE_CALCULO_PIS, R(85000));
    EXPECT_EQ(i.VALOR_PIS_NFE, R(1402.5));
    EXPECT_EQ(i.VALOR_COFINS_NFE, R(6460));
    // A code without reduction zeroes and locks it; without deferral the share goes.
    taxes::EstadoTela tela;
    VerificaSituacaoEspecie(i, kTributado, OpcoesDoGatilho(GatilhoEspecie::IcmsDiferido, false), {}, tela);
    EXPECT_EQ(i.REDUCAO_BASE_ICMS, 0);
    EXPECT_FALSE(tela.Campo(Controle::ReducaoIcms).habilitado);
    EXPECT_EQ(i.VALOR_ICMS_NFE, R(10200));
}

TEST(ItemEspecie, AChangedIcmsCodeAsksBeforeReprocessingAStoredBase)
{
    int perguntas = 0;
    ItemEspecie i = Boi();
    Roda(i, kTributado, GatilhoEspecie::CstIcms, false, [&] { ++perguntas; return false; });
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(i.BASE_CALCULO_ICMS, R(80000)) << "No keeps base and value";
    EXPECT_EQ(i.VALOR_ICMS_NFE, R(9600));
    Roda(i, kTributado, GatilhoEspecie::CstIcms, false, [&] { ++perguntas; return true; });
    EXPECT_EQ(i.VALOR_ICMS_NFE, R(10200));
    i.BASE_CALCULO_ICMS = R(0);
    Roda(i, kTributado, GatilhoEspecie::CstIcms, false, [&] { ++perguntas; return false; });
    EXPECT_EQ(perguntas, 2) << "an item without a base is computed unasked";
    EXPECT_EQ(i.BASE_CALCULO_ICMS, R(85000));

    // An untaxed ICMS code keeps a stored base unless told to update, and zeroes the rest.
    i = Boi();
    Roda(i, {3, 1, 0, 1, 1}, GatilhoEspecie::CstIpi);
    EXPECT_EQ(i.BASE_CALCULO_ICMS, R(80000));
    EXPECT_EQ(i.ALIQUOTA_ICMS, 0);
    EXPECT_EQ(i.REDUCAO_BASE_ICMS, 0);
    EXPECT_EQ(i.VALOR_ICMS_NFE, R(0));
}

TEST(ItemEspecie, AnUntaxedIpiCodeTakesTheTotalPlusTheOldValueAsItsBase)
{
    ItemEspecie i = Boi();
    Roda(i, {1, 0, 0, 3, 1}, GatilhoEspecie::CstIpi);
    EXPECT_EQ(i.BASE_CALCULO_IPI, R(86600));
    EXPECT_EQ(i.VALOR_IPI_NFE, R(0));
    EXPECT_EQ(i.ALIQUOTA_IPI_NFE, 0);
}

TEST(ItemEspecie, APisBaseTypedByHandIsKept)
{
    ItemEspecie i = Boi();
    i.BASE_CALCULO_PIS = R(50000);
    Roda(i, kTributado, GatilhoEspecie::BasePis);
    EXPECT_EQ(i.BASE_CALCULO_PIS, R(50000));
    EXPECT_EQ(i.VALOR_PIS_NFE, R(825));
    EXPECT_EQ(i.VALOR_COFINS_NFE, R(3800));
    // The rate left afterwards computes over it too.
    i.ALIQUOTA_PERCENTUAL_PIS = 2;
    Roda(i, kTributado, GatilhoEspecie::PisCofins, true);
    EXPECT_EQ(i.BASE_CALCULO_PIS, R(50000));
    EXPECT_EQ(i.VALOR_PIS_NFE, R(1000));
    // Without a typed base it follows the total; an untaxed code zeroes rates, values and credit.
    i.CRED_PRESUMIDO_PISCOFINS = 5;
    Roda(i, {1, 0, 0, 1, 2}, GatilhoEspecie::CstPisCofins);
    EXPECT_EQ(i.BASE_CALCULO_PIS, R(85000));
    EXPECT_EQ(i.ALIQUOTA_PERCENTUAL_PIS + i.ALIQUOTA_PERCENTUAL_COFINS + i.CRED_PRESUMIDO_PISCOFINS, 0);
    EXPECT_EQ(i.VALOR_PIS_NFE, R(0));
    EXPECT_EQ(i.VALOR_COFINS_NFE, R(0));
}

} // namespace
} // namespace torka::purchasing::special_items
