// The tax checks: situation codes against their registers, rates and amounts of
// taxed codes on a save, the CFOP and the credit base and type, individuals'
// PIS/COFINS, and the state the checks give the edits and boxes.
#include "purchasing/invoices/taxes/Validacoes.h"

#include "TributosFixture.h"

#include <gtest/gtest.h>

using namespace torka::purchasing::taxes;
using namespace torka::purchasing::taxes::teste;

namespace {

struct Tela {
    EntradaTributos e;
    ResultadoTributos r;
    Calculo c;
    explicit Tela(EntradaTributos entrada) : e(std::move(entrada)), r{e.item, {}, {}}, c{r.item, e, r.tela} {}
};

TEST(Validacoes, IcmsCodeChecksTheRegisterAndOnSaveTheRateAndAmount)
{
    const struct {
        const char* nome;
        bool cadastrada;
        int tipo, diferimento;
        double aliquota, valor;
        bool valida;
        int ressarcimento;
        const char* mensagem;
    } casos[] = {
        {"sem_registro", false, 1, 0, 12, 120, true, 0,
         "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"},
        {"sem_aliquota", true, 1, 0, 0, 0, true, 0, "A alíquota de ICMS deve ser maior que zero. Por favor verifique!"},
        {"sem_valor", true, 1, 0, 12, 0, true, 0, "O valor de ICMS deve ser maior que zero. Por favor verifique!"},
        {"diferido_sem_valor", true, 1, 1, 12, 0, true, 0, ""},
        {"refresco", true, 1, 0, 0, 0, false, 0, ""},
        // The category given is read: one that reimburses ST skips the checks.
        {"ressarcimento", true, 1, 0, 0, 0, true, 1, ""},
        {"correto", true, 1, 0, 12, 120, true, 0, ""},
    };
    for (const auto& caso : casos) {
        EntradaTributos e = ItemComum();
        e.situacoes.icms = IcmsTributado(1, caso.diferimento);
        e.situacoes.icms.cadastrada = caso.cadastrada;
        e.item.ICMS = caso.aliquota;
        e.item.VALOR_ICMS_NFE = R(caso.valor);
        Tela t(e);
        const CategoriaNotaEntrada categoria{caso.ressarcimento};
        const Validacao v = ValidaSituacaoIcms(t.c, caso.valida, 0, 0, false, &categoria);
        EXPECT_EQ(v.ok, *caso.mensagem == 0) << caso.nome;
        EXPECT_EQ(v.mensagem, QString::fromUtf8(caso.mensagem)) << caso.nome;
    }
    EXPECT_EQ(NumeroCategoria("12"), 12);
    EXPECT_EQ(NumeroCategoria(""), 0);
    EXPECT_EQ(NumeroCategoria("12a"), 0);
}

TEST(Validacoes, UntaxedIcmsCodesCloseTheRateExceptOnSaveAndForCode090)
{
    const struct {
        const char* codigo;
        bool valida;
        int transferencia, regime;
        bool aberta, caixa;
    } casos[] = {
        {"040", false, 0, 0, false, false},  // refresh: closed and zeroed
        {"040", true, 0, 0, true, false},    // save check: left open
        {"040", true, 1, 0, false, false},
        {"090", false, 0, 1, true, true},    // special regime: open, the box may be checked
        {"090", false, 1, 0, true, true},
    };
    for (const auto& caso : casos) {
        EntradaTributos e = ItemComum();
        e.item.CODIGO_SITUACAO_TRIBUTARIA = caso.codigo;
        e.situacoes.icms = IcmsDeTipo(2);
        e.item.VALOR_ICMS_NFE = R(120);
        e.item.Libera(Liberacao::ValorIcms, true);
        Tela t(e);
        const Validacao v = ValidaSituacaoIcms(t.c, caso.valida, caso.transferencia, caso.regime, true, nullptr);
        EXPECT_TRUE(v.ok);
        EXPECT_EQ(t.r.tela.Campo(Controle::AliquotaIcms).habilitado, caso.aberta) << caso.codigo << caso.valida;
        EXPECT_DOUBLE_EQ(t.r.item.ICMS, caso.aberta ? 12 : 0) << caso.codigo << caso.valida;
        EXPECT_EQ(t.r.tela.CaixaDe(Caixa::LiberaValorIcms).habilitada, caso.caixa);
        EXPECT_EQ(t.r.item.Liberado(Liberacao::ValorIcms), caso.caixa);
        EXPECT_EQ(t.r.tela.Campo(Controle::ValorIcms).cor, caso.caixa ? Cor::Destaque : Cor::Apagado);
        EXPECT_EQ(t.r.tela.Campo(Controle::ValorIcms).somenteLeitura, !caso.caixa);
    }
}

TEST(Validacoes, IpiCodeChecks)
{
    const struct {
        const char* nome;
        SituacaoIpi situacao;
        double aliquota, valor;
        bool valida;
        const char* mensagem;
        bool aberta;
    } casos[] = {
        {"sem_registro", {false, 1, 'E', 0}, 10, 10, true,
         "Código Situação Tributária de IPI não cadastrado. Por Favor verifique!", true},
        {"de_saida", {true, 1, 'S', 0}, 10, 10, true,
         "Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!", true},
        {"sem_aliquota", {true, 1, 'E', 0}, 0, 10, true, "A alíquota de IPI deve ser maior que zero. Por favor verifique!", true},
        {"sem_valor", {true, 1, 'E', 0}, 10, 0, true, "O valor de IPI deve ser maior que zero. Por favor verifique!", true},
        // Taxed at rate zero: no checks, and the refresh closes and zeroes the edits.
        {"aliquota_zero", {true, 1, 'E', 1}, 0, 0, true, "", true},
        {"aliquota_zero_refresco", {true, 1, 'E', 1}, 5, 5, false, "", false},
        {"isenta_refresco", {true, 2, 'E', 0}, 5, 5, false, "", false},
    };
    for (const auto& caso : casos) {
        EntradaTributos e = ItemComum();
        e.situacoes.ipi = caso.situacao;
        e.item.IPI = caso.aliquota;
        e.item.VALOR_IPI_NFE = R(caso.valor);
        Tela t(e);
        const Validacao v = ValidaSituacaoIpi(t.c, caso.valida, true);
        EXPECT_EQ(v.mensagem, QString::fromUtf8(caso.mensagem)) << caso.nome;
        EXPECT_EQ(v.ok, *caso.mensagem == 0) << caso.nome;
        if (v.ok) {
            EXPECT_EQ(t.r.tela.Campo(Controle::AliquotaIpi).habilitado, caso.aberta) << caso.nome;
            EXPECT_EQ(t.r.item.VALOR_IPI_NFE, R(caso.aberta ? caso.valor : 0)) << caso.nome;
        }
    }
}

TEST(Validacoes, PisCofinsCodeChecksAndRefusesKindsWithoutEntryTaxesWithAMessage)
{
    const struct {
        const char* nome;
        int tipo, aliquotaZero;
        double aliquota;
        bool valida;
        bool ok, comMensagem, abertos;
    } casos[] = {
        {"tributada", 1, 0, 1.65, true, true, false, true},
        {"sem_aliquota", 1, 0, 0, true, false, true, true},
        {"isenta", 2, 0, 1.65, true, true, false, false},
        {"aliquota_zero", 1, 1, 1.65, true, true, false, false},
        {"outras", 3, 0, 0, true, true, false, true},
        {"diferenca", 4, 0, 1.65, true, false, true, true},
        {"substituicao", 5, 0, 1.65, false, false, true, true},
    };
    for (const auto& caso : casos) {
        EntradaTributos e = ItemComum();
        e.situacoes.pisCofins.CODIGO_TIPO_TRIBUTACAO = caso.tipo;
        e.situacoes.pisCofins.TRIBUTADO_ALIQUOTA_ZERO = caso.aliquotaZero;
        e.item.ALIQUOTA_PERCENTUAL_PIS = caso.aliquota;
        e.item.VALOR_PIS_NFE = e.item.VALOR_COFINS_NFE = R(10);
        e.item.Libera(Liberacao::ValorPis, true);
        Tela t(e);
        const Validacao v = ValidaSituacaoPisCofins(t.c, caso.valida, true);
        EXPECT_EQ(v.ok, caso.ok) << caso.nome;
        EXPECT_EQ(!v.mensagem.isEmpty(), caso.comMensagem) << caso.nome;
        EXPECT_EQ(t.r.item.VALOR_PIS_NFE, R(caso.abertos ? 10 : 0)) << caso.nome;
        // The boxes are set even after a failed check: open for kinds 1 and 3.
        const bool caixa = caso.tipo == 1 || caso.tipo == 3;
        EXPECT_EQ(t.r.tela.CaixaDe(Caixa::LiberaValorPis).habilitada, caixa) << caso.nome;
        EXPECT_EQ(t.r.item.Liberado(Liberacao::ValorPis), caixa) << caso.nome;
    }
    EntradaTributos e = ItemComum();
    e.situacoes.pisCofins.OPERACAO = 'S';
    Tela t(e);
    EXPECT_EQ(ValidaSituacaoPisCofins(t.c, true, false).mensagem,
              QString::fromUtf8("Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. "
                                "Por Favor verifique!"));
}

TEST(Validacoes, CfopCreditAndIndividualChecksGiveTheSystemsMessages)
{
    EXPECT_EQ(ValidaCfopEntrada(std::nullopt).mensagem,
              QString::fromUtf8("É necessário informar um CFOP válido! Por favor verifique!"));
    EXPECT_EQ(ValidaCfopEntrada('S').mensagem, QString::fromUtf8("O CFOP informado não é de Entrada! Por favor, verifique! "));
    EXPECT_TRUE(ValidaCfopEntrada('E').ok);

    QString descricao = QStringLiteral("antiga");
    Validacao v = ValidaTipoCreditoCfop(std::nullopt, 1102, descricao);
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.mensagem, QString::fromUtf8("Tipo de Crédito não permitido para o CFOP 1102! "));
    EXPECT_TRUE(descricao.isEmpty());
    v = ValidaBaseCreditoCfop(std::nullopt, 2556, descricao);
    EXPECT_EQ(v.mensagem, QString::fromUtf8("Base de Crédito não permitido para o CFOP 2556! "));
    v = ValidaBaseCreditoCfop(QStringLiteral("Aquisição de bens para revenda"), 1102, descricao);
    EXPECT_TRUE(v.ok);
    EXPECT_EQ(descricao, QStringLiteral("Aquisição de bens para revenda"));

    v = ValidaPisCofinsPessoaFisica("50", "F", 0);
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.mensagem, QString::fromUtf8("Situação Tributária 50 de Pis/Cofins não permitida para pessoa física!\r"
                                            "Verifique o parâmetro \"Permite Lançamento para Pessoa Fisica\" no "
                                            "cadastro de Situação Tributária de Pis/Cofins."));
    EXPECT_TRUE(ValidaPisCofinsPessoaFisica("50", "F", 1).ok);
    EXPECT_TRUE(ValidaPisCofinsPessoaFisica("50", "J", 0).ok);
    EXPECT_TRUE(ValidaPisCofinsPessoaFisica("50", "F", std::nullopt).ok);
}

} // namespace
