// The rate differential of the ICMS tab and the DIFAL tab: single and double base,
// the destination's share, the poverty fund, the reduction, and the refusals.
#include "purchasing/invoices/taxes/Difal.h"

#include "purchasing/invoices/taxes/FormaCalculoDifal.h"
#include "purchasing/invoices/taxes/Liberacoes.h"
#include "TributosFixture.h"

#include <gtest/gtest.h>

using namespace torka::purchasing::taxes;
using namespace torka::purchasing::taxes::teste;

namespace {

EntradaTributos ItemDifal(const char* forma, double part, double pob, double red = 0)
{
    EntradaTributos e = ItemComum();
    e.item.CODIGO_NATUREZA_OPERACAO = "2556";
    e.item.BASE_CALCULO_ICMS = R(1000);
    e.item.DIFAL_ALIQUOTA_INTERESTADUAL = 12;
    e.item.DIFAL_ALIQUOTA_ICMS_DESTINO = 18;
    e.item.DIFAL_PERCENTUAL_PARTILHA = part;
    e.item.DIFAL_PERCENTUAL_POBREZA = pob;
    e.item.DIFAL_ALIQUOTA_REDUCAO_DESTINO = red;
    e.editor.formaCalculoDifal = forma;
    return e;
}

TEST(Difal, SingleAndDoubleBaseSplitTheDifferentialAndTheFund)
{
    const struct {
        const char* nome;
        const char* forma;
        double part, pob, red;
        double base, destino, inicio, pobreza;
    } casos[] = {
        // Single base: the package's 60.00 on 1,000.00; the fund on the destination base.
        {"unica", "U", 100, 2, 0, 1000, 60, 0, 20},
        {"unica_partilha", "U", 60, 0, 0, 1000, 36, 24, 0},
        // Reduced single base: 18 % of 900.00 less the origin's 120.00.
        {"unica_reducao", "U", 100, 0, 10, 1000, 42, 0, 0},
        // Double base with the fund: (1,000 - 120) / (1 - 0.20) = 1,100.00; 220 - 120 = 100.
        {"dupla_pobreza", "D", 100, 2, 0, 1100, 80, 0, 20},
        // Double base without fund or reduction: the package's base and value, 60 % to the destination.
        {"dupla_partilha", "D", 60, 0, 0, 1073.17, 43.90, 29.27, 0},
        // Reduction: b = 880 - 10 % = 792; 792 / 0.82 = 965.85; 173.85 - 120 = 53.85.
        {"dupla_reducao", "D", 100, 0, 10, 965.85, 53.85, 0, 0},
    };
    for (const auto& caso : casos) {
        const ResultadoTributos r = CalculaDifal(ItemDifal(caso.forma, caso.part, caso.pob, caso.red));
        ASSERT_FALSE(r.recusa) << caso.nome;
        EXPECT_EQ(r.item.DIFAL_BASE_ICMS_DESTINO, R(caso.base)) << caso.nome;
        EXPECT_EQ(r.item.DIFAL_VALOR_ICMS_DESTINO, R(caso.destino)) << caso.nome;
        EXPECT_EQ(r.item.DIFAL_VALOR_ICMS_INICIO, R(caso.inicio)) << caso.nome;
        EXPECT_EQ(r.item.DIFAL_VALOR_COMBATE_POBREZA, R(caso.pobreza)) << caso.nome;
        EXPECT_EQ(r.item.FORMA_CALCULO_DIFAL, caso.forma);
    }
}

// Public worked example of the double base ("por dentro") from the state revenue
// office of Mato Grosso's forum (sefaz.mt.gov.br/forum, "DIFAL não contribuinte MT
// para MG"): 17,547.79 at 12 % interstate, 18 % internal: base 21,399.74 x 6 % by the
// full-value road, 1,283.99 either way. The package's double base takes the origin's
// ICMS out first and lands on the same differential.
TEST(Difal, TheDoubleBasePackageMatchesAPublishedExample)
{
    Currency base;
    ASSERT_FALSE(CalculaBaseDifAliquota("D", R(17547.79), 6, 12, 18, 0, R(0), base));
    EXPECT_EQ(base, R(18831.78));
    EXPECT_EQ(CalculaValorDifAliquota("D", R(17547.79), base, 6, 18, 12), R(1283.99));

    // The same through the DIFAL tab: all of it goes to the destination.
    EntradaTributos e = ItemDifal("D", 100, 0);
    e.item.BASE_CALCULO_ICMS = e.item.VALOR_MERCADORIA = R(17547.79);
    const ResultadoTributos r = CalculaDifal(e);
    EXPECT_EQ(r.item.DIFAL_VALOR_ICMS_DESTINO, R(1283.99));
    EXPECT_EQ(r.item.DIFAL_VALOR_ICMS_INICIO, R(0));

    // The origin's ICMS with fractions of a cent leaves the value rounded, as the note carries it:
    // 11.363,64 at 12 % into 17 %: ICMS 1.363,64, base 10.000,00 / 0,83 = 12.048,19, DIFAL 684,55.
    ASSERT_FALSE(CalculaBaseDifAliquota("D", R(11363.64), 5, 12, 17, 0, R(0), base));
    EXPECT_EQ(base, R(12048.19));
    EXPECT_EQ(CalculaValorDifAliquota("D", R(11363.64), base, 5, 17, 12), R(684.55));

    // A typed base is taken as it is; the single base is the differential on the value.
    ASSERT_FALSE(CalculaBaseDifAliquota("D", R(1000), 6, 12, 18, 1, R(1234.5), base));
    EXPECT_EQ(base, R(1234.5));
    ASSERT_FALSE(CalculaBaseDifAliquota("U", R(1000), 6, 12, 18, 0, R(0), base));
    EXPECT_EQ(CalculaValorDifAliquota("U", R(1000), base, 6, 18, 12), R(60));
}

// Cases whose cents-even falls on a half cent that the binary figure puts on the wrong side:
// the double arithmetic of the same formulas gave the cent in brackets.
TEST(Difal, HalfCentsGoToTheEvenCentOnTheExactFigure)
{
    const struct {
        const char* nome;
        const char* forma;
        double bicms, inter, dest, part, pob;
        double base, destino, inicio, pobreza;
    } casos[] = {
        // 1.006,00 from 7 % into 18 % with a fund of 2 %: origin 70,42; b = 935,58;
        // 935,58 / 0,80 = 1.169,475, even 1.169,48 [1.169,47]; 233,896 is 233,90, less 70,42
        // gives 163,48, less the fund 20,12: 143,36 [143,35] to the destination.
        {"dupla_fundo", "D", 1006.00, 7, 18, 100, 2, 1169.48, 143.36, 0, 20.12},
        // 1.003,50, same rates: 933,26 / 0,80 = 1.166,575, even 1.166,58 [1.166,57]; 233,316 is
        // 233,32, less 70,24 (70,245 even) gives 163,08, less 20,07: 143,01 [143,00].
        {"dupla_fundo_meio", "D", 1003.50, 7, 18, 100, 2, 1166.58, 143.01, 0, 20.07},
        // Single base 1.014,50 with a reduction-free 7 % into 17 %: the package's 101,45 split
        // 50/50, 50,725 each: 50,72 to each side, the even cent.
        {"unica_partilha", "U", 1014.50, 7, 17, 50, 0, 1014.50, 50.72, 50.72, 0},
    };
    for (const auto& caso : casos) {
        EntradaTributos e = ItemDifal(caso.forma, caso.part, caso.pob);
        e.item.BASE_CALCULO_ICMS = e.item.VALOR_MERCADORIA = R(caso.bicms);
        e.item.DIFAL_ALIQUOTA_INTERESTADUAL = caso.inter;
        e.item.DIFAL_ALIQUOTA_ICMS_DESTINO = caso.dest;
        const ResultadoTributos r = CalculaDifal(e);
        ASSERT_FALSE(r.recusa) << caso.nome;
        EXPECT_EQ(r.item.DIFAL_BASE_ICMS_DESTINO, R(caso.base)) << caso.nome;
        EXPECT_EQ(r.item.DIFAL_VALOR_ICMS_DESTINO, R(caso.destino)) << caso.nome;
        EXPECT_EQ(r.item.DIFAL_VALOR_ICMS_INICIO, R(caso.inicio)) << caso.nome;
        EXPECT_EQ(r.item.DIFAL_VALOR_COMBATE_POBREZA, R(caso.pobreza)) << caso.nome;
    }
}

TEST(Difal, EmptySharesAreDefaultedAndMissingRatesZeroTheValues)
{
    EntradaTributos e = ItemDifal("U", 0, -1);
    ResultadoTributos r = CalculaDifal(e);
    EXPECT_DOUBLE_EQ(r.item.DIFAL_PERCENTUAL_PARTILHA, 100);
    EXPECT_DOUBLE_EQ(r.item.DIFAL_PERCENTUAL_POBREZA, 0);
    EXPECT_EQ(r.item.DIFAL_VALOR_ICMS_DESTINO, R(60));

    e = ItemDifal("U", 100, 2);
    e.item.DIFAL_VALOR_ICMS_DESTINO = e.item.DIFAL_VALOR_ICMS_INICIO = e.item.DIFAL_VALOR_COMBATE_POBREZA = R(9);
    e.item.DIFAL_ALIQUOTA_INTERESTADUAL = 0;
    r = CalculaDifal(e);
    EXPECT_EQ(r.item.DIFAL_VALOR_ICMS_DESTINO, R(0));
    EXPECT_EQ(r.item.DIFAL_VALOR_COMBATE_POBREZA, R(0));
    // No goods value: nothing changes.
    e.item.DIFAL_ALIQUOTA_INTERESTADUAL = 12;
    e.item.VALOR_MERCADORIA = R(0);
    EXPECT_EQ(CalculaDifal(e).item.DIFAL_VALOR_ICMS_DESTINO, R(9));
}

TEST(Difal, ADestinationRateOf100IsRefusedInTheDoubleBase)
{
    for (double pob : {0.0, 2.0}) {
        EntradaTributos e = ItemDifal("D", 100, pob);
        e.item.DIFAL_ALIQUOTA_ICMS_DESTINO = 100;
        e.item.DIFAL_VALOR_ICMS_DESTINO = R(7);
        const ResultadoTributos r = CalculaDifal(e);
        ASSERT_TRUE(r.recusa) << pob;
        EXPECT_STREQ(r.recusa.campo, "DIFAL_ALIQUOTA_ICMS_DESTINO");
        EXPECT_EQ(r.item.DIFAL_VALOR_ICMS_DESTINO, R(7));
        EXPECT_EQ(r.item.FORMA_CALCULO_DIFAL, "D");
    }
    // A rate plus fund reaching 100 falls back to the rate alone: k = 0.96,
    // 880 / 0.04 = 22,000.00; 21,120 - 120 = 21,000; less the fund of 50.00.
    EntradaTributos e = ItemDifal("D", 100, 5);
    e.item.DIFAL_ALIQUOTA_ICMS_DESTINO = 96;
    const ResultadoTributos r = CalculaDifal(e);
    ASSERT_FALSE(r.recusa);
    EXPECT_EQ(r.item.DIFAL_BASE_ICMS_DESTINO, R(22000));
    EXPECT_EQ(r.item.DIFAL_VALOR_COMBATE_POBREZA, R(50));
    EXPECT_EQ(r.item.DIFAL_VALOR_ICMS_DESTINO, R(20950));
    // The package refuses an internal rate of 100 too.
    Currency base;
    EXPECT_TRUE(CalculaBaseDifAliquota("D", R(1000), 88, 12, 100, 0, R(0), base));
}

TEST(Difal, TheFormComesFromTheItemWhenTheCategoryAsksForIt)
{
    EntradaTributos e = ItemDifal("U", 100, 0);
    e.item.FORMA_CALCULO_DIFAL = "D";
    e.cabecalho.SOLICITAR_BOLETIM_OCORRENCIA = 1;
    ResultadoTributos r = CalculaDifal(e);
    EXPECT_EQ(r.item.FORMA_CALCULO_DIFAL, "D");
    EXPECT_EQ(r.item.DIFAL_BASE_ICMS_DESTINO, R(1073.17));
    e.cabecalho.SOLICITAR_BOLETIM_OCORRENCIA = 0;
    r = CalculaDifal(e);
    EXPECT_EQ(r.item.FORMA_CALCULO_DIFAL, "U");
}

TEST(Difal, TheIcmsTabDifferentialRunsInTheRecalculationWithItsGuards)
{
    EntradaTributos e = ItemDifal("U", 100, 0);
    e.item.ALIQUOTA_ESTADO_ORIGEM = 12;
    e.item.ALIQUOTA_ICMS_INTERNO = 18;
    e.item.DIFERENCIAL_ALIQUOTA = 6;
    e.item.BASE_CALCULO_ICMS = R(0);
    ResultadoTributos r = VerificaSituacao(e, {});
    EXPECT_EQ(r.item.BASE_DIFERENCIAL_ALIQUOTA, R(1000));
    EXPECT_EQ(r.item.VALOR_DIFERENCIAL_ALIQUOTA, R(60));
    EXPECT_EQ(r.item.FORMA_CALCULO_DIFAL, "U");

    // A released base is kept; any blank key, or a row out of edit, computes nothing.
    e.item.Libera(Liberacao::BaseDifAliquota, true);
    e.item.BASE_DIFERENCIAL_ALIQUOTA = R(500);
    r = VerificaSituacao(e, {});
    EXPECT_EQ(r.item.BASE_DIFERENCIAL_ALIQUOTA, R(500));
    EXPECT_EQ(r.item.VALOR_DIFERENCIAL_ALIQUOTA, R(30));
    e.item.Libera(Liberacao::BaseDifAliquota, false);
    e.item.BASE_DIFERENCIAL_ALIQUOTA = R(0);
    EntradaTributos semMaterial = e;
    semMaterial.item.CODIGO_MATERIAL = 0;
    EXPECT_EQ(VerificaSituacao(semMaterial, {}).item.VALOR_DIFERENCIAL_ALIQUOTA, R(0));
    EntradaTributos foraDeEdicao = e;
    foraDeEdicao.editor.emEdicao = false;
    EXPECT_EQ(VerificaSituacao(foraDeEdicao, {}).item.VALOR_DIFERENCIAL_ALIQUOTA, R(0));

    // Clearing the base box recomputes the differential.
    e.item.Libera(Liberacao::BaseDifAliquota, true);
    e.item.BASE_DIFERENCIAL_ALIQUOTA = R(500);
    e.item.BASE_CALCULO_ICMS = R(1000);
    r = ClicaLiberacao(e, Liberacao::BaseDifAliquota, false, true);
    EXPECT_EQ(r.item.BASE_DIFERENCIAL_ALIQUOTA, R(1000));
    EXPECT_EQ(r.tela.Campo(Controle::BaseDifAliquota).cor, Cor::Apagado);
}

TEST(Difal, TheTabShowsForInterstateAndImportCfopsAndTheSecondCalculationAsks)
{
    EXPECT_TRUE(AbaDifalVisivel("2556"));
    EXPECT_TRUE(AbaDifalVisivel("3102"));
    EXPECT_FALSE(AbaDifalVisivel("1556"));
    EXPECT_FALSE(AbaDifalVisivel(""));
    const ResultadoTributos primeira = CalculaDifal(ItemDifal("U", 100, 2));
    EXPECT_FALSE(PerguntaRecalculoDifal(ItemDifal("U", 100, 2).item));
    EXPECT_TRUE(PerguntaRecalculoDifal(primeira.item));
}

TEST(Difal, TheFormIsTheBestMatchingRuleThenTheClassificationThenTheSupplier)
{
    ItemFormaDifal item{"000", "SP", "MT", 100, 2556, 7, 3, 4, 1};
    RegraDifal geral{"G", "SP", "MT", 1, {}, {}, 0, 0, 0, 0, "0"};
    RegraDifal natureza = geral;
    natureza.DIFAL_FORMA_CALCULO = "N";
    natureza.NATUREZA_ESTABELECIMENTO = 4;
    RegraDifal completa = natureza;
    completa.DIFAL_FORMA_CALCULO = "C";
    completa.ENQUADRAMENTO_ESTABELECIMENTO = 3;
    completa.ID_CLASSIFICACAO_FISCAL = 7;
    RegraDifal outraUf = completa;
    outraUf.UF_ORIGEM = "PR";
    outraUf.DIFAL_FORMA_CALCULO = "X";
    RegraDifal vencida = completa;
    vencida.DATA_FINAL = 99;
    vencida.DIFAL_FORMA_CALCULO = "V";
    const RegraDifal regras[] = {geral, natureza, completa, outraUf, vencida};
    EXPECT_EQ(OrdemRegraDifal(completa), 0);
    EXPECT_EQ(OrdemRegraDifal(natureza), 4);
    EXPECT_EQ(OrdemRegraDifal(geral), 7);

    FontesFormaDifal fontes{"01/01/2024", 1, regras, std::string("E"), std::string("F")};
    EXPECT_EQ(RetornaFormaCalculoDifal(item, fontes), "C");
    const RegraDifal soGeral[] = {geral, natureza};
    fontes.regras = soGeral;
    EXPECT_EQ(RetornaFormaCalculoDifal(item, fontes), "N");
    // Automatic entry taxes off: the rules are not read.
    fontes.INICIO_IMPOSTO_ENTRADA_AUTO = "  ";
    EXPECT_EQ(RetornaFormaCalculoDifal(item, fontes), "E");
    fontes.excecaoClassificacao.reset();
    EXPECT_EQ(RetornaFormaCalculoDifal(item, fontes), "F");
    fontes.formaFornecedor = std::string();
    EXPECT_EQ(RetornaFormaCalculoDifal(item, fontes), "");  // the supplier's empty form stands
    fontes.formaFornecedor.reset();
    EXPECT_EQ(RetornaFormaCalculoDifal(item, fontes), "U");
}

} // namespace
