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

// Amounts: a JSON number is the number it writes, a text one of two stated forms; a dot
// that may be a thousands separator and more than two decimals are refused, never
// guessed or rounded.
TEST(TituloJson, AmountsInTheirStatedForms)
{
    const struct {
        const char* valor;
        long long centavos;  // -1: refused
        const char* mensagem;
    } casos[] = {
        {"1234.56", 123456, ""},
        {"87.005", -1, "87.005 tem mais de duas casas decimais"},
        {"87.5", 8750, ""},
        {"0", 0, ""},
        {"\"1.234,56\"", 123456, ""},
        {"\"1234,5\"", 123450, ""},
        {"\"12.345.678,90\"", 1234567890, ""},
        {"\"1234.56\"", 123456, ""},
        {"\"1234.5\"", 123450, ""},
        {"\"1234\"", 123400, ""},
        {"\"1.000\"", -1, "\"1.000\" é ambíguo: o ponto separa milhares ou casas decimais?"},
        {"\"12.345\"", -1, "\"12.345\" é ambíguo"},
        {"\"1.234.567\"", -1, "\"1.234.567\" é ambíguo"},
        {"\"87.005\"", -1, "\"87.005\" é ambíguo"},
        {"\"1234.567\"", -1, "\"1234.567\" tem mais de duas casas decimais"},
        {"\"10,005\"", -1, "\"10,005\" tem mais de duas casas decimais"},
        {"\"1.23,45\"", -1, "\"1.23,45\" não é um valor"},
        {"\"1,234.56\"", -1, "\"1,234.56\" não é um valor"},
        {"\"\"", -1, "\"\" não é um valor"},
        {"\"R$ 10,00\"", -1, "não é um valor"},
        {"true", -1, "esperado um valor"},
    };
    for (const auto& caso : casos) {
        const QByteArray json = QByteArray(R"([{"ValorDocumento": )") + caso.valor + "}]";
        TgbTituloList lista;
        const QString mensagem = mensagemDe([&] { LerTitulosJson(json, lista); });
        if (caso.centavos < 0) {
            EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Título 1: Campo ValorDocumento do título: ")))
                << caso.valor << ": " << mensagem.toStdString();
            EXPECT_TRUE(mensagem.contains(QString::fromUtf8(caso.mensagem))) << caso.valor << ": " << mensagem.toStdString();
        } else {
            ASSERT_TRUE(mensagem.isEmpty()) << caso.valor << ": " << mensagem.toStdString();
            EXPECT_EQ(lista.GetItem(0).ValorDocumento, Currency::fromCents(caso.centavos)) << caso.valor;
        }
    }
}

// A list is read one object at a time; what comes out is what the whole document
// gives: the same titles for the golden files and awkward spacing and strings, the
// document's own message for invalid JSON (even after a title that would be
// refused), and a refused title keeps the titles before it.
TgbTituloList& doDocumentoInteiro(const QByteArray& json, TgbTituloList& lista)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    const QJsonArray objetos = doc.isArray() ? doc.array() : QJsonArray{doc.object()};
    for (const QJsonValue& o : objetos) {
        auto t = std::make_unique<TgbTitulo>();
        LerTituloJson(o.toObject(), *t);
        lista.Insert(lista.Count(), std::move(t));
    }
    return lista;
}

TEST(TituloJson, AListReadByObjectsGivesTheWholeDocumentsTitles)
{
    RegistrarArquivosCobrancaBancos();
    QList<QByteArray> documentos;
    for (const QString& nome : QDir(golden(QString())).entryList({QStringLiteral("titulos_*.json")}, QDir::Files))
        documentos << conteudo(golden(nome));
    ASSERT_FALSE(documentos.isEmpty());
    documentos << QByteArray(" \r\n[ {\"SeuNumero\": \"a}\\\"{[\", \"Instrucoes\": [\"]\", \"{\"]} ,\n\t{\"NossoNumero\": 7}\n] \n")
               << QByteArray("[]") << QByteArray("{\"NossoNumero\": \"5\"}") << QByteArray("[{\"NossoNumero\": \"\\u00e7}\"}]");
    for (const QByteArray& json : documentos) {
        TgbTituloList lidos, esperados;
        LerTitulosJson(json, lidos);
        doDocumentoInteiro(json, esperados);
        ASSERT_EQ(lidos.Count(), esperados.Count()) << json.left(80).toStdString();
        for (int i = 0; i < lidos.Count(); ++i)
            EXPECT_EQ(TituloParaJson(lidos.GetItem(i)), TituloParaJson(esperados.GetItem(i))) << i;
    }
    TgbTituloList estranhos;
    LerTitulosJson(documentos[documentos.size() - 4], estranhos);
    ASSERT_EQ(estranhos.Count(), 2);
    EXPECT_EQ(estranhos.GetItem(0).SeuNumero, QStringLiteral("a}\"{["));
    EXPECT_EQ(estranhos.GetItem(0).Instrucoes, (QStringList{"]", "{"}));
}

TEST(TituloJson, ErrorsOfAListReadByObjects)
{
    const struct {
        const char* json;
        const char* inicio;  // the message begins so
        int titulos;         // titles handed on before the refusal
    } casos[] = {
        {R"([{"Cedente.Apelido": "x"}, {"NossoNumero": 1,}])", "JSON inválido na posição", 0},
        {R"([{"NossoNumero": "1"}, {"NossoNumero": 2] )", "JSON inválido na posição", 0},
        {R"([{"NossoNumero": "1"}, {"NossoNumero": "2"},])", "JSON inválido na posição", 0},
        {R"([{"NossoNumero": "1"}] x)", "JSON inválido na posição", 0},
        {R"([{"NossoNumero": "1"}, {"Cedente.Apelido": "x"}, {"NossoNumero": "3"}])",
         "Título 2: Campo desconhecido no título: Cedente.Apelido", 1},
        {R"([{"NossoNumero": "1"}, 3])", "Título 2: esperado um objeto", 1},
    };
    for (const auto& caso : casos) {
        TgbTituloList lista;
        const QString mensagem = mensagemDe([&] { LerTitulosJson(caso.json, lista); });
        EXPECT_TRUE(mensagem.startsWith(QString::fromUtf8(caso.inicio))) << caso.json << ": " << mensagem.toStdString();
        EXPECT_EQ(lista.Count(), caso.titulos) << caso.json;
        // The same message as the whole document gives.
        QJsonParseError erro;
        QJsonDocument::fromJson(caso.json, &erro);
        if (erro.error != QJsonParseError::NoError)
            EXPECT_EQ(mensagem, QStringLiteral("JSON inválido na posição %1: %2").arg(erro.offset).arg(erro.errorString()));
    }
}

} // namespace
