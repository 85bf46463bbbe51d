// The CFOP's kind against the states, the monophasic ICMS code guard and the DIEF codes.
#include "purchasing/invoices/items/RegrasFiscaisItem.h"

#include <gtest/gtest.h>

#include <vector>

using namespace torka::purchasing::items;

TEST(RegrasFiscaisItem, CfopContraOsEstados)
{
    const struct {
        bool frete;
        const char *empresa, *parceiro, *tipo;
        const char* mensagem;  // its start; none = accepted
    } casos[] = {
        {false, "SP", "SP", "DE", nullptr},
        {false, "SP", "SP", "FE", "Não pode utilizar esta CFOP, pois não é de Dentro do Estado!"},
        {false, "SP", "EX", "EI", nullptr},
        {false, "SP", "EX", "FE", "Não pode utilizar esta CFOP, pois não é Exportação/Importação !"},
        {false, "SP", "EX", "DE", "Não pode utilizar esta CFOP, pois não é Exportação/Importação !"},
        {false, "SP", "MS", "FE", nullptr},
        {false, "SP", "MS", "DE", "Não pode utilizar esta CFOP, pois não é Fora do Estado!"},
        {false, "SP", "MS", "EI", "Não pode utilizar esta CFOP, pois não é Fora do Estado!"},
        {true, "SP", "MS", "DE", nullptr},
        {true, "SP", "EX", "FE", nullptr},
    };
    for (const auto& c : casos) {
        const auto recusa = ChecaCfopEstados(c.frete, QString::fromUtf8(c.empresa), QString::fromUtf8(c.parceiro),
                                             QString::fromUtf8(c.tipo));
        const std::string caso = std::string(c.empresa) + "/" + c.parceiro + "/" + c.tipo;
        if (!c.mensagem)
            EXPECT_FALSE(recusa) << caso;
        else
            EXPECT_EQ(recusa.value_or(QString()), QString::fromUtf8(c.mensagem)) << caso;
    }
    EXPECT_EQ(TipoNaturezaDosEstados(QStringLiteral("SP"), QStringLiteral("SP")), QStringLiteral("DE"));
    EXPECT_EQ(TipoNaturezaDosEstados(QStringLiteral("SP"), QStringLiteral("EX")), QStringLiteral("EI"));
    EXPECT_EQ(TipoNaturezaDosEstados(QStringLiteral("SP"), QStringLiteral("MS")), QStringLiteral("FE"));
}

TEST(RegrasFiscaisItem, TrocaDeSituacaoMonofasica)
{
    const struct {
        const char *abertura, *novo;
        const char* mensagem;  // its start; none = allowed
    } casos[] = {
        {"002", "015", "Não é permitido alterar a situação Tributária do item quando ela reflete"},
        {"015", "002", "Não é permitido alterar a situação Tributária do item quando ela reflete"},
        {"053", "061", nullptr},
        {"040", "061", "Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é"},
        {"061", "000", "Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação Monofásica"},
        {"000", "040", nullptr},
    };
    for (const auto& c : casos) {
        const QString abertura = QString::fromUtf8(c.abertura);
        const auto recusa = VerificaTrocaSituacaoMonofasica(SituacaoMonofasica(abertura), abertura, QString::fromUtf8(c.novo));
        const std::string caso = std::string(c.abertura) + " -> " + c.novo;
        if (!c.mensagem)
            EXPECT_FALSE(recusa) << caso;
        else {
            ASSERT_TRUE(recusa) << caso;
            EXPECT_TRUE(recusa->startsWith(QString::fromUtf8(c.mensagem))) << caso;
        }
    }
}

TEST(RegrasFiscaisItem, CodigosDaListaDief)
{
    const struct {
        const char *operacao, *tipo;
        double valor;
        std::vector<int> codigos;
    } casos[] = {
        {"E", "DE", 10, {1}},       {"E", "DE", 0, {3, 4, 5}}, {"E", "FE", 0.01, {1}}, {"E", "FE", 0, {2, 3, 4, 5}},
        {"E", "EI", 0, {}},         {"E", "DE", -1, {}},       {"S", "DE", 10, {}},
    };
    for (const auto& c : casos) {
        const auto codigos = CodigosDief(QString::fromUtf8(c.operacao), QString::fromUtf8(c.tipo), c.valor);
        EXPECT_EQ(std::vector<int>(codigos.begin(), codigos.end()), c.codigos) << c.operacao << c.tipo << c.valor;
    }
    EXPECT_EQ(OperacaoDiefCfop(3, 1, 0, 0), 3);
    EXPECT_EQ(OperacaoDiefCfop(3, 1, -2, 0), 3);
    EXPECT_EQ(OperacaoDiefCfop(3, 1, 0, 5), 1);
    EXPECT_EQ(OperacaoDiefCfop(3, 1, 5, 0), 1);
}
