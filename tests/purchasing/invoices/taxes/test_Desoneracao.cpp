// ICMS relief: the formulas by billing method, tax type and resolution, the
// SUFRAMA and public-body reasons, the special regime's split, and the opening
// of the relief fields.
#include "purchasing/invoices/taxes/Desoneracao.h"

#include "purchasing/invoices/taxes/Liberacoes.h"
#include "TributosFixture.h"

#include <gtest/gtest.h>

using namespace torka::purchasing::taxes;
using namespace torka::purchasing::taxes::teste;

namespace {

struct Caso {
    const char* nome;
    const char* metodo;
    int tipo;          // V_CodigoTipoTributacao
    int resolucao;     // POSSUI_RESOLUCAO_ICMS_SEFAZ
    int diferimento;   // V_Diferimento
    int tipoReducao;   // V_CodigoTipoReducao
    double reducao;    // REDUCAO_ICMS
    double aliquota;   // ALIQUOTA_DESONERACAO
    double vm, base;
    double valor;      // the expected VALOR_DESONERACAO
    int motivo;
    const char* codigo;
};

// Items that qualify (benefits required, a rate, a company benefit for the code),
// an earlier relief of 5.00 with reason 9 and no adjustment code.
ResultadoTributos Calcula(const Caso& caso, bool beneficio = true)
{
    EntradaTributos e = ItemComum();
    e.item.POSSUI_RESOLUCAO_ICMS_SEFAZ = caso.resolucao;
    e.item.REDUCAO_ICMS = caso.reducao;
    e.item.ALIQUOTA_DESONERACAO = caso.aliquota;
    e.item.VALOR_MERCADORIA = R(caso.vm);
    e.item.BASE_CALCULO_ICMS = R(caso.base);
    e.item.VALOR_DESONERACAO = R(5);
    e.item.MOTIVO_DESONERACAO_ICMS = 9;
    e.cabecalho.EXIGE_BENEFICIO_FISCAL_ICMS = 1;
    ContextoDesoneracao ctx;
    ctx.metodo = caso.metodo;
    ctx.possuiBeneficioIcms = beneficio;
    ctx.codigoAjusteCategoria = "MT020001";
    ctx.V_CodigoTipoTributacao = caso.tipo;
    ctx.V_Diferimento = caso.diferimento;
    ctx.V_CodigoTipoReducao = caso.tipoReducao;
    return CalculaDesoneracao(e, ctx);
}

TEST(Desoneracao, TheMethodTablePicksTheFormula)
{
    const Caso casos[] = {
        // Taxed, resolution, no deferral, reduction type 1, R 20, A 18: the reduced gross-up,
        // 43,902439... kept at the currency's four places.
        {"f3", "METODO_M", 1, 1, 0, 1, 20, 18, 1000, 1000, 43.9024, 9, "MT020001"},
        {"f3_sem_reducao", "METODO_M", 1, 1, 0, 1, 0, 18, 1000, 1000, 0, 0, ""},
        {"f2_diferido", "METODO_M", 1, 1, 1, 1, 20, 12, 880, 880, 120, 9, "MT020001"},
        {"diferimento_outro", "METODO_M", 1, 1, 2, 1, 20, 12, 880, 880, 0, 0, ""},
        {"f2_sem_tipo_reducao", "METODO_M", 1, 1, 0, 0, 0, 12, 880, 880, 0, 0, ""},
        {"f1_sem_resolucao", "METODO_M", 1, 0, 0, 1, 0, 7, 1000, 1000, 70, 9, ""},
        {"isenta_f2", "METODO_M", 2, 1, 0, 0, 0, 12, 880, 880, 120, 9, "MT020001"},
        {"isenta_f1", "METODO_M", 2, 0, 0, 0, 0, 12, 880, 500, 60, 9, ""},
        {"outra_f2", "METODO_M", 3, 1, 0, 0, 0, 12, 880, 880, 120, 9, "MT020001"},
        // The other methods act only with a resolution of 1.
        {"e_sem_resolucao", "METODO_E", 1, 0, 0, 1, 20, 18, 1000, 1000, 5, 9, ""},
        {"e_f3", "METODO_E", 1, 1, 0, 1, 20, 18, 1000, 1000, 43.9024, 9, "MT020001"},
        {"h_isenta", "METODO_H", 2, 1, 0, 0, 0, 12, 880, 880, 120, 9, "MT020001"},
        {"o_outra", "METODO_O", 4, 1, 0, 0, 0, 12, 880, 880, 120, 9, "MT020001"},
        {"p_resolucao_2", "METODO_P", 2, 2, 0, 0, 0, 12, 880, 880, 5, 9, ""},
        // Any other method switches the relief off.
        {"outro_metodo", "METODO_X", 2, 1, 0, 0, 0, 12, 880, 880, 5, 9, ""},
    };
    for (const Caso& caso : casos) {
        const ResultadoTributos r = Calcula(caso);
        ASSERT_FALSE(r.recusa) << caso.nome;
        EXPECT_EQ(r.item.VALOR_DESONERACAO, R(caso.valor)) << caso.nome;
        EXPECT_EQ(r.item.MOTIVO_DESONERACAO_ICMS, caso.motivo) << caso.nome;
        EXPECT_EQ(r.item.COD_AJUSTE_ICMS_DESONERADO, caso.codigo) << caso.nome;
    }
}

TEST(Desoneracao, WithoutQualificationAnEarlierReliefIsCleared)
{
    const Caso caso{"", "METODO_M", 2, 1, 0, 0, 0, 12, 880, 880, 0, 0, ""};
    const ResultadoTributos r = Calcula(caso, false);
    EXPECT_EQ(r.item.VALOR_DESONERACAO, R(0));
    EXPECT_EQ(r.item.MOTIVO_DESONERACAO_ICMS, 0);
}

TEST(Desoneracao, SuframaAndPublicBodiesTakeTheBaseFormulaWithTheirReason)
{
    const struct {
        const char* metodo;
        const char* suframa;
        int validade;
        int orgao;
        double valor;
        int motivo;
    } casos[] = {
        {"METODO_M", "123456789", 100, 0, 70, 7},   // valid on the entry day itself
        {"METODO_H", "123456789", 100, 0, 70, 7},
        {"METODO_M", "", 0, 1, 70, 8},
        {"METODO_M", "123456789", 100, 1, 70, 7},
        {"METODO_M", "123456789", 99, 0, 70, 9},    // expired: the benefit rules, base formula without a resolution
        {"METODO_O", "123456789", 100, 0, 5, 9},    // O with a SUFRAMA registration: no change at all
        {"METODO_E", "123456789", 100, 0, 5, 9},    // E never reads the destination
    };
    for (const auto& caso : casos) {
        EntradaTributos e = ItemComum();
        e.item.ALIQUOTA_DESONERACAO = 7;
        e.item.BASE_CALCULO_ICMS = R(1000);
        e.item.VALOR_DESONERACAO = R(5);
        e.item.MOTIVO_DESONERACAO_ICMS = 9;
        e.cabecalho.SUFRAMA = caso.suframa;
        e.cabecalho.DATA_ENTRADA = 100;
        e.cabecalho.DATA_VALIDADE_SUFRAMA = caso.validade;
        e.cabecalho.ORGAO_PUBLICO = caso.orgao;
        e.cabecalho.EXIGE_BENEFICIO_FISCAL_ICMS = 1;
        ContextoDesoneracao ctx;
        ctx.metodo = caso.metodo;
        ctx.possuiBeneficioIcms = true;
        ctx.codigoAjusteCategoria = "MT020001";
        ctx.V_CodigoTipoTributacao = 1;
        ctx.V_CodigoTipoReducao = 1;
        const ResultadoTributos r = CalculaDesoneracao(e, ctx);
        EXPECT_EQ(r.item.VALOR_DESONERACAO, R(caso.valor)) << caso.metodo << caso.validade;
        EXPECT_EQ(r.item.MOTIVO_DESONERACAO_ICMS, caso.motivo) << caso.metodo << caso.validade;
        EXPECT_EQ(r.item.COD_AJUSTE_ICMS_DESONERADO, "");
    }
}

TEST(Desoneracao, AReliefTypedByHandIsKeptAndARateOf100IsRefused)
{
    // Released by hand: the recomputation keeps value, reason and box.
    EntradaTributos e = ItemComum();
    e.item.ALIQUOTA_DESONERACAO = 12;
    e.item.VALOR_DESONERACAO = R(33.33);
    e.item.MOTIVO_DESONERACAO_ICMS = 9;
    e.item.POSSUI_RESOLUCAO_ICMS_SEFAZ = 1;
    e.item.Libera(Liberacao::ValorDesoneracao, true);
    e.cabecalho.EXIGE_BENEFICIO_FISCAL_ICMS = 1;
    ContextoDesoneracao ctx{"METODO_M", true, "X", 2, 0, 0};
    ResultadoTributos r = CalculaDesoneracao(e, ctx);
    EXPECT_EQ(r.item.VALOR_DESONERACAO, R(33.33));
    EXPECT_TRUE(r.item.Liberado(Liberacao::ValorDesoneracao));

    // A change of the relief rate releases it; then the formula applies.
    const ResultadoTributos solta = SaidaCampo(e, CampoEditado::AliquotaDesoneracao, true);
    EXPECT_FALSE(solta.item.Liberado(Liberacao::ValorDesoneracao));
    e.item = solta.item;
    EXPECT_EQ(CalculaDesoneracao(e, ctx).item.VALOR_DESONERACAO, R(136.3636));  // 1.000,00 / 0,88 x 0,12

    // The gross-ups divide by 1 - A / 100.
    e.item.ALIQUOTA_DESONERACAO = 100;
    r = CalculaDesoneracao(e, ctx);
    ASSERT_TRUE(r.recusa);
    EXPECT_STREQ(r.recusa.campo, "ALIQUOTA_DESONERACAO");
    EXPECT_EQ(r.item.VALOR_DESONERACAO, R(33.33));
    // The base formula does not divide: 100 % of the base is fine there.
    ctx.V_CodigoTipoTributacao = 1;
    e.item.POSSUI_RESOLUCAO_ICMS_SEFAZ = 0;
    e.item.BASE_CALCULO_ICMS = R(800);
    r = CalculaDesoneracao(e, ctx);
    EXPECT_FALSE(r.recusa);
    EXPECT_EQ(r.item.VALOR_DESONERACAO, R(800));
}

TEST(Desoneracao, TheSpecialRegimeSplitsDueAndRelievedIcmsToEvenCents)
{
    const struct {
        double base, aliquota, desoneracao, devido, desonerado;
    } casos[] = {
        {1000, 12, 20, 96, 24},
        {1000, 12, 100, 0, 120},
        {0.625, 100, 50, 0.31, 0.31},  // 0.3125 each: ties go to the even cent
        // 105,00 at 17 %, half relieved: 8,925 each, the even cent 8,92 (the binary figure of
        // the double arithmetic gave 8,93 twice).
        {105, 17, 50, 8.92, 8.92},
        // 105,50 at 18 %, half relieved: 9,495 each, 9,50 (the double gave 9,49).
        {105.5, 18, 50, 9.50, 9.50},
        {1000, 12, 0, 120, 0},
    };
    for (const auto& caso : casos) {
        const IcmsDesonerado d = CalculaIcmsDesonerado(R(caso.base), caso.aliquota, caso.desoneracao);
        EXPECT_EQ(d.devido, R(caso.devido)) << caso.base << " " << caso.desoneracao;
        EXPECT_EQ(d.desonerado, R(caso.desonerado)) << caso.base << " " << caso.desoneracao;
    }

    // Through the recalculation: only with its flag, the regime and the row in edit.
    EntradaTributos e = ItemComum();
    e.editor.V_PossuiRegimeEspecial = 1;
    e.item.BASE_CALCULO_ICMS = R(1000);
    e.item.ALIQUOTA_DESONERACAO = 20;
    Atualizacoes a;
    a.valorDesoneracao = true;
    ResultadoTributos r = VerificaSituacao(e, a);
    EXPECT_EQ(r.item.VALOR_ICMS_NFE, R(96));
    EXPECT_EQ(r.item.VALOR_DESONERACAO, R(24));
    e.editor.V_PossuiRegimeEspecial = 0;
    EXPECT_EQ(VerificaSituacao(e, a).item.VALOR_DESONERACAO, R(0));
    // A rate of 0 drops an earlier relief.
    e.editor.V_PossuiRegimeEspecial = 1;
    e.item.ALIQUOTA_DESONERACAO = 0;
    e.item.VALOR_DESONERACAO = R(24);
    EXPECT_EQ(VerificaSituacao(e, a).item.VALOR_DESONERACAO, R(0));
}

TEST(Desoneracao, TheReliefFieldsOpenByCategorySwitchOrRegime)
{
    const struct {
        int boletim, exige, motivo, regime, liberado;
        bool aliquota, valor, zerados;
    } casos[] = {
        {1, 1, 0, 0, 0, true, false, false},
        {1, 0, 9, 0, 1, true, true, false},
        {1, 0, 0, 1, 0, true, true, false},   // the switch without reason or benefit: by regime
        {0, 0, 0, 1, 0, true, true, false},
        {0, 0, 0, 0, 0, false, false, true},
        {0, 0, 9, 0, 0, false, false, false},
    };
    for (const auto& caso : casos) {
        EntradaTributos e = ItemComum();
        e.cabecalho.SOLICITAR_BOLETIM_OCORRENCIA = caso.boletim;
        e.cabecalho.EXIGE_BENEFICIO_FISCAL_ICMS = caso.exige;
        e.item.MOTIVO_DESONERACAO_ICMS = caso.motivo;
        e.item.Libera(Liberacao::ValorDesoneracao, caso.liberado == 1);
        e.item.ALIQUOTA_DESONERACAO = 7;
        e.item.VALOR_DESONERACAO = R(70);
        ResultadoTributos r{e.item, {}, {}};
        Calculo c{r.item, e, r.tela};
        HabilitaDesoneracao(c, caso.regime);
        EXPECT_EQ(r.tela.Campo(Controle::AliquotaDesoneracao).habilitado, caso.aliquota);
        EXPECT_EQ(r.tela.Campo(Controle::ValorDesoneracao).habilitado, caso.valor);
        EXPECT_EQ(r.tela.Campo(Controle::ValorDesoneracao).cor, caso.valor ? Cor::Janela : Cor::Menu);
        EXPECT_EQ(r.item.VALOR_DESONERACAO, R(caso.zerados ? 0 : 70));
        EXPECT_DOUBLE_EQ(r.item.ALIQUOTA_DESONERACAO, caso.zerados ? 0 : 7);
    }
}

} // namespace
