// PIS/COFINS: default rates and credit boxes from the classification or the code
// and the company's regime, the bases under the court injunction, and the copy of
// the ICMS value into the highlighted ICMS.
#include "purchasing/invoices/taxes/PisCofins.h"

#include "TributosFixture.h"

#include <gtest/gtest.h>

using namespace torka::purchasing::taxes;
using namespace torka::purchasing::taxes::teste;

namespace {

EntradaTributos ComCodigo(int tipo, int incide)
{
    EntradaTributos e = ItemComum();
    SituacaoPisCofins& s = e.situacoes.pisCofins;
    s.CODIGO_TIPO_TRIBUTACAO = tipo;
    s.INCIDE_CUSTO_MEDIO = incide;
    s.ALIQ_PIS_NAO_CUMULATIVO = 1.65;
    s.ALIQ_COFINS_NAO_CUMULATIVO = 7.6;
    s.ALIQ_PIS_CUMULATIVO = 0.65;
    s.ALIQ_COFINS_CUMULATIVO = 3;
    s.POSSUI_EXCECAO_BASE_PIS_COFINS = 1;
    s.DEDUZ_ICMS_BASE_PIS = 1;
    e.item.ALIQUOTA_PERCENTUAL_PIS = 9;
    e.item.ALIQUOTA_PERCENTUAL_COFINS = 9;
    return e;
}

TEST(PisCofins, TheCodeBringsTheRegimesRatesAndTheCreditBoxes)
{
    const struct {
        const char* nome;
        int tipo, incide, regime;
        bool mudou;
        double pis, cofins;
        bool credita;
    } casos[] = {
        {"nao_cumulativo", 1, 1, 1, true, 1.65, 7.6, true},
        {"cumulativo", 1, 1, 2, true, 0.65, 3, true},
        {"sem_custo_medio", 1, 0, 1, true, 1.65, 7.6, false},
        {"outras", 3, 1, 1, true, 1.65, 7.6, false},
        {"mesmo_codigo", 1, 1, 1, false, 9, 9, true},  // boxes and flags refreshed, rates kept
    };
    for (const auto& caso : casos) {
        EntradaTributos e = ComCodigo(caso.tipo, caso.incide);
        e.editor.empresa.INCIDENCIA_TRIB_PIS_COFINS = caso.regime;
        const ResultadoTributos r = SaidaSituacaoPisCofins(e, caso.mudou, std::nullopt);
        ASSERT_FALSE(r.recusa);
        EXPECT_DOUBLE_EQ(r.item.ALIQUOTA_PERCENTUAL_PIS, caso.pis) << caso.nome;
        EXPECT_DOUBLE_EQ(r.item.ALIQUOTA_PERCENTUAL_COFINS, caso.cofins) << caso.nome;
        EXPECT_EQ(r.item.CREDITA_PIS, caso.credita ? 1 : 0) << caso.nome;
        EXPECT_EQ(r.item.CREDITA_COFINS, caso.credita ? 1 : 0) << caso.nome;
        EXPECT_FALSE(r.tela.CaixaDe(Caixa::CreditaPis).habilitada);
        EXPECT_EQ(r.item.DEDUZ_ICMS_BASE_PIS, 1);
        // A new code recomputes base and values with the new rates.
        if (caso.mudou)
            EXPECT_EQ(r.item.VALOR_PIS_NFE, R(caso.pis * 10)) << caso.nome;
    }
    EXPECT_STREQ(TabelaClassificacaoPisCofins("J"), "CLASSIFICACAO_FISCAL_PC");
    EXPECT_STREQ(TabelaClassificacaoPisCofins("F"), "CLASSIFICACAO_FISCAL_PC_FISICA");
}

TEST(PisCofins, AKnownClassificationWinsAndOnlyForANewCode)
{
    EntradaTributos e = ComCodigo(1, 1);
    const ClassificacaoPisCofins classificacao{1, 0, 2.1, 9.65};
    ResultadoTributos r = SaidaSituacaoPisCofins(e, true, classificacao);
    EXPECT_DOUBLE_EQ(r.item.ALIQUOTA_PERCENTUAL_PIS, 2.1);
    EXPECT_DOUBLE_EQ(r.item.ALIQUOTA_PERCENTUAL_COFINS, 9.65);
    EXPECT_EQ(r.item.VALOR_COFINS_NFE, R(96.5));
    EXPECT_EQ(r.item.CREDITA_PIS, 0);         // from the classification's code, not the item's
    EXPECT_EQ(r.item.DEDUZ_ICMS_BASE_PIS, 0);  // the exclusion flags are the code's road only
    r = SaidaSituacaoPisCofins(e, false, classificacao);
    EXPECT_DOUBLE_EQ(r.item.ALIQUOTA_PERCENTUAL_PIS, 9);
    EXPECT_EQ(r.item.CREDITA_PIS, 0);
    EXPECT_TRUE(r.tela.CaixaDe(Caixa::CreditaPis).habilitada);  // the credit-box rule did not run

    // A changed code releases both values first.
    e.item.Libera(Liberacao::ValorPis, true);
    e.item.Libera(Liberacao::ValorCofins, true);
    e.item.VALOR_PIS_NFE = R(1);
    r = SaidaSituacaoPisCofins(e, true, std::nullopt);
    EXPECT_FALSE(r.item.Liberado(Liberacao::ValorPis));
    EXPECT_EQ(r.item.VALOR_PIS_NFE, R(16.5));
    // An empty code stops at once.
    e.item.SITUACAO_TRIBUTARIA_PIS.clear();
    EXPECT_TRUE(SaidaSituacaoPisCofins(e, true, std::nullopt).item.Liberado(Liberacao::ValorPis));
}

TEST(PisCofins, TheInjunctionTakesTheHighlightedIcmsAndTheFundOutOfTheBases)
{
    const struct {
        const char* nome;
        int liminar, excecao;
        int icmsPis, icmsCofins, fecpPis, fecpCofins;  // the item's flags
        int empresaIcms, empresaFecp;                  // the company's (both contributions)
        double pis, cofins;
    } casos[] = {
        {"item", 1, 1, 1, 0, 0, 0, 1, 1, 880, 1000},
        {"item_fundo", 1, 1, 0, 0, 1, 1, 0, 0, 970, 970},
        {"empresa", 1, 0, 1, 1, 0, 0, 1, 1, 850, 850},
        {"sem_liminar", 0, 1, 1, 1, 1, 1, 1, 1, 1000, 1000},
    };
    for (const auto& caso : casos) {
        EntradaTributos e = ItemComum();
        e.cabecalho.LIMINAR_EXCLUIR_ICMS_BASE_PIS = caso.liminar;
        e.item.POSSUI_EXCECAO_BASE_PIS_COFINS = caso.excecao;
        e.item.DEDUZ_ICMS_BASE_PIS = caso.icmsPis;
        e.item.DEDUZ_ICMS_BASE_COFINS = caso.icmsCofins;
        e.item.DEDUZ_FECP_BASE_PIS = caso.fecpPis;
        e.item.DEDUZ_FECP_BASE_COFINS = caso.fecpCofins;
        e.editor.empresa.DEDUZ_ICMS_PIS = e.editor.empresa.DEDUZ_ICMS_COFINS = caso.empresaIcms;
        e.editor.empresa.DEDUZ_FECP_BASE_PIS = e.editor.empresa.DEDUZ_FECP_BASE_COFINS = caso.empresaFecp;
        e.item.VALOR_ICMS_DESTACADO_NFE = R(120);
        e.item.DIFAL_VALOR_COMBATE_POBREZA = R(30);
        Atualizacoes a;
        a.basePisCofins = a.valorPis = a.valorCofins = true;
        const ResultadoTributos r = VerificaSituacao(e, a);
        EXPECT_EQ(r.item.BASE_CALCULO_PIS, R(caso.pis)) << caso.nome;
        EXPECT_EQ(r.item.BASE_CALCULO_COFINS, R(caso.cofins)) << caso.nome;
        EXPECT_EQ(r.item.VALOR_PIS_NFE, R(caso.pis * 1.65 / 100)) << caso.nome;
    }
}

TEST(PisCofins, OnlyATaxedOrdinaryItemCopiesItsIcmsIntoTheHighlightedIcms)
{
    EntradaTributos e = ItemComum();
    e.cabecalho.LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1;
    e.item.DEDUZ_ICMS_BASE_PIS = e.item.DEDUZ_ICMS_BASE_COFINS = 1;
    e.item.POSSUI_EXCECAO_BASE_PIS_COFINS = 1;
    e.item.VALOR_ICMS_NFE = R(120);
    e.item.BASE_CALCULO_ICMS = R(1000);
    ResultadoTributos r = AtualizaIcmsDestacado(e, 1);
    EXPECT_EQ(r.item.VALOR_ICMS_DESTACADO_NFE, R(120));
    EXPECT_EQ(r.item.BASE_CALCULO_PIS, R(880));
    EXPECT_EQ(r.item.VALOR_COFINS_NFE, R(880 * 7.6 / 100));

    EXPECT_EQ(AtualizaIcmsDestacado(e, 2).item.VALOR_ICMS_DESTACADO_NFE, R(0));
    e.item.CODIGO_SITUACAO_TRIBUTARIA = "061";
    e.situacoes.icms = IcmsMonofasico();
    EXPECT_EQ(AtualizaIcmsDestacado(e, 1).item.VALOR_ICMS_DESTACADO_NFE, R(0));
}

} // namespace
