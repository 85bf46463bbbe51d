// The JSON form of a title: dotted and nested keys, the kinds of values, and the
// refusals that name the key.
#include "CobrancaTeste.h"

#include "finance/boletos/engine/gbTituloCampos.h"

using namespace torka;
using namespace torka::cobranca::teste;

namespace {

TEST(TituloJson, ReadsEveryKindOfMember)
{
    TgbTituloList lista;
    LerTitulosJson(R"([{"NossoNumero": 123, "Cedente": {"ContaBancaria": {"Banco": {"Codigo": "1"},
        "ImprimirDigitoBoleto": 1}}, "Cedente.Cedente7posicoes": true, "DataVencimento": "05/03/2024",
        "ValorDocumento": "1.234,56", "ValorIOF": 0.1, "TipoOcorrencia": "toRemessaBaixar",
        "Instrucoes": ["A", "B"], "Sacado.Endereco.CEP": "01310100"}])", lista);
    ASSERT_EQ(lista.Count(), 1);
    const TgbTitulo& t = lista.GetItem(0);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("123"));
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("001"));
    EXPECT_EQ(t.Cedente.ContaBancaria.ImprimirDigitoBoleto, 1);
    EXPECT_TRUE(t.Cedente.Cedente7posicoes);
    EXPECT_EQ(t.DataVencimento.toQDate(), QDate(2024, 3, 5));
    EXPECT_EQ(t.ValorDocumento, Currency::fromCents(123456));
    EXPECT_EQ(t.ValorIOF, Currency::fromCents(10));
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRemessaBaixar);
    EXPECT_EQ(t.Instrucoes, (QStringList{"A", "B"}));
    EXPECT_EQ(t.Sacado.Endereco.CEP, QStringLiteral("01310100"));

    // What TituloParaJson writes reads back to the same members.
    TgbTitulo copia;
    LerTituloJson(TituloParaJson(t), copia);
    EXPECT_EQ(TituloParaJson(copia), TituloParaJson(t));
}

TEST(TituloJson, RefusalsNameTheKey)
{
    const struct {
        const char* json;
        const char* mensagem;
    } casos[] = {
        {R"([{"NossoNumero": "1"}, {"Cedente.Apelido": "x"}])", "Título 2: Campo desconhecido no título: Cedente.Apelido"},
        {R"([{"DataVencimento": "2024-03-05"}])",
         "Título 1: Campo DataVencimento do título: \"2024-03-05\" não é uma data dd/mm/aaaa"},
        {R"([{"ValorDocumento": "dez"}])", "Título 1: Campo ValorDocumento do título: \"dez\" não é um valor"},
        {R"([{"TipoOcorrencia": "registrar"}])",
         "Título 1: Campo TipoOcorrencia do título: \"registrar\" não é um dos valores aceitos"},
        {R"([{"Cedente": {"Cedente7posicoes": 1}}])",
         "Título 1: Campo Cedente.Cedente7posicoes do título: esperado true ou false"},
        {R"([3])", "Título 1: esperado um objeto"},
    };
    for (const auto& caso : casos) {
        TgbTituloList lista;
        EXPECT_EQ(mensagemDe([&] { LerTitulosJson(caso.json, lista); }), QString::fromUtf8(caso.mensagem)) << caso.json;
    }
    TgbTituloList lista;
    EXPECT_TRUE(mensagemDe([&] { LerTitulosJson("[{", lista); }).startsWith(QStringLiteral("JSON inválido na posição")));
}

} // namespace
