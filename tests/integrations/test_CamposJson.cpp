// The JSON field search of the trip-monitoring form, case by case.
#include "integrations/trip_monitoring/CamposJson.h"

#include "integrations/console/LeituraJson.h"

#include <gtest/gtest.h>

namespace torka::integrations {
namespace {

TEST(CamposJson, TheFirstNonEmptyMatchInDocumentOrderWins)
{
    struct Caso {
        const char* json;
        const char* nome;
        const char* valor;
    };
    const Caso casos[] = {
        {R"({"a":1,"b":"dois"})", "b", "dois"},
        {R"({"a":1,"b":"dois"})", "B", "dois"},
        {R"({" idViagem ":"77"})", "idviagem", "77"},
        {R"({"dados":{"interno":{"id":42}}})", "id", "42"},
        {R"({"lista":[{"id":"primeiro"},{"id":"segundo"}]})", "id", "primeiro"},
        // Members in the order written, not in the order of their names.
        {R"({"z":{"id":"z"},"a":{"id":"a"}})", "id", "z"},
        // A nested match with an empty value ends only its own object.
        {R"({"x":{"id":"","outro":"y"},"id":"depois"})", "id", "depois"},
        {R"({"x":{"id":""}})", "id", ""},
        {R"({"ok":true,"n":null,"v":-1.5e2})", "ok", "true"},
        {R"({"ok":true,"n":null,"v":-1.5e2})", "v", "-1.5e2"},
        {R"({"nome":"São Paulo"})", "nome", "S?o Paulo"},
        {R"({"esc":"a\"b\\c\u0041"})", "esc", "a\"b\\cA"},
        {R"({"lista":[]})", "id", ""},
        {R"({"lista":["texto"],"id":"fim"})", "id", "fim"},
        {R"([{"id":1}])", "id", ""},
        {"não é json", "id", ""},
        {R"({"id":1)", "id", ""},
        {R"({"id":1})", "", ""},
        {R"({"":"vazio"})", "", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CampoJsonTexto(QString::fromUtf8(c.json), QString::fromUtf8(c.nome)), QString::fromUtf8(c.valor))
            << c.json << " / " << c.nome;
}

TEST(CamposJson, ATopMemberIsReadOnlyFromAnObject)
{
    EXPECT_EQ(MembroDoTopo(QStringLiteral(R"({"status":"DONE"})"), QStringLiteral("status")), QStringLiteral("DONE"));
    EXPECT_FALSE(MembroDoTopo(QStringLiteral(R"({"dados":{"status":"DONE"}})"), QStringLiteral("status")).has_value());
    EXPECT_FALSE(MembroDoTopo(QStringLiteral(R"({"Status":"DONE"})"), QStringLiteral("status")).has_value());
    EXPECT_FALSE(MembroDoTopo(QStringLiteral("DONE"), QStringLiteral("status")).has_value());
    EXPECT_FALSE(MembroDoTopo(QStringLiteral(R"([{"status":"DONE"}])"), QStringLiteral("status")).has_value());
}

// Nested arrays and objects beyond the reader's limit, a reply past its size, and texts that
// are not JSON: each is a failure with its reason and never reaches the recursive readers.
TEST(LeituraJson, HostileRepliesFailWithTheirReasonAndDeepOnesNeverRecurse)
{
    auto aninhado = [](int n, const char* abre, const char* fecha) {
        return QStringLiteral("{\"a\":") + QString::fromLatin1(abre).repeated(n) + QString::fromLatin1(fecha).repeated(n) +
               QStringLiteral(",\"token\":\"t\"}");
    };
    struct Caso {
        const char* nome;
        QString texto;
        const char* motivo;  // a piece of the reason
    };
    const Caso casos[] = {
        {"100,000 arrays", aninhado(100000, "[", "]"), "níveis"},
        {"500,000 arrays left open", QString(500000, u'['), "níveis"},
        {"deep objects", QString::fromLatin1("{\"a\":").repeated(100000) + QString(100000, u'}'), "níveis"},
        {"one past the limit", aninhado(kProfundidadeMaximaJson, "[", "]"), "níveis"},
        {"huge", QStringLiteral("{\"a\":\"") + QString(kTamanhoMaximoJson, u'x') + QStringLiteral("\"}"), "limite"},
        {"cut", QStringLiteral(R"({"token":"abc)"), "não é JSON"},
        {"html", QStringLiteral("<html><body>502 Bad Gateway</body></html>"), "não é JSON"},
        {"empty", QString(), "vazia"},
        {"blank", QStringLiteral("  \r\n"), "vazia"},
        // Brackets inside strings are text, not nesting.
        {"brackets in a string, then cut", QStringLiteral("{\"a\":\"") + QString(100000, u'[') + QStringLiteral("\""), "não é JSON"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const LeituraJson lida = LeJson(c.texto);
        EXPECT_FALSE(lida.lida());
        EXPECT_TRUE(lida.motivo.contains(QString::fromUtf8(c.motivo))) << lida.motivo.toStdString();
        EXPECT_TRUE(lida.documento.isNull());
        EXPECT_EQ(CampoJsonTexto(c.texto, QStringLiteral("token")), QString());
        EXPECT_FALSE(MembroDoTopo(c.texto, QStringLiteral("token")).has_value());
        QString motivo;
        EXPECT_FALSE(LeObjetoJson(c.texto, &motivo).has_value());
        EXPECT_FALSE(motivo.isEmpty());
    }
}

TEST(LeituraJson, RepliesWithinTheLimitsAreReadWhole)
{
    // As deep as allowed, with brackets inside strings that do not count.
    const QString fundo = QStringLiteral("{\"a\":").repeated(kProfundidadeMaximaJson - 1) + QStringLiteral("{\"token\":\"[[{{\"}") +
                          QString(kProfundidadeMaximaJson - 1, u'}');
    EXPECT_TRUE(LeJson(fundo).lida()) << LeJson(fundo).motivo.toStdString();
    EXPECT_EQ(CampoJsonTexto(fundo, QStringLiteral("token")), QStringLiteral("[[{{"));
    // Large but under the size limit.
    const QString grande = QStringLiteral("{\"a\":\"") + QString(kTamanhoMaximoJson - 100, u'x') + QStringLiteral("\",\"token\":\"t\"}");
    EXPECT_EQ(CampoJsonTexto(grande, QStringLiteral("token")), QStringLiteral("t"));
    // A list where an object is asked for, and the other way round.
    QString motivo;
    EXPECT_FALSE(LeObjetoJson(QStringLiteral("[1]"), &motivo).has_value());
    EXPECT_TRUE(motivo.contains(QStringLiteral("objeto")));
    EXPECT_FALSE(LeListaJson(QStringLiteral("{}"), &motivo).has_value());
    EXPECT_TRUE(motivo.contains(QStringLiteral("lista")));
    ASSERT_TRUE(LeListaJson(QStringLiteral(" [1,{\"b\":2}] ")).has_value());
    // The ordered tree keeps the order written, surrogate pairs whole.
    const auto arvore = LeJsonOrdenado(QStringLiteral(R"({"z":1,"a":[true,null],"m":"\ud83d\ude00"})"));
    ASSERT_TRUE(arvore.has_value());
    ASSERT_EQ(arvore->membros.size(), 3u);
    EXPECT_EQ(arvore->membros[0].first, QStringLiteral("z"));
    EXPECT_EQ(arvore->membros[1].second.itens.size(), 2u);
    EXPECT_EQ(arvore->membros[1].second.itens[1].texto, QStringLiteral("null"));
    EXPECT_EQ(arvore->membros[2].second.texto, QString::fromUtf8("😀"));
}

} // namespace
} // namespace torka::integrations
