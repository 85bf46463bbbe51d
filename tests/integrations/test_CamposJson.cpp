// The JSON field search of the trip-monitoring form, case by case.
#include "integrations/trip_monitoring/CamposJson.h"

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

} // namespace
} // namespace torka::integrations
