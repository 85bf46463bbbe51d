// The recalculation of an item's taxes: the header shares, the ICMS base and
// value by the code's attributes, IPI, the ST groups, PIS/COFINS and ISS, and the
// flags that allow each recomputation.
#include "purchasing/invoices/taxes/VerificaSituacao.h"

#include "TributosFixture.h"

#include <gtest/gtest.h>

using namespace torka::purchasing::taxes;
using namespace torka::purchasing::taxes::teste;

namespace {

Atualizacoes Tudo()
{
    Atualizacoes a;
    a.base = a.valorImposto = a.baseIpi = a.valorIpi = a.basePisCofins = true;
    a.baseIss = a.valorPis = a.valorCofins = a.valorIss = true;
    return a;
}

TEST(VerificaSituacao, HeaderAmountsAreSharedByMerchandiseAndFreightOverProductsAlone)
{
    CabecalhoNota cab;
    cab.TOTAL_PRODUTOS = R(800);
    cab.VALOR_SERVICO = R(200);
    cab.FRETE = R(100);
    cab.DESPESAS_ACESSORIAS = R(100);
    cab.DESCONTOS = R(50);
    Rateio r;
    ASSERT_FALSE(RateiaCabecalho(cab, R(400), r));
    EXPECT_EQ(r.despesas, R(40 + 50));  // expenses over 1,000; freight over 800
    EXPECT_EQ(r.desconto, R(20));

    // The adjusted value A = VM + E - D feeds the IPI, PIS/COFINS and ISS bases.
    EntradaTributos e = ItemComum();
    e.cabecalho = cab;
    e.item.VALOR_MERCADORIA = e.item.VALOR_TOTAL = R(400);
    const ResultadoTributos res = VerificaSituacao(e, Tudo());
    ASSERT_FALSE(res.recusa);
    for (Currency base : {res.item.BASE_CALCULO_IPI, res.item.BASE_CALCULO_PIS, res.item.BASE_CALCULO_COFINS,
                          res.item.BASE_CALCULO_ISS, res.item.BASE_CALCULO_ICMS})
        EXPECT_EQ(base, R(470));
    EXPECT_EQ(res.item.VALOR_ISS, R(23.5));
}

TEST(VerificaSituacao, AnAmountToSpreadOverAZeroTotalIsRefusedNamingTheTotal)
{
    const struct {
        double produtos, servicos, descontos, despesas, frete;
        const char* campo;
    } casos[] = {
        {0, 0, 10, 0, 0, "TOTAL_PRODUTOS + VALOR_SERVICO"},
        {0, 0, 0, 10, 0, "TOTAL_PRODUTOS + VALOR_SERVICO"},
        {0, 100, 0, 0, 10, "TOTAL_PRODUTOS"},  // freight ignores the services
    };
    for (const auto& caso : casos) {
        EntradaTributos e = ItemComum();
        e.cabecalho.TOTAL_PRODUTOS = R(caso.produtos);
        e.cabecalho.VALOR_SERVICO = R(caso.servicos);
        e.cabecalho.DESCONTOS = R(caso.descontos);
        e.cabecalho.DESPESAS_ACESSORIAS = R(caso.despesas);
        e.cabecalho.FRETE = R(caso.frete);
        e.item.BASE_CALCULO_ICMS = R(777);
        const ResultadoTributos res = VerificaSituacao(e, Tudo());
        ASSERT_TRUE(res.recusa) << caso.campo;
        EXPECT_STREQ(res.recusa.campo, caso.campo);
        EXPECT_TRUE(MensagemRecusa(res.recusa).contains(QString::fromUtf8(caso.campo)));
        EXPECT_EQ(res.item.BASE_CALCULO_ICMS, R(777));  // the item comes back as it was
    }
    // Nothing to spread: a zero total is no obstacle.
    EntradaTributos e = ItemComum();
    e.cabecalho.TOTAL_PRODUTOS = R(0);
    EXPECT_FALSE(VerificaSituacao(e, Tudo()).recusa);
}

TEST(VerificaSituacao, TheReductionIsTakenOnTheTotalAndTheBaseOnTheMerchandise)
{
    EntradaTributos e = ItemComum();
    e.item.REDUCAO_ICMS = 10;
    e.item.VALOR_TOTAL = R(1100);
    ResultadoTributos res = VerificaSituacao(e, Tudo());
    EXPECT_EQ(res.item.BASE_CALCULO_ICMS, R(890));
    EXPECT_EQ(res.item.VALOR_ICMS_NFE, R(106.8));
    EXPECT_TRUE(res.tela.Campo(Controle::ReducaoIcms).habilitado);

    // A code without a reduction type closes the reduction and zeroes it.
    e.situacoes.icms = IcmsTributado(0);
    res = VerificaSituacao(e, Tudo());
    EXPECT_DOUBLE_EQ(res.item.REDUCAO_ICMS, 0);
    EXPECT_EQ(res.item.BASE_CALCULO_ICMS, R(1000));
    EXPECT_FALSE(res.tela.Campo(Controle::ReducaoIcms).habilitado);
}

// The published example of goods for use and consumption: 1.000,00 + freight 20,00 + expenses
// 15,00 - discount 30,00 + IPI 200,00 = base 1.205,00; for resale the IPI stays out: 1.005,00.
TEST(VerificaSituacao, TheIpiEntersTheIcmsBaseOfGoodsForUseOrFixedAssets)
{
    const struct {
        const char* cfop;
        double base;
    } casos[] = {{"1556", 1205}, {"2556", 1205}, {"1551", 1205}, {"2406", 1205}, {"1102", 1005}, {"2102", 1005}};
    for (const auto& caso : casos) {
        EntradaTributos e = ItemComum();
        e.cabecalho.TOTAL_PRODUTOS = R(1000);
        e.cabecalho.FRETE = R(20);
        e.cabecalho.DESPESAS_ACESSORIAS = R(15);
        e.cabecalho.DESCONTOS = R(30);
        e.item.CODIGO_NATUREZA_OPERACAO = caso.cfop;
        e.item.VALOR_MERCADORIA = R(1000);
        e.item.VALOR_IPI = e.item.VALOR_IPI_NFE = R(200);
        e.item.VALOR_TOTAL = R(1200);
        Atualizacoes a;
        a.base = a.valorImposto = true;
        const ResultadoTributos res = VerificaSituacao(e, a);
        ASSERT_FALSE(res.recusa);
        EXPECT_EQ(res.item.BASE_CALCULO_ICMS, R(caso.base)) << caso.cfop;
    }
}

TEST(VerificaSituacao, AListPriceBaseReplacesTheMerchandise)
{
    EntradaTributos e = ItemComum();
    e.item.MODALIDADE_ICMS = 1;
    e.item.VALOR_UNITARIO_PAUTA = R(2.345);
    const ResultadoTributos res = VerificaSituacao(e, Tudo());
    EXPECT_EQ(res.item.BASE_CALCULO_ICMS, R(23.45));
    // Without the modality the list price is ignored.
    e.item.MODALIDADE_ICMS = 0;
    EXPECT_EQ(VerificaSituacao(e, Tudo()).item.BASE_CALCULO_ICMS, R(1000));
}

TEST(VerificaSituacao, TheDeferredShareLeavesTheValueOnlyForCodesThatDefer)
{
    const struct {
        int diferimento;
        double diferido, valor, diferidoFinal;
    } casos[] = {
        {1, 100, 0, 100},
        {1, 33.33, 120 * (1 - 0.3333), 33.33},
        {0, 40, 120, 0},  // a code without deferral closes the edit and zeroes it
    };
    for (const auto& caso : casos) {
        EntradaTributos e = ItemComum();
        e.situacoes.icms = IcmsTributado(1, caso.diferimento);
        e.item.ICMS_DIFERIDO = caso.diferido;
        const ResultadoTributos res = VerificaSituacao(e, Tudo());
        EXPECT_NEAR((res.item.VALOR_ICMS_NFE).toDouble(), caso.valor, 1e-9) << caso.diferido;
        EXPECT_DOUBLE_EQ(res.item.ICMS_DIFERIDO, caso.diferidoFinal);
        EXPECT_EQ(res.tela.Campo(Controle::IcmsDiferido).habilitado, caso.diferimento == 1);
    }
}

TEST(VerificaSituacao, UntaxedCodesZeroTheIcmsExceptCode090OnTransfersAndSpecialRegimes)
{
    const struct {
        const char* codigo;
        int transferencia, regime;
        bool valorImposto;
        double aliquota, valor;
    } casos[] = {
        {"040", 1, 0, true, 0, 0},
        {"090", 0, 0, true, 0, 0},
        {"090", 1, 0, false, 18, 55},     // keeps the typed rate and the value
        {"090", 1, 0, true, 18, 180},     // recomputed from base and rate
        {"090", 0, 1, true, 18, 180},
    };
    for (const auto& caso : casos) {
        EntradaTributos e = ItemComum();
        e.item.CODIGO_SITUACAO_TRIBUTARIA = caso.codigo;
        e.situacoes.icms = IcmsDeTipo(3);
        e.editor.vnotaTransferenciaICMS = caso.transferencia;
        e.editor.V_PossuiRegimeEspecial = caso.regime;
        e.editor.aliquotaDigitada = 18;
        e.item.REDUCAO_ICMS = 5;
        e.item.VALOR_ICMS_NFE = R(55);
        Atualizacoes a;
        a.valorImposto = caso.valorImposto;
        const ResultadoTributos res = VerificaSituacao(e, a);
        EXPECT_DOUBLE_EQ(res.item.ICMS, caso.aliquota) << caso.codigo << caso.transferencia;
        EXPECT_EQ(res.item.VALOR_ICMS_NFE, R(caso.valor)) << caso.codigo << caso.transferencia;
        EXPECT_DOUBLE_EQ(res.item.REDUCAO_ICMS, 0);
        EXPECT_EQ(res.item.BASE_CALCULO_ICMS, R(1000));  // a zero base is always computed
        EXPECT_FALSE(res.tela.Campo(Controle::ReducaoIcms).habilitado);
    }
}

TEST(VerificaSituacao, AnUnknownCodeReadsAsUntaxedEverywhere)
{
    EntradaTributos e = ItemComum();
    e.situacoes = {};
    e.item.VALOR_ICMS_NFE = R(120);
    e.item.VALOR_PIS_NFE = R(16.5);
    e.item.VALOR_IPI = R(50);
    const ResultadoTributos res = VerificaSituacao(e, Tudo());
    EXPECT_DOUBLE_EQ(res.item.ICMS, 0);
    EXPECT_EQ(res.item.VALOR_ICMS_NFE, R(0));
    EXPECT_DOUBLE_EQ(res.item.IPI, 0);
    EXPECT_EQ(res.item.BASE_CALCULO_IPI, R(1050));  // VALOR_IPI + A
    EXPECT_EQ(res.item.VALOR_IPI_NFE, R(0));
    EXPECT_EQ(res.item.VALOR_PIS_NFE, R(16.5));     // PIS/COFINS values not computed
}

TEST(VerificaSituacao, EachValueIsRecomputedOnlyWhenItsFlagAllowsIt)
{
    EntradaTributos e = ItemComum();
    e.item.BASE_CALCULO_ICMS = R(500);
    e.item.VALOR_ICMS_NFE = R(1);
    e.item.BASE_CALCULO_IPI = R(2);
    e.item.VALOR_IPI_NFE = R(3);
    e.item.BASE_CALCULO_PIS = e.item.BASE_CALCULO_COFINS = R(4);
    e.item.VALOR_PIS_NFE = e.item.VALOR_COFINS_NFE = R(5);
    e.item.BASE_CALCULO_ISS = R(6);
    e.item.VALOR_ISS = R(7);
    const ResultadoTributos nada = VerificaSituacao(e, {});
    EXPECT_EQ(nada.item.BASE_CALCULO_ICMS, R(500));
    EXPECT_EQ(nada.item.VALOR_ICMS_NFE, R(1));
    EXPECT_EQ(nada.item.BASE_CALCULO_IPI, R(2));
    EXPECT_EQ(nada.item.VALOR_IPI_NFE, R(3));
    EXPECT_EQ(nada.item.BASE_CALCULO_PIS, R(4));
    EXPECT_EQ(nada.item.VALOR_COFINS_NFE, R(5));
    EXPECT_EQ(nada.item.BASE_CALCULO_ISS, R(6));
    EXPECT_EQ(nada.item.VALOR_ISS, R(7));

    // Values alone: from the bases the item already has.
    Atualizacoes valores;
    valores.valorImposto = valores.valorIpi = valores.valorPis = valores.valorCofins = valores.valorIss = true;
    const ResultadoTributos v = VerificaSituacao(e, valores);
    EXPECT_EQ(v.item.BASE_CALCULO_ICMS, R(500));
    EXPECT_EQ(v.item.VALOR_ICMS_NFE, R(60));
    EXPECT_EQ(v.item.VALOR_IPI_NFE, R(0.2));
    EXPECT_EQ(v.item.VALOR_PIS_NFE, R(0.066));
    EXPECT_EQ(v.item.VALOR_COFINS_NFE, R(0.304));
    EXPECT_EQ(v.item.VALOR_ISS, R(0.3));
}

TEST(VerificaSituacao, PisCofinsValuesFollowTheCodesKind)
{
    for (int tipo : {1, 2, 3, 4, 5}) {
        EntradaTributos e = ItemComum();
        e.situacoes.pisCofins.CODIGO_TIPO_TRIBUTACAO = tipo;
        const ResultadoTributos res = VerificaSituacao(e, Tudo());
        const bool calcula = tipo == 1 || tipo == 3;
        EXPECT_EQ(res.item.VALOR_PIS_NFE, R(calcula ? 16.5 : 0)) << tipo;
        EXPECT_EQ(res.item.VALOR_COFINS_NFE, R(calcula ? 76 : 0)) << tipo;
    }
}

TEST(VerificaSituacao, TheStGroupsFollowTheSubstitutionAttributeAndTheWithheldFormat)
{
    EntradaTributos e = ItemComum();
    e.item.BASE_CALCULO_ICMS_ST = R(1400);
    e.item.ALIQUOTA_ICMS_ST = 18;
    e.item.VALOR_ICMS_ST = R(132);
    e.item.FORMATO_ICMS_ST_RETIDO = 2;
    e.item.BASE_CALCULO_ICMS_ST_RETIDO = R(900);
    e.item.ALIQUOTA_ICMS_ST_RETIDO = 18;

    // Credit use: the withheld group closes and its figures go.
    e.situacoes.icms.SUBSTITUICAO_TRIBUTARIA = 1;
    ResultadoTributos res = VerificaSituacao(e, {});
    EXPECT_TRUE(res.tela.Campo(Controle::GrupoStAproveitamento).habilitado);
    EXPECT_FALSE(res.tela.Campo(Controle::FormatoStRetido).habilitado);
    EXPECT_EQ(res.item.FORMATO_ICMS_ST_RETIDO, 0);
    EXPECT_EQ(res.item.BASE_CALCULO_ICMS_ST_RETIDO, R(0));
    EXPECT_EQ(res.item.BASE_CALCULO_ICMS_ST, R(1400));

    // Withheld earlier, by format.
    e.situacoes.icms.SUBSTITUICAO_TRIBUTARIA = 0;
    const struct {
        int formato;
        double retido, valorSt;
        bool abertos;
    } casos[] = {
        {1, 0, 0, true},      // format 1 without a withheld value zeroes the ST value
        {1, 40, 132, true},
        {2, 0, 132, true},
        {0, 0, 132, false},   // empty: the edits close, their values stay
    };
    for (const auto& caso : casos) {
        e.item.FORMATO_ICMS_ST_RETIDO = caso.formato;
        e.item.VALOR_ICMS_ST_RETIDO = R(caso.retido);
        res = VerificaSituacao(e, {});
        EXPECT_EQ(res.item.VALOR_ICMS_ST, R(caso.valorSt)) << caso.formato;
        EXPECT_EQ(res.item.BASE_CALCULO_ICMS_ST, R(0));
        EXPECT_EQ(res.item.BASE_CALCULO_ICMS_ST_RETIDO, R(900));
        EXPECT_FALSE(res.tela.Campo(Controle::GrupoStAproveitamento).habilitado);
        EXPECT_TRUE(res.tela.Campo(Controle::FormatoStRetido).habilitado);
        for (Controle c : {Controle::BaseIcmsStRetido, Controle::AliquotaIcmsStRetido,
                           Controle::AliquotaRedIcmsStRetido, Controle::ValorIcmsStRetido})
            EXPECT_EQ(res.tela.Campo(c).habilitado, caso.abertos) << caso.formato;
        EXPECT_EQ(res.tela.valorStRetido == VinculoValorSt::ValorIcmsStRetido, caso.abertos);
    }
}

TEST(VerificaSituacao, CreditBoxesShowTheItemsFlagsAndTheInternalRateOpensForFeCfops)
{
    EntradaTributos e = ItemComum();
    e.item.CREDITA_ICMS = 1;
    e.item.CREDITA_PIS = 1;
    e.editor.tipoNaturezaCfop = "FE";
    ResultadoTributos res = VerificaSituacao(e, {});
    EXPECT_TRUE(res.tela.CaixaDe(Caixa::CreditaIcms).marcada);
    EXPECT_FALSE(res.tela.CaixaDe(Caixa::CreditaIpi).marcada);
    EXPECT_TRUE(res.tela.CaixaDe(Caixa::CreditaPis).marcada);
    EXPECT_FALSE(res.tela.CaixaDe(Caixa::CreditaCofins).marcada);
    EXPECT_TRUE(res.tela.Campo(Controle::AliquotaIcmsInterno).habilitado);
    EXPECT_FALSE(res.tela.Campo(Controle::DiferencialAliquota).habilitado);
    EXPECT_EQ(res.tela.Campo(Controle::DiferencialAliquota).cor, Cor::BordaInativa);
    e.editor.tipoNaturezaCfop = "CO";
    res = VerificaSituacao(e, {});
    EXPECT_FALSE(res.tela.Campo(Controle::AliquotaIcmsInterno).habilitado);
    EXPECT_EQ(res.tela.Campo(Controle::AliquotaIcmsInterno).cor, Cor::BordaInativa);
}

} // namespace

namespace {

TEST(VerificaSituacao, IvaExitsRecomputeOnlyOnARealChange)
{
    const struct {
        SaidaIva saida;
        bool mudou, antigoVazio, base, valor;
    } casos[] = {
        {SaidaIva::Rubro, true, false, true, true},
        {SaidaIva::Rubro, false, false, false, false},
        {SaidaIva::Rubro, true, true, false, false},
        {SaidaIva::Base, true, false, false, true},
        {SaidaIva::Base, false, false, false, false},
        {SaidaIva::Aliquota, true, false, true, true},
        {SaidaIva::Aliquota, false, false, false, false},
    };
    for (const auto& caso : casos) {
        const Atualizacoes a = AtualizacoesSaidaIva(caso.saida, caso.mudou, caso.antigoVazio);
        EXPECT_EQ(a.base, caso.base) << int(caso.saida) << caso.mudou << caso.antigoVazio;
        EXPECT_EQ(a.valorImposto, caso.valor) << int(caso.saida) << caso.mudou << caso.antigoVazio;
        EXPECT_FALSE(a.basePisCofins || a.valorIpi || a.valorPis);
    }
}

TEST(VerificaSituacao, TheStValueTakesTheWithheldValueAndTheHighlightedIcmsOpensForUntaxedItems)
{
    for (int formato : {0, 1, 2, 3}) {
        ItemTributos item;
        item.FORMATO_ICMS_ST_RETIDO = formato;
        item.VALOR_ICMS_ST = R(10);
        item.VALOR_ICMS_ST_RETIDO = R(25);
        SaidaValorSt(item);
        EXPECT_EQ(item.VALOR_ICMS_ST, R(formato == 1 || formato == 2 ? 25 : 10)) << formato;
    }
    const struct {
        int tipo;
        const char* codigo;
        int monofasica;
        bool aberto;
    } casos[] = {{1, "000", 0, false}, {2, "040", 0, true}, {2, "061", 1, false}, {2, "061", 0, true}};
    for (const auto& caso : casos) {
        EntradaTributos e = ItemComum();
        e.item.CODIGO_SITUACAO_TRIBUTARIA = caso.codigo;
        e.situacoes.icms.TRIBUTACAO_MONOFASICA = caso.monofasica;
        ResultadoTributos r{e.item, {}, {}};
        Calculo c{r.item, e, r.tela};
        HabilitaIcmsDestacado(c, caso.tipo);
        EXPECT_EQ(r.tela.Campo(Controle::IcmsDestacado).habilitado, caso.aberto) << caso.codigo;
        EXPECT_EQ(r.tela.Campo(Controle::IcmsDestacado).cor, caso.aberto ? Cor::Janela : Cor::Menu);
    }
}

} // namespace
