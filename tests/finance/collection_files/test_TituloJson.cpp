// The JSON form of a title: dotted and nested keys, the kinds of values, and the
// refusals that name the key.
#include "CobrancaTeste.h"

#include "finance/boletos/engine/gbObjetoJson.h"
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

// A member given twice is refused, naming it, on every road a text is read by: the whole
// document, a list read object by object, one title; the parsed document alone would keep
// the last of the two.
TEST(TituloJson, AMemberGivenTwiceIsRefused)
{
    const struct {
        const char* json;
        const char* mensagem;
        int titulos;  // titles of the list handed on before the refusal
    } casos[] = {
        {R"([{"Carteira": "109", "Carteira": "999"}])", "Título 1: Campo Carteira do título: informado mais de uma vez", 0},
        {R"([{"NossoNumero": "1"}, {"NossoNumero": "2", "Sacado": {"Nome": "A", "Nome": "B"}}])",
         "Título 2: Campo Sacado.Nome do título: informado mais de uma vez", 1},
        {R"([{"NossoNumero": "1"}, {"Sacado.Nome": "A", "Sacado": {"Nome": "B"}}])",
         "Título 2: Campo Sacado.Nome do título: informado mais de uma vez", 1},
        // Escapes spell the same key: "\u0043arteira" is "Carteira".
        {R"([{"Carteira": "109", "\u0043arteira": "999"}])", "Título 1: Campo Carteira do título: informado mais de uma vez", 0},
        // A title the object reader declines (an exponent) read through its parsed object.
        {R"([{"ValorDocumento": 1e2}, {"Carteira": "1", "Carteira": "2"}])",
         "Título 2: Campo Carteira do título: informado mais de uma vez", 1},
        // One object, not a list.
        {R"({"Sacado": {"Endereco": {"CEP": "1", "Rua": "x", "CEP": "2"}}})",
         "Título 1: Campo Sacado.Endereco.CEP do título: informado mais de uma vez", 0},
    };
    for (const auto& caso : casos) {
        TgbTituloList lista;
        EXPECT_EQ(mensagemDe([&] { LerTitulosJson(caso.json, lista); }), QString::fromUtf8(caso.mensagem)) << caso.json;
        EXPECT_EQ(lista.Count(), caso.titulos) << caso.json;
        EXPECT_EQ(mensagemDe([&] { TitulosDeJson(caso.json); }), QString::fromUtf8(caso.mensagem)) << caso.json;
    }
    EXPECT_EQ(mensagemDe([&] { TituloDeJson(R"({"Carteira": "109", "Carteira": "999"})"); }),
              QStringLiteral("Campo Carteira do título: informado mais de uma vez"));
    // The same key in two objects, or in two titles, is no repetition.
    TgbTituloList lista;
    LerTitulosJson(R"([{"Sacado": {"Nome": "A"}, "Cedente": {"Nome": "B"}}, {"Sacado": {"Nome": "C"}}])", lista);
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.GetItem(1).Sacado.Nome, QStringLiteral("C"));
}

// A title read whole carries a portfolio its bank's manual lists (Itaú's); a bank without a
// list takes any. Every road of the text refuses the same title with the same message.
TEST(TituloJson, ItausTitlesCarryAPortfolioOfItau)
{
    const auto titulos = [](const char* banco, const char* carteira) {
        return QStringLiteral(R"([{"NossoNumero": "1", "Cedente.ContaBancaria.Banco.Codigo": "341", "Carteira": "109"},)"
                              R"( {"Cedente": {"ContaBancaria": {"Banco": {"Codigo": "%1"}}}, "Carteira": "%2"}])")
            .arg(QLatin1String(banco), QLatin1String(carteira))
            .toUtf8();
    };
    const struct {
        const char* banco;
        const char* carteira;
        const char* mensagem;  // empty: taken
    } casos[] = {
        {"341", "999", "Título 2: Campo Carteira do título: \"999\" não é uma carteira do banco 341"},
        {"341", "9", "Título 2: Campo Carteira do título: \"9\" não é uma carteira do banco 341"},
        {"341", "I09", "Título 2: Campo Carteira do título: \"I09\" não é uma carteira do banco 341"},
        {"341", " ", "Título 2: Campo Carteira do título: o título não tem carteira"},
        {"341", "", "Título 2: Campo Carteira do título: o título não tem carteira"},
        {"341", "175", ""},
        {"341", " 0109 ", ""},
        {"104", "999", ""},
        {"237", "09", ""},
    };
    for (const auto& caso : casos) {
        const QByteArray json = titulos(caso.banco, caso.carteira);
        TgbTituloList lista;
        EXPECT_EQ(mensagemDe([&] { LerTitulosJson(json, lista); }), QString::fromUtf8(caso.mensagem)) << json.constData();
        EXPECT_EQ(lista.Count(), *caso.mensagem ? 1 : 2) << json.constData();
        // Titles the object reader declines (an exponent), a text of one object read as a
        // whole document, and one title.
        QByteArray declinado = json;
        declinado.replace(R"("NossoNumero": "1")", R"("ValorDocumento": 1e2)");
        EXPECT_EQ(mensagemDe([&] { TitulosDeJson(declinado); }), QString::fromUtf8(caso.mensagem)) << declinado.constData();
        const QByteArray um = QJsonDocument(QJsonDocument::fromJson(json).array().at(1).toObject()).toJson();
        const QString doTitulo = QString::fromUtf8(caso.mensagem).remove(QStringLiteral("Título 2: "));
        EXPECT_EQ(mensagemDe([&] { TitulosDeJson(um); }), doTitulo.isEmpty() ? doTitulo : QStringLiteral("Título 1: ") + doTitulo);
        EXPECT_EQ(mensagemDe([&] { TituloDeJson(um); }), doTitulo);
    }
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
    // Runs of backslashes before a quote, brackets in long texts across the blocks the
    // split reads.
    documentos << QByteArray(R"([{"SeuNumero": "x\\", "Carteira": "\\\"}]{", "NumeroDocumento": "0123456789abcdef}]\"{[0123456789"},)"
                             R"( {"NossoNumero": "8", "SeuNumero": "\\\\"}])");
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
    EXPECT_TRUE(TgbTitulosJson(documentos[documentos.size() - 5]).EmPartes());
    TgbTituloList estranhos;
    LerTitulosJson(documentos[documentos.size() - 4], estranhos);
    ASSERT_EQ(estranhos.Count(), 2);
    EXPECT_EQ(estranhos.GetItem(0).SeuNumero, QStringLiteral("a}\"{["));
    EXPECT_EQ(estranhos.GetItem(0).Instrucoes, (QStringList{"]", "{"}));

    // Objects that name a member twice, after one that named the same paths once, are
    // refused as the whole document refuses them; the title before is handed on.
    const std::pair<QByteArray, const char*> repetidos[] = {
        {R"([{"Cedente.Nome": "a", "NossoNumero": "1"}, {"Cedente.Nome": "a", "Cedente": {"Nome": "b"}}])", "Cedente.Nome"},
        {R"([{"Sacado.Nome": "a", "NossoNumero": "1"}, {"Sacado.Nome": "a", "NossoNumero": "2", "Sacado": {"Nome": "c"}}])",
         "Sacado.Nome"},
    };
    for (const auto& [json, campo] : repetidos) {
        const QString esperado = QStringLiteral("Título 2: Campo %1 do título: informado mais de uma vez").arg(QLatin1String(campo));
        TgbTituloList lidos;
        EXPECT_EQ(mensagemDe([&] { LerTitulosJson(json, lidos); }), esperado);
        EXPECT_EQ(lidos.Count(), 1);
        TgbTituloList esperados;
        EXPECT_EQ(mensagemDe([&] { doDocumentoInteiro(json, esperados); }), esperado.mid(QStringLiteral("Título 2: ").size()));
    }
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

// The strict reader of one object: what it takes, by the paths and values it hands on, and
// what it declines for QJsonDocument to read instead.
TEST(TituloJson, TheStrictObjectReaderTakesPlainJsonAndDeclinesTheRest)
{
    const struct {
        const char* json;
        const char* membros;  // "path=kind:value|..." of a taken object; null: declined
    } casos[] = {
        {R"({})", ""},
        {R"( {"a": "x"})", nullptr},
        {R"({"a": "x"} )", nullptr},
        {R"({"a":"x", "b": {"c": 12, "d": {"e": -0.5}}, "f": [1, "y", null, true], "g": false, "h": null})",
         "a=T:x|b.c=N:12|b.d.e=N:-0.5|f=L:N:1,T:y,0:,B:1|g=B:0|h=0:"},
        {"{\"a\": \"\\u00e7\\n\\\"\\/\\\\\", \"b\": \"S\xc3\xa3o\"}", "a=T:\xc3\xa7\n\"/\\|b=T:S\xc3\xa3o"},
        {R"({"a": "x", "a": "y"})", nullptr},
        {R"({"a": {"b": 1}, "a": {"c": 2}})", nullptr},
        {R"({"a\u0041": "x"})", nullptr},
        {"{\"\xc3\xa7\": \"x\"}", nullptr},
        {"{\"a\": \"\xc3\"}", nullptr},
        {"{\"a\": \"\xf0\x9f\x98\x80\"}", nullptr},
        {R"({"a": "\ud83d\ude00"})", nullptr},
        {R"({"a": "\u0001"})", nullptr},
        {"{\"a\": \"\t\"}", nullptr},
        {R"({"a": "\x"})", nullptr},
        {R"({"a": 1e2})", nullptr},
        {R"({"a": 01})", nullptr},
        {R"({"a": 1.})", nullptr},
        {R"({"a": -})", nullptr},
        {R"({"a": 1234567890123456789})", nullptr},
        {R"({"a": [[1]]})", nullptr},
        {R"({"a": [{}]})", nullptr},
        {R"({"a": tru})", nullptr},
        {R"({"a": 1,})", nullptr},
        {R"({"a" 1})", nullptr},
        {R"({"a": 1)", nullptr},
    };
    for (const auto& caso : casos) {
        QStringList membros;
        const bool lido = LerObjetoJson(QByteArrayView(caso.json), [&](const QString& caminho, const TgbValorJson& v) {
            auto texto = [](const TgbValorJson& x) {
                if (x.isString())
                    return QStringLiteral("T:") + x.toString();
                if (x.isDouble())
                    return QStringLiteral("N:") + QString::number(x.toDouble());
                if (x.isBool())
                    return QStringLiteral("B:") + QString::number(x.toBool());
                return QStringLiteral("0:");
            };
            QString valor;
            if (v.isArray()) {
                QStringList itens;
                for (const TgbValorJson& item : v.toArray())
                    itens << texto(item);
                valor = QStringLiteral("L:") + itens.join(u',');
            } else {
                valor = texto(v);
            }
            membros << caminho + u'=' + valor;
            return true;
        });
        if (!caso.membros) {
            EXPECT_FALSE(lido) << caso.json;
            continue;
        }
        EXPECT_TRUE(lido) << caso.json;
        EXPECT_EQ(membros.join(u'|'), QString::fromUtf8(caso.membros)) << caso.json;
    }
    // A member may decline the object too.
    EXPECT_FALSE(LerObjetoJson(QByteArrayView(R"({"a": 1})"), [](const QString&, const TgbValorJson&) { return false; }));
}

// What the whole document gives for a list of one object: its title, or its refusal as
// LerTitulosJson words it.
QString peloDocumento(const QByteArray& json, TgbTituloList& lista)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError)
        return QStringLiteral("JSON inválido na posição %1: %2").arg(erro.offset).arg(erro.errorString());
    // A key written twice, which the parsed document has dropped, is refused.
    if (const auto repetida = ChaveRepetidaJson(json))
        return QStringLiteral("Título 1: Campo %1 do título: informado mais de uma vez").arg(repetida->Caminho);
    auto t = std::make_unique<TgbTitulo>();
    const QString mensagem = mensagemDe([&] { LerTituloJson(doc.array().first().toObject(), *t); });
    if (!mensagem.isEmpty())
        return QStringLiteral("Título 1: ") + mensagem;
    lista.Insert(0, std::move(t));
    return QString();
}

// Titles read straight from their bytes are those the whole document gives, and so are the
// refusals, for plain objects and for those the strict reader declines or a member refuses.
TEST(TituloJson, TitlesReadStraightFromTheirBytesAreThoseOfTheWholeDocument)
{
    RegistrarArquivosCobrancaBancos();
    const char* objetos[] = {
        R"({"NossoNumero": 123, "Cedente": {"ContaBancaria": {"Banco": {"Codigo": "1"}, "ImprimirDigitoBoleto": 1}},
            "Cedente.Cedente7posicoes": true, "DataVencimento": "05/03/2024", "ValorDocumento": "1.234,56",
            "ValorIOF": 0.1, "TipoOcorrencia": "toRemessaBaixar", "Instrucoes": ["A", 2, null], "Sacado.Endereco.CEP": "01310100"})",
        R"({"Instrucoes": "A\nB", "SeuNumero": null, "DataDocumento": "", "Parcela": 7, "ValorDocumento": -0})",
        R"({"ValorDocumento": 87.005})",
        R"({"ValorDocumento": 12345678901234.5})",
        R"({"ValorDocumento": 1e3})",
        R"({"NossoNumero": 12345678901234567})",
        R"({"NossoNumero": 1.5})",
        R"({"NossoNumero": {}})",
        R"({"Cedente": {}, "Sacado": {"Endereco": {}}})",
        R"({"Cedente.ContaBancaria.ImprimirDigitoBoleto": 2147483648})",
        R"({"Cedente.ContaBancaria.ImprimirDigitoBoleto": -3})",
        R"({"Cedente.ContaBancaria.ImprimirDigitoBoleto": 1.0})",
        R"({"Cedente.ContaBancaria.ImprimirDigitoBoleto": " 12 "})",
        R"({"Cedente.Nome": "a", "Cedente": {"Nome": "b"}})",
        R"({"Cedente": {"Nome": "b"}, "Cedente.Nome": "a"})",
        R"({"Cedente": {"Nome": "b"}, "Cedente": {"NumeroCPFCGC": "1"}})",
        R"({"NossoNumero": "1", "NossoNumero": "2"})",
        R"({"Sacado.Nome": "Jos\u00e9 \"Z\" \/ \\"})",
        "{\"Sacado.Nome\": \"Jos\xc3\xa9 \xf0\x9f\x98\x80\"}",
        "{\"Sacado.Nome\": \"Jos\xc3\"}",
        R"({"ValorDocumento": "dez", "Apelido": 1})",
        R"({"TipoOcorrencia": "toRemessaBaixar", "Sacado.TipoInscricao": "tiNinguem"})",
        R"({"Cedente.Cedente7posicoes": 1})",
        R"({"Instrucoes": [["A"]]})",
        R"({"Instrucoes": [{"A": 1}]})",
        R"({"DataVencimento": 5})",
        R"({"DataVencimento": "5/3/2024"})",
        R"({"DataVencimento": "31/02/2024"})",
        R"({"NossoNumero": true})",
        R"({"NossoNumero": "1",})",
        R"({"ValorDocumento": 12345678901234})",
        R"({"ValorDocumento": 123456789012345})",
        R"({"ValorDocumento": 0.05, "ValorIOF": -12.5, "ValorAbatimento": 100.10, "ValorDesconto": -0.00})",
        "{\"Sacado.Nome\": \"\xe2\x82\xac \xed\x9f\xbf \xc3\xa9\\n\\u00e7x\"}",
        "{\"Sacado.Nome\": \"\xed\xa0\x80\"}",
        "{\"Sacado.Nome\": \"\xe0\x80\x80\"}",
        "{\"Sacado.Nome\": \"\xc0\x80\"}",
        "{\"Sacado.Nome\": \"\xef\xbf\xbd\"}",
        "{\"Sacado.Nome\": \"\xc3\xa9\\ud7ff\\ue000\"}",
    };
    for (const char* objeto : objetos) {
        const QByteArray json = QByteArray("[") + objeto + "]";
        TgbTituloList lidos, esperados;
        const QString mensagem = mensagemDe([&] { LerTitulosJson(json, lidos); });
        EXPECT_EQ(mensagem, peloDocumento(json, esperados)) << objeto;
        ASSERT_EQ(lidos.Count(), esperados.Count()) << objeto;
        if (lidos.Count() == 1)
            EXPECT_EQ(TituloParaJson(lidos.GetItem(0)), TituloParaJson(esperados.GetItem(0))) << objeto;
        // A title of a list read one at a time, as the remittance job reads it.
        const TgbTitulosJson emPartes(json);
        if (emPartes.EmPartes()) {
            std::unique_ptr<TgbTitulo> t;
            EXPECT_EQ(mensagemDe([&] { t = emPartes.Ler(0); }), mensagem) << objeto;
            if (t && esperados.Count() == 1)
                EXPECT_EQ(TituloParaJson(*t), TituloParaJson(esperados.GetItem(0))) << objeto;
        }
    }
}

} // namespace
