// Monophasic fuel ICMS: which codes count, the ad-rem quantities and values by
// suffix, the parameters loaded for the code, the fields opened, and the boxes.
#include "purchasing/invoices/taxes/Monofasico.h"

#include "purchasing/invoices/taxes/Liberacoes.h"
#include "TributosFixture.h"

#include <gtest/gtest.h>

using namespace torka::purchasing::taxes;
using namespace torka::purchasing::taxes::teste;

namespace {

EntradaTributos Combustivel(const char* codigo)
{
    EntradaTributos e = ItemComum();
    e.item.CODIGO_SITUACAO_TRIBUTARIA = codigo;
    e.situacoes.icms = IcmsMonofasico();
    e.editor.produtoMonofasico = true;
    e.editor.quantidadeTributavel = 1000;
    e.item.ICMS = 1.2;
    e.item.ADREMICMSRETEN = R(1.0);
    e.item.PERCENTUAL_INDICE_MISTURA = 12;
    e.item.VALOR_ICMS_DESTACADO_NFE = R(50);
    e.item.BASE_DIFERENCIAL_ALIQUOTA = R(40);
    return e;
}

TEST(Monofasico, TheSuffixDecidesForNationalAndImportedFuelsAlike)
{
    const struct {
        const char* codigo;
        int marcado;
        bool monofasico;
    } casos[] = {
        {"002", 1, true}, {"015", 1, true}, {"053", 1, true}, {"061", 1, true},
        {"115", 1, true}, {"261", 1, true},  // imported fuels
        {"015", 0, false},                   // the register does not mark it
        {"000", 1, false}, {"15", 1, false}, {"", 1, false},
    };
    for (const auto& caso : casos) {
        SituacaoIcms s = IcmsMonofasico();
        s.TRIBUTACAO_MONOFASICA = caso.marcado;
        EXPECT_EQ(CodigoMonofasico(caso.codigo, s), caso.monofasico) << caso.codigo;
    }
    // The recalculation and the fuel computation agree on an imported fuel.
    EntradaTributos e = Combustivel("115");
    e.item.BASE_CALCULO_ICMS = R(0);
    const ResultadoTributos r = VerificaSituacao(e, {});
    EXPECT_EQ(r.item.BASE_CALCULO_ICMS, R(880));
    EXPECT_EQ(r.item.VALOR_ICMS_NFE, R(1056));
}

TEST(Monofasico, Suffix15TaxesTheBlendedShareWithTheDestinationsPart)
{
    const struct {
        const char* nome;
        double destino;
        std::int64_t anp;
        double retencao;
    } casos[] = {
        {"sem_destino", 0, 420105001, 120},
        {"percentual", 50, 420105001, 60},
        {"fracao", 0.5, 420105001, 60},
        {"fracao_e_meia", 1.5, 420102004, 180},  // up to 2 a fraction: 1,5 times
        {"dois", 2, 420102004, 240},             // 2 is twice, not 2 %
        {"acima_de_dois", 2.5, 420102004, 3},    // above 2 a percentage
        {"outro_anp", 50, 420301002, 120},
    };
    for (const auto& caso : casos) {
        EntradaTributos e = Combustivel("015");
        e.item.PERCENTUAL_DESTINO = caso.destino;
        e.item.CODIGO_PRODUTO_ANP = caso.anp;
        const ResultadoTributos r = CalculaIcmsMonofasico(e, 1000);
        ASSERT_FALSE(r.recusa);
        EXPECT_EQ(r.item.BASE_CALCULO_ICMS, R(880)) << caso.nome;
        EXPECT_EQ(r.item.VALOR_ICMS_NFE, R(1056)) << caso.nome;
        EXPECT_DOUBLE_EQ(r.item.QBCMONORETEN, 120) << caso.nome;
        EXPECT_EQ(r.item.VICMSMONORETEN, R(caso.retencao)) << caso.nome;
        EXPECT_EQ(r.item.VALOR_ICMS_DESTACADO_NFE, R(0));
        EXPECT_EQ(r.item.BASE_DIFERENCIAL_ALIQUOTA, R(0));
    }
    // A blend index of 100 leaves nothing to divide by.
    EntradaTributos e = Combustivel("015");
    e.item.PERCENTUAL_INDICE_MISTURA = 100;
    const ResultadoTributos r = CalculaIcmsMonofasico(e, 1000);
    ASSERT_TRUE(r.recusa);
    EXPECT_STREQ(r.recusa.campo, "PERCENTUAL_INDICE_MISTURA");
    EXPECT_EQ(r.item.VALOR_ICMS_DESTACADO_NFE, R(50));
}

TEST(Monofasico, Suffixes02And53And61)
{
    EntradaTributos e = Combustivel("002");
    ResultadoTributos r = CalculaIcmsMonofasico(e, 1000);
    EXPECT_EQ(r.item.BASE_CALCULO_ICMS, R(1000));
    EXPECT_EQ(r.item.VALOR_ICMS_NFE, R(1200));

    e = Combustivel("053");
    e.item.ICMS = 1.5;
    e.item.ICMS_DIFERIDO = 40;
    r = CalculaIcmsMonofasico(e, 1000);
    EXPECT_EQ(r.item.VICMSMONOOP, R(1500));
    EXPECT_EQ(r.item.VICMSMONODIF, R(600));
    EXPECT_EQ(r.item.VALOR_ICMS_NFE, R(900));

    e = Combustivel("061");
    e.item.BASE_CALCULO_ICMS = R(5);
    e.item.VALOR_ICMS_NFE = R(6);
    e.item.ADREMICMSRET = R(0.9);
    r = CalculaIcmsMonofasico(e, 1000);
    EXPECT_EQ(r.item.BASE_CALCULO_ICMS, R(0));
    EXPECT_EQ(r.item.VALOR_ICMS_NFE, R(0));
    EXPECT_DOUBLE_EQ(r.item.QBCMONORET, 1000);
    EXPECT_EQ(r.item.VICMSMONORET, R(900));

    // A code ending in 15 that the register does not mark computes nothing here,
    // and the recalculation treats it as ordinary ICMS.
    e = Combustivel("015");
    e.situacoes.icms.TRIBUTACAO_MONOFASICA = 0;
    e.item.BASE_CALCULO_ICMS = R(0);
    r = CalculaIcmsMonofasico(e, 1000);
    EXPECT_EQ(r.item.BASE_CALCULO_ICMS, R(0));
    r = VerificaSituacao(e, {});
    EXPECT_EQ(r.item.BASE_CALCULO_ICMS, R(1000));
}

TEST(Monofasico, CheckedBoxesKeepTypedQuantitiesAndValues)
{
    EntradaTributos e = Combustivel("015");
    e.item.CODIGO_PRODUTO_ANP = 420105001;
    e.item.PERCENTUAL_DESTINO = 50;
    e.item.BASE_CALCULO_ICMS = R(700);
    e.item.VALOR_ICMS_NFE = R(1);
    e.item.QBCMONORETEN = 99;
    e.item.VICMSMONORETEN = R(2);
    for (Liberacao l : {Liberacao::BaseIcms, Liberacao::ValorIcms, Liberacao::QBCMonoReten, Liberacao::VIcmsMonoReten})
        e.item.Libera(l, true);
    ResultadoTributos r = CalculaIcmsMonofasico(e, 1000);
    EXPECT_EQ(r.item.BASE_CALCULO_ICMS, R(700));
    EXPECT_EQ(r.item.VALOR_ICMS_NFE, R(1));
    EXPECT_DOUBLE_EQ(r.item.QBCMONORETEN, 99);
    EXPECT_EQ(r.item.VICMSMONORETEN, R(2));  // nor the destination's part

    // Unchecking the retention value box by hand recomputes it from the typed quantity.
    r = ClicaLiberacao(e, Liberacao::VIcmsMonoReten, false, true);
    EXPECT_EQ(r.item.VICMSMONORETEN, R(49.5));
    EXPECT_DOUBLE_EQ(r.item.QBCMONORETEN, 99);
    // Refreshed by code, it only takes the look.
    r = ClicaLiberacao(e, Liberacao::VIcmsMonoReten, false, false);
    EXPECT_EQ(r.item.VICMSMONORETEN, R(2));
    EXPECT_EQ(r.tela.Campo(Controle::VIcmsMonoReten).cor, Cor::Apagado);

    // The 061 earlier-withheld boxes.
    e = Combustivel("061");
    e.item.ADREMICMSRET = R(0.9);
    e.item.QBCMONORET = 10;
    e.item.Libera(Liberacao::QBCMonoRet, true);
    r = CalculaIcmsMonofasico(e, 1000);
    EXPECT_DOUBLE_EQ(r.item.QBCMONORET, 10);
    EXPECT_EQ(r.item.VICMSMONORET, R(9));
}

TEST(Monofasico, ParametersAreLoadedForTheCodeOnlyWhileEditing)
{
    FonteParametrosMonofasicos fonte;
    fonte.adRemIcms = 1.4;
    fonte.indiceMistura = 12;

    EntradaTributos e = Combustivel("015");
    e.item.REDUCAO_ICMS = 10;
    e.item.ADREMICMSRETEN = R(1.23456);
    e.item.MOTREDADREM = 1;
    e.item.PERCENTUAL_DESTINO = 30;
    e.item.QBCMONORET = 5;
    ResultadoTributos r = CarregaParametrosMonofasicos(e, fonte);
    EXPECT_DOUBLE_EQ(r.item.ICMS, 1.26);
    EXPECT_EQ(r.item.ADREMICMSRETEN, R(1.2346));
    EXPECT_EQ(r.item.MOTREDADREM, 1);
    EXPECT_DOUBLE_EQ(r.item.PERCENTUAL_INDICE_MISTURA, 12);
    EXPECT_DOUBLE_EQ(r.item.PERCENTUAL_DESTINO, 30);
    EXPECT_DOUBLE_EQ(r.item.QBCMONORET, 0);

    // The category's ICMS group instead of the fuel rules; no row gives reason 9 and zeros.
    e = Combustivel("053");
    e.cabecalho.SOLICITAR_BOLETIM_OCORRENCIA = 1;
    fonte.grupo = GrupoIcmsCombustivel{1.1, 0.8, 5, 1, 40, 0, 0};
    r = CarregaParametrosMonofasicos(e, fonte);
    EXPECT_DOUBLE_EQ(r.item.ICMS, 1.1);
    EXPECT_DOUBLE_EQ(r.item.REDUCAO_ICMS, 5);
    EXPECT_DOUBLE_EQ(r.item.ICMS_DIFERIDO, 40);
    EXPECT_EQ(r.item.MOTREDADREM, 9);
    fonte.grupo.reset();
    r = CarregaParametrosMonofasicos(e, fonte);
    EXPECT_DOUBLE_EQ(r.item.ICMS, 0);

    // 061 takes the earlier ad-rem from the item, or the rate when the item has none.
    e = Combustivel("061");
    fonte = {};
    fonte.adRemIcms = 1.4;
    e.item.ADREMICMSRET = R(0);
    EXPECT_EQ(CarregaParametrosMonofasicos(e, fonte).item.ADREMICMSRET, R(1.4));
    e.item.ADREMICMSRET = R(0.7);
    EXPECT_EQ(CarregaParametrosMonofasicos(e, fonte).item.ADREMICMSRET, R(0.7));

    // A new item (insert) is not written.
    e = Combustivel("015");
    e.editor.inserindo = true;
    r = CarregaParametrosMonofasicos(e, fonte);
    EXPECT_DOUBLE_EQ(r.item.ICMS, 1.2);
    EXPECT_DOUBLE_EQ(r.item.PERCENTUAL_INDICE_MISTURA, 12);
}

TEST(Monofasico, TheFieldsOpenBySuffix)
{
    const struct {
        const char* codigo;
        bool base, reducao, diferido, retencao, adRemRetido, caixaRetencao, caixaRetido;
    } casos[] = {
        {"015", true, true, false, true, false, true, false},
        {"053", true, false, true, false, false, false, false},
        {"061", false, false, false, false, true, false, true},
    };
    for (const auto& caso : casos) {
        EntradaTributos e = Combustivel(caso.codigo);
        e.item.Libera(Liberacao::QBCMonoReten, true);
        ResultadoTributos r{e.item, {}, {}};
        Calculo c{r.item, e, r.tela};
        ConfiguraTributacaoMonofasica(c, true);
        EXPECT_EQ(r.tela.abaMonofasica, 1);
        EXPECT_EQ(r.tela.rotulosMonofasicos, 1);
        EXPECT_EQ(r.tela.Campo(Controle::BaseIcms).tocado, caso.codigo == std::string("061")) << caso.codigo;
        if (r.tela.Campo(Controle::BaseIcms).tocado)
            EXPECT_EQ(r.tela.Campo(Controle::BaseIcms).habilitado, caso.base);
        EXPECT_EQ(r.tela.Campo(Controle::ReducaoIcms).habilitado, caso.reducao) << caso.codigo;
        EXPECT_EQ(r.tela.Campo(Controle::IcmsDiferido).habilitado, caso.diferido) << caso.codigo;
        EXPECT_EQ(r.tela.Campo(Controle::AdRemIcmsReten).habilitado, caso.retencao) << caso.codigo;
        EXPECT_EQ(r.tela.Campo(Controle::AdRemIcmsRet).habilitado, caso.adRemRetido) << caso.codigo;
        EXPECT_EQ(r.tela.CaixaDe(Caixa::LiberaQBCMonoReten).habilitada, caso.caixaRetencao) << caso.codigo;
        EXPECT_EQ(r.tela.CaixaDe(Caixa::LiberaQBCMonoRet).habilitada, caso.caixaRetido) << caso.codigo;
        // The retention quantity follows its (checked) box.
        EXPECT_TRUE(r.tela.Campo(Controle::QBCMonoReten).habilitado) << caso.codigo;
        EXPECT_FALSE(r.tela.Campo(Controle::AliquotaDesoneracao).habilitado) << caso.codigo;
    }
    // An ordinary code: ordinary captions, relief and differential open, fuel fields closed.
    EntradaTributos e = ItemComum();
    ResultadoTributos r{e.item, {}, {}};
    Calculo c{r.item, e, r.tela};
    ConfiguraTributacaoMonofasica(c, true);
    EXPECT_EQ(r.tela.rotulosMonofasicos, 0);
    EXPECT_TRUE(r.tela.Campo(Controle::AliquotaDesoneracao).habilitado);
    EXPECT_TRUE(r.tela.Campo(Controle::BaseDifAliquota).habilitado);
    EXPECT_FALSE(r.tela.Campo(Controle::QBCMonoReten).habilitado);
    EXPECT_FALSE(r.tela.Campo(Controle::AdRemIcmsReten).habilitado);
}

TEST(Monofasico, TheTributableQuantityConvertsKnownUnitPairs)
{
    const struct {
        const char* item;
        const char* tributavel;
        double quantidade, esperado;
    } casos[] = {
        {"KG", "TON", 2500, 2.5}, {"KG", "G", 2.5, 2500}, {"MC", "KG", 7, 7},
        {"KG", "TON", 0, 0},      {"KG", "G", -1, 0},
        {"L", "L", 1000, 1000},   // equal units: the quantity itself
        {"KG", "L", 30, 30},      // any other pair: unchanged
    };
    for (const auto& caso : casos)
        EXPECT_DOUBLE_EQ(QuantidadeUnidadeTributavel(caso.item, caso.tributavel, caso.quantidade), caso.esperado)
            << caso.item << "->" << caso.tributavel;
}

} // namespace
