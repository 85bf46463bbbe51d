// The release boxes: the table of what each unlocks, the automatic release when
// a feeding field changes, and what clicking a box recomputes.
#include "purchasing/invoices/taxes/Liberacoes.h"

#include "TributosFixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace torka::purchasing::taxes;
using namespace torka::purchasing::taxes::teste;

namespace {

EntradaTributos TudoLiberado()
{
    EntradaTributos e = ItemComum();
    e.item.liberado.fill(1);
    e.item.BASE_CALCULO_ICMS = R(900);
    e.item.VALOR_ICMS_NFE = R(1);
    e.item.BASE_CALCULO_IPI = R(1000);
    e.item.VALOR_IPI_NFE = R(2);
    e.item.BASE_CALCULO_PIS = e.item.BASE_CALCULO_COFINS = R(1000);
    e.item.VALOR_PIS_NFE = R(3);
    e.item.VALOR_COFINS_NFE = R(4);
    e.item.BASE_CALCULO_ISS = R(1000);
    e.item.VALOR_ISS = R(5);
    return e;
}

TEST(Liberacoes, TheTableNamesEveryBoxsColumnInOrder)
{
    const auto tabela = Liberacoes();
    ASSERT_EQ(tabela.size(), static_cast<size_t>(QuantidadeLiberacoes));
    std::set<std::string> colunas;
    for (size_t i = 0; i < tabela.size(); ++i) {
        EXPECT_EQ(static_cast<size_t>(tabela[i].liberacao), i);
        EXPECT_EQ(static_cast<size_t>(tabela[i].caixa), i);
        colunas.insert(tabela[i].coluna);
    }
    EXPECT_EQ(colunas.size(), tabela.size());
    EXPECT_STREQ(Descricao(Liberacao::BaseIcms).coluna, "TRIBUTACAO_ALTERADA_MANUAL");
    EXPECT_STREQ(Descricao(Liberacao::BaseDifAliquota).dica, "Alterar o valor da base de cálculo diferencial aliquota");
}

TEST(Liberacoes, AChangedFieldReleasesTheValuesItFeedsAndRecomputesThem)
{
    using L = Liberacao;
    const struct {
        CampoEditado campo;
        std::set<L> soltas;
    } casos[] = {
        {CampoEditado::AliquotaIcms, {L::ValorIcms}},
        {CampoEditado::ReducaoIcms, {L::ValorIcms}},
        {CampoEditado::QuantidadeCaixa, {L::BaseIcms, L::ValorIcms, L::ValorIpi, L::ValorCofins, L::ValorPis, L::ValorIss}},
        {CampoEditado::CodigoIpi, {L::ValorIpi}},
        {CampoEditado::AliquotaIpi, {L::ValorIpi}},
        {CampoEditado::BaseIpi, {L::ValorIpi}},
        {CampoEditado::CodigoPisCofins, {L::ValorPis, L::ValorCofins}},
        {CampoEditado::BasePis, {L::ValorPis, L::ValorCofins}},
        {CampoEditado::AliquotaPis, {L::ValorPis}},
        {CampoEditado::AliquotaCofins, {L::ValorCofins}},
        {CampoEditado::BaseIss, {L::ValorIss}},
        {CampoEditado::AliquotaIss, {L::ValorIss}},
        {CampoEditado::AliquotaDesoneracao, {L::ValorDesoneracao}},
    };
    for (const auto& caso : casos) {
        const EntradaTributos e = TudoLiberado();
        const ResultadoTributos r = SaidaCampo(e, caso.campo, true);
        ASSERT_FALSE(r.recusa);
        for (int i = 0; i < QuantidadeLiberacoes; ++i) {
            const auto l = static_cast<L>(i);
            EXPECT_EQ(r.item.Liberado(l), !caso.soltas.count(l)) << int(caso.campo) << " box " << i;
        }
        // Each released value is recomputed; a value still released keeps its figure.
        EXPECT_EQ(r.item.VALOR_ICMS_NFE, caso.soltas.count(L::ValorIcms) ? Percentual(r.item.BASE_CALCULO_ICMS, 12) : R(1));
        EXPECT_EQ(r.item.VALOR_IPI_NFE, R(caso.soltas.count(L::ValorIpi) ? 100 : 2)) << int(caso.campo);
        EXPECT_EQ(r.item.VALOR_ISS, R(caso.soltas.count(L::ValorIss) ? 50 : 5)) << int(caso.campo);
        const bool pisRecalculado = caso.soltas.count(L::ValorPis) && caso.campo != CampoEditado::CodigoPisCofins;
        EXPECT_EQ(r.item.VALOR_PIS_NFE, R(pisRecalculado ? 16.5 : 3)) << int(caso.campo);
        // Only the quantity recomputes a released base.
        EXPECT_EQ(r.item.BASE_CALCULO_ICMS, R(caso.campo == CampoEditado::QuantidadeCaixa ? 1000 : 900));
        for (L l : caso.soltas)
            EXPECT_EQ(r.tela.Campo(Descricao(l).campo).cor, Cor::Apagado);
    }
}

TEST(Liberacoes, AnUnchangedFieldReleasesNothingButStillRecomputesFreeValues)
{
    EntradaTributos e = TudoLiberado();
    e.item.Libera(Liberacao::ValorIcms, false);
    ResultadoTributos r = SaidaCampo(e, CampoEditado::AliquotaIcms, false);
    EXPECT_TRUE(r.item.Liberado(Liberacao::ValorIpi));
    EXPECT_EQ(r.item.VALOR_ICMS_NFE, R(108));
    // The quantity of boxes recomputes only when it changed from a quantity above 0.
    e = TudoLiberado();
    r = SaidaCampo(e, CampoEditado::QuantidadeCaixa, false);
    EXPECT_EQ(r.item.VALOR_IPI_NFE, R(2));
    EXPECT_TRUE(r.item.Liberado(Liberacao::BaseIcms));
}

TEST(Liberacoes, PisCofinsExitsRefreshTheCreditBoxesAndAnEmptyIpiCodeStops)
{
    for (CampoEditado campo : {CampoEditado::BasePis, CampoEditado::AliquotaPis, CampoEditado::AliquotaCofins}) {
        EntradaTributos e = ItemComum();
        e.situacoes.pisCofins.INCIDE_CUSTO_MEDIO = 0;
        e.item.CREDITA_PIS = e.item.CREDITA_COFINS = 1;
        ResultadoTributos r = SaidaCampo(e, campo, true);
        EXPECT_EQ(r.item.CREDITA_PIS, 0) << int(campo);
        EXPECT_EQ(r.item.CREDITA_COFINS, 0) << int(campo);
        EXPECT_FALSE(r.tela.CaixaDe(Caixa::CreditaCofins).habilitada);
        // A code without a row leaves the boxes alone.
        e.situacoes.pisCofins.cadastrada = false;
        r = SaidaCampo(e, campo, true);
        EXPECT_EQ(r.item.CREDITA_PIS, 1) << int(campo);
    }
    // The quantity of boxes sets them, still enabled, only after a new PIS/COFINS code.
    for (bool codigoMudou : {false, true}) {
        EntradaTributos e = ItemComum();
        e.item.CREDITA_PIS = e.item.CREDITA_COFINS = 0;
        const ResultadoTributos r = SaidaCampo(e, CampoEditado::QuantidadeCaixa, false, codigoMudou);
        EXPECT_EQ(r.item.CREDITA_PIS, codigoMudou ? 1 : 0);
        EXPECT_EQ(r.item.CREDITA_COFINS, codigoMudou ? 1 : 0);
        EXPECT_TRUE(r.tela.CaixaDe(Caixa::CreditaPis).habilitada);
    }
    EntradaTributos e = TudoLiberado();
    e.item.SITUACAO_TRIBUTARIA_IPI.clear();
    const ResultadoTributos r = SaidaCampo(e, CampoEditado::CodigoIpi, true);
    EXPECT_FALSE(r.item.Liberado(Liberacao::ValorIpi));
    EXPECT_EQ(r.item.BASE_CALCULO_IPI, R(1000));
    EXPECT_EQ(r.item.VALOR_IPI_NFE, R(2));
}

TEST(Liberacoes, ClickingTheIcmsBoxesRecomputesWhatTheyRelease)
{
    // Typed ICMS value, then the user clears the box: recomputed from base and rate.
    EntradaTributos e = ItemComum();
    e.item.BASE_CALCULO_ICMS = R(1000);
    e.item.VALOR_ICMS_NFE = R(99);
    e.item.Libera(Liberacao::ValorIcms, true);
    ResultadoTributos r = ClicaLiberacao(e, Liberacao::ValorIcms, false, true);
    EXPECT_EQ(r.item.VALOR_ICMS_NFE, R(120));
    EXPECT_EQ(r.tela.Campo(Controle::ValorIcms).cor, Cor::Apagado);
    // Checked by the user: unlocked, nothing recomputed.
    e.item.Libera(Liberacao::ValorIcms, false);
    r = ClicaLiberacao(e, Liberacao::ValorIcms, true, true);
    EXPECT_EQ(r.item.VALOR_ICMS_NFE, R(99));
    EXPECT_EQ(r.tela.Campo(Controle::ValorIcms).cor, Cor::Destaque);
    EXPECT_FALSE(r.tela.Campo(Controle::ValorIcms).somenteLeitura);

    // Checking the base box clears the value box and recomputes the value only.
    e = ItemComum();
    e.item.BASE_CALCULO_ICMS = R(900);
    e.item.BASE_CALCULO_PIS = R(5);
    e.item.VALOR_ICMS_NFE = R(1);
    e.item.Libera(Liberacao::ValorIcms, true);
    r = ClicaLiberacao(e, Liberacao::BaseIcms, true, true);
    EXPECT_FALSE(r.item.Liberado(Liberacao::ValorIcms));
    EXPECT_EQ(r.item.BASE_CALCULO_ICMS, R(900));
    EXPECT_EQ(r.item.VALOR_ICMS_NFE, R(108));
    EXPECT_EQ(r.item.BASE_CALCULO_PIS, R(5));
    // Unchecking it recomputes base, value and the PIS/COFINS bases and values.
    e.item.Libera(Liberacao::BaseIcms, true);
    e.item.Libera(Liberacao::ValorIcms, false);
    r = ClicaLiberacao(e, Liberacao::BaseIcms, false, true);
    EXPECT_EQ(r.item.BASE_CALCULO_ICMS, R(1000));
    EXPECT_EQ(r.item.VALOR_ICMS_NFE, R(120));
    EXPECT_EQ(r.item.BASE_CALCULO_PIS, R(1000));
    EXPECT_EQ(r.item.VALOR_COFINS_NFE, R(76));
}

TEST(Liberacoes, BoxesThatCannotOpenForTheItemStayClosed)
{
    // ISS without base or rate.
    EntradaTributos e = ItemComum();
    e.item.BASE_CALCULO_ISS = R(0);
    e.item.ALIQUOTA_ISS = 5;
    ResultadoTributos r = ClicaLiberacao(e, Liberacao::ValorIss, true, true);
    EXPECT_FALSE(r.item.Liberado(Liberacao::ValorIss));
    EXPECT_TRUE(r.tela.Campo(Controle::ValorIss).somenteLeitura);
    e.item.BASE_CALCULO_ISS = R(100);
    r = ClicaLiberacao(e, Liberacao::ValorIss, true, true);
    EXPECT_TRUE(r.item.Liberado(Liberacao::ValorIss));
    EXPECT_EQ(r.tela.Campo(Controle::ValorIss).cor, Cor::Destaque);

    // An empty IPI code.
    e = ItemComum();
    e.item.SITUACAO_TRIBUTARIA_IPI.clear();
    r = ClicaLiberacao(e, Liberacao::ValorIpi, true, true);
    EXPECT_FALSE(r.item.Liberado(Liberacao::ValorIpi));
    EXPECT_TRUE(r.tela.Campo(Controle::ValorIpi).somenteLeitura);

    // An empty PIS/COFINS code clears both boxes.
    e = ItemComum();
    e.item.SITUACAO_TRIBUTARIA_PIS.clear();
    e.item.Libera(Liberacao::ValorCofins, true);
    r = ClicaLiberacao(e, Liberacao::ValorPis, true, true);
    EXPECT_FALSE(r.item.Liberado(Liberacao::ValorPis));
    EXPECT_FALSE(r.item.Liberado(Liberacao::ValorCofins));

    // An untaxed ICMS code outside transfers: the value box closes.
    e = ItemComum();
    e.situacoes.icms = IcmsDeTipo(2);
    r = ClicaLiberacao(e, Liberacao::ValorIcms, true, true);
    EXPECT_FALSE(r.item.Liberado(Liberacao::ValorIcms));
    EXPECT_FALSE(r.tela.CaixaDe(Caixa::LiberaValorIcms).habilitada);
}

TEST(Liberacoes, OpeningAnItemWithStoredBoxesUnlocksTheirEditsWithoutRecomputing)
{
    EntradaTributos e = ItemComum();
    e.item.BASE_CALCULO_ICMS = R(1000);
    e.item.VALOR_ICMS_NFE = R(77);
    e.item.VALOR_PIS_NFE = R(8);
    e.item.VALOR_DESONERACAO = R(9);
    for (Liberacao l : {Liberacao::BaseIcms, Liberacao::ValorIcms, Liberacao::ValorPis, Liberacao::ValorDesoneracao})
        e.item.Libera(l, true);
    for (Liberacao l : {Liberacao::BaseIcms, Liberacao::ValorIcms, Liberacao::ValorIpi, Liberacao::ValorPis,
                        Liberacao::ValorCofins, Liberacao::ValorIss, Liberacao::ValorDesoneracao}) {
        const ResultadoTributos r = ClicaLiberacao(e, l, e.item.Liberado(l), false);
        EXPECT_EQ(r.item.VALOR_ICMS_NFE, R(77));
        EXPECT_EQ(r.item.VALOR_PIS_NFE, R(8));
        EXPECT_EQ(r.item.VALOR_DESONERACAO, R(9));
        EXPECT_EQ(r.tela.Campo(Descricao(l).campo).cor, e.item.Liberado(l) ? Cor::Destaque : Cor::Apagado)
            << static_cast<int>(l);
    }
    // Out of edit nothing happens at all.
    e.editor.emEdicao = false;
    EXPECT_FALSE(ClicaLiberacao(e, Liberacao::ValorIcms, false, true).tela.Campo(Controle::ValorIcms).tocado);
}

} // namespace
