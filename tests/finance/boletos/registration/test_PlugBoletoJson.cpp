// The service's bodies as the builders write them from the titles' query.
#include "PlugBoletoFixture.h"

#include "finance/boletos/registration/U_PlugBoleto.h"
#include "finance/boletos/registration/U_PlugBoletoJson.h"
#include "finance/boletos/registration/UDeDadosParaJSON.h"
#include "platform/db/MemoryDataset.h"
#include "platform/values/TextCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::plugboleto;
using namespace torka::plugboleto::testing;

// Checks the request texts built from title rows at three levels: the field lists, the value of a
// single column, and the whole body. A field list fixes the order of the members and pairs an API
// name with a dataset column and a JSON kind. ValorDoCampo turns one such pair into a value,
// MontaBoletos applies the list row by row, and MontaJSONBoletos yields the array text that
// CorpoDoTexto encodes. The tests on PlugBoletoDatabase read the fixture's queries; the others
// need no database and fill a MemoryDataset by hand where they need rows.
TEST(PlugBoletoMapa, TheBoletoListHasItsFiftyNineFieldsInOrder)
{
    const ListaCampos& campos = ListaCamposBoleto();
    ASSERT_EQ(campos.size(), 59u);
    EXPECT_EQ(campos.front().NomeColunaAPI(), QStringLiteral("TituloLocalPagamento"));
    EXPECT_EQ(campos[22].NomeColunaAPI(), QStringLiteral("TituloValor"));
    EXPECT_EQ(campos[22].TipoDoCampoJSON(), TJSONTipoCampo::tpMoney);
    EXPECT_EQ(campos[37].NomeColunaAPI(), QStringLiteral("titulocodprotesto"));
    EXPECT_EQ(campos.back().NomeColunaAPI(), QStringLiteral("hibrido"));
    EXPECT_EQ(campos.back().TipoDoCampoJSON(), TJSONTipoCampo::tpBoolean);
    // isEmpty() adds 0 or 1, so this counts the fields without a dataset column: 26 of 59, which
    // leaves 33 that name one.
    int semColuna = 0;
    for (const auto& c : campos)
        semColuna += c.NomeColunaDataSet().isEmpty();
    EXPECT_EQ(semColuna, 26);
    ASSERT_EQ(ListaCamposImpressao().size(), 1u);
    EXPECT_EQ(ListaCamposImpressao()[0].NomeColunaDataSet(), QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"));
    EXPECT_EQ(ListaCamposCedente().size(), 11u);
    EXPECT_EQ(ListaCamposConta().size(), 10u);
    EXPECT_EQ(ListaCamposConvenio().size(), 15u);
}

TEST_F(PlugBoletoDatabase, TheDemoTitleGivesTheHandWrittenBody)
{
    Titulos(QStringLiteral("501"));
    const QString texto = MontaJSONBoletos(&titulos, ListaCamposBoleto(), &observacao);
    // The golden text is one bare object, so the added brackets also check that a single title
    // still goes out as an array. Raw text is compared: member order and spacing count too.
    EXPECT_EQ(texto, QStringLiteral("[") + Golden(QStringLiteral("boleto_501.json")) + QStringLiteral("]"));
    // The body on the wire is that text in Windows-1252.
    EXPECT_EQ(FromWindows1252(CorpoDoTexto(texto)), texto);
    // In Windows-1252 á is the single byte E1; a UTF-8 body would hold C3 A1 and fail here.
    EXPECT_TRUE(CorpoDoTexto(texto).contains("Maring\xe1"));
}

TEST_F(PlugBoletoDatabase, EveryRowGivesOneObjectWithItsOwnMessages)
{
    // Opened without picking a title, so the query must return its three rows in a stable order:
    // boletos[1] is taken to be title 00000124.
    titulos.Open();
    const auto boletos = MontaBoletos(titulos, ListaCamposBoleto(), &observacao);
    ASSERT_EQ(boletos.size(), 3u);
    const QJsonObject segundo = QJsonDocument::fromJson(boletos[1].Texto()).object();
    EXPECT_EQ(segundo.value("TituloNossoNumero").toString(), QStringLiteral("00000124"));
    EXPECT_EQ(segundo.value("TituloValor").toString(), QStringLiteral("80,00"));
    EXPECT_EQ(segundo.value("hibrido"), QJsonValue(false));
    // A title without messages leaves the member out instead of sending it empty. Its 59 members
    // equal the field list, so messages come on top of the mapped fields.
    EXPECT_FALSE(segundo.contains("TituloMensagem01"));
    EXPECT_EQ(boletos[1].Membros().size(), 59u);
}

TEST(PlugBoletoJson, ValuesByKindInOneFixedForm)
{
    db::MemoryDataset d;
    d.AddField(QStringLiteral("REAL"), db::FieldType::Float);
    d.AddField(QStringLiteral("INTEIRO"), db::FieldType::Integer);
    d.AddField(QStringLiteral("TEXTO"), db::FieldType::String, 20);
    d.AddField(QStringLiteral("DATA"), db::FieldType::DateTime);
    d.AddField(QStringLiteral("VAZIA"), db::FieldType::DateTime);
    d.AddField(QStringLiteral("LOGICO"), db::FieldType::Boolean);
    d.Open();
    d.Append();
    // The value lies on a half cent: tpMoney rounds it up to 1.234.567,01, while tpString and
    // tpNumeric keep all three decimals and no thousands separator.
    d.FieldByName(QStringLiteral("REAL")).SetAsFloat(1234567.005);
    d.FieldByName(QStringLiteral("INTEIRO")).SetAsInteger(42);
    d.FieldByName(QStringLiteral("TEXTO")).SetAsString(QStringLiteral("yes ÁÉ"));
    // The time is added as a fraction of a day. Its 60 milliseconds show only under tpDateTime, as
    // .060; the tpString form stops at the seconds.
    d.FieldByName(QStringLiteral("DATA"))
        .SetAsDateTime(DateTime::fromDate(2027, 1, 5) + DateTime::fromTime(13, 4, 5, 60).days());
    d.Post();

    using T = TJSONTipoCampo;
    struct Case {
        const char* coluna;
        T tipo;
        // std::nullopt means that no value is given at all, which differs from a JSON null.
        std::optional<QJsonValue> esperado;
    };
    // AUSENTE is a column the dataset lacks and falls back by kind: 0 for money and numbers, false
    // for booleans, null for dates. VAZIA exists but was left unset: null as a date, an empty
    // string as text. A column of the wrong type, such as TEXTO under tpMoney, gives no value.
    const Case cases[] = {
        {"REAL", T::tpMoney, QJsonValue(QStringLiteral("1.234.567,01"))},
        {"INTEIRO", T::tpMoney, std::nullopt},
        {"TEXTO", T::tpMoney, std::nullopt},
        {"AUSENTE", T::tpMoney, QJsonValue(0)},
        {"REAL", T::tpString, QJsonValue(QStringLiteral("1234567,005"))},
        {"TEXTO", T::tpString, QJsonValue(QStringLiteral("yes AÉ"))},
        {"DATA", T::tpString, QJsonValue(QStringLiteral("05/01/2027 13:04:05"))},
        {"VAZIA", T::tpString, QJsonValue(QString())},
        {"REAL", T::tpNumeric, QJsonValue(QStringLiteral("1234567,005"))},
        {"INTEIRO", T::tpNumeric, QJsonValue(42)},
        {"TEXTO", T::tpNumeric, std::nullopt},
        {"AUSENTE", T::tpNumeric, QJsonValue(0)},
        {"INTEIRO", T::tpInteger, QJsonValue(42)},
        {"TEXTO", T::tpBoolean, QJsonValue(true)},
        {"AUSENTE", T::tpBoolean, QJsonValue(false)},
        {"DATA", T::tpDate, QJsonValue(QStringLiteral("05-01-2027"))},
        {"VAZIA", T::tpDate, QJsonValue(QJsonValue::Null)},
        {"AUSENTE", T::tpDate, QJsonValue(QJsonValue::Null)},
        {"DATA", T::tpDateTime, QJsonValue(QStringLiteral("05-01-2027T13:04:05.060"))},
        {"VAZIA", T::tpDateTime, QJsonValue(QJsonValue::Null)},
        {"", T::tpString, QJsonValue(QString())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.coluna) + " " + std::to_string(static_cast<int>(c.tipo)));
        const auto valor = ValorDoCampo(d, TDeDadosParaJSON(QString::fromLatin1(c.coluna), QStringLiteral("X"), c.tipo));
        EXPECT_EQ(valor, c.esperado);
    }
    // -0.004 rounds to zero, and the minus sign must go with it.
    EXPECT_EQ(ValorMonetarioFixo(-0.004), QStringLiteral("0,00"));
    EXPECT_EQ(ValorMonetarioFixo(-1234.5), QStringLiteral("-1.234,50"));
    // Rounding comes before grouping: 999.995 carries to 1000.00 and only then gains its thousands
    // point.
    EXPECT_EQ(ValorMonetarioFixo(999.995), QStringLiteral("1.000,00"));
}

TEST(PlugBoletoJson, ObservationSentencesBecomeUpToEightMessages)
{
    struct Case {
        QString observacao;
        QStringList mensagens;
    };
    // 80 letters and a full stop make 81 characters; the message is cut at 70, so its full stop is
    // lost as well.
    const QString longa = QString(80, u'x') + u'.';
    // A sentence counts only once a full stop closes it, so "terceira sem ponto" is dropped. Line
    // breaks between sentences do not reach the messages, accents are removed, and of the ten
    // sentences a to j the first eight stay.
    const Case cases[] = {
        {QStringLiteral("Primeira. Segunda frase. terceira sem ponto"),
         {QStringLiteral("Primeira."), QStringLiteral("Segunda frase.")}},
        {longa + QStringLiteral("Ação çã."), {QString(70, u'x'), QStringLiteral("Acao ca.")}},
        {QStringLiteral("a.\r\nb.c.d.e.f.g.h.i.j."),
         {"a.", "b.", "c.", "d.", "e.", "f.", "g.", "h."}},
        {QStringLiteral("   "), {}},
        {QStringLiteral("sem ponto nenhum"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MensagensDaObservacao(c.observacao), c.mensagens) << qPrintable(c.observacao);
}

TEST(PlugBoletoJson, PdfRequestListsTheIdsInOrder)
{
    db::MemoryDataset d;
    d.AddField(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"), db::FieldType::Integer);
    d.Open();
    d.Append();
    d.FieldByName(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO")).SetAsInteger(2);
    d.Post();
    // The quote inside the second id is dropped, not escaped, so XYZ"2 arrives as XYZ2.
    EXPECT_EQ(MontaJSONImpressao(&d, ListaCamposImpressao(), {QStringLiteral("abc-1"), QStringLiteral("XYZ\"2")}),
              QStringLiteral(R"({"TipoImpressao":2,"Boletos":["abc-1","XYZ2"]})"));
    EXPECT_EQ(MontaJSONImpressao(&d, ListaCamposImpressao(), {}), QStringLiteral(R"({"TipoImpressao":2,"Boletos":[]})"));
    // A number-like id goes as a number, every digit kept.
    EXPECT_EQ(MontaJSONImpressao(&d, ListaCamposImpressao(), {QStringLiteral("12345678901234567890")}),
              QStringLiteral(R"({"TipoImpressao":2,"Boletos":[12345678901234567890]})"));
    // With neither the column nor a row, the print type falls back to 0 and the ids are still
    // listed.
    db::MemoryDataset semColuna;
    semColuna.AddField(QStringLiteral("OUTRA"), db::FieldType::Integer);
    semColuna.Open();
    EXPECT_EQ(MontaJSONImpressao(&semColuna, ListaCamposImpressao(), {QStringLiteral("a")}),
              QStringLiteral(R"({"TipoImpressao":0,"Boletos":["a"]})"));
    // A null dataset gives an empty text, not an empty object or array, so a caller can tell that
    // there is nothing to send.
    EXPECT_TRUE(MontaJSONImpressao(nullptr, ListaCamposImpressao(), {}).isEmpty());
    EXPECT_TRUE(MontaJSONBoletos(nullptr, ListaCamposBoleto(), nullptr).isEmpty());
}
