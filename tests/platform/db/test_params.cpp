#include "platform/db/DatabaseError.h"
#include "platform/db/Params.h"
#include "platform/db/SqlText.h"

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::db;

namespace {

struct ParseCase {
    const char* sql;
    const char* text;   // what the dialect receives
    QStringList names;  // parameters in order of first use
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.sql; }


class ParseStatement : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseStatement, FindsMarkersOutsideCommentsAndLiterals)
{
    const ParseCase& c = GetParam();
    const ParsedStatement parsed = parseStatement(QString::fromUtf8(c.sql));
    EXPECT_EQ(parsed.text, QString::fromUtf8(c.text));
    EXPECT_EQ(parsed.names, c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseStatement,
    ::testing::Values(
        ParseCase{"SELECT * FROM T WHERE A = :Chave", "SELECT * FROM T WHERE A = :chave", {"Chave"}},
        // One parameter for a name used many times, letter case ignored.
        ParseCase{"WHERE A = :X OR B = :x OR C = :Y", "WHERE A = :x OR B = :x OR C = :y", {"X", "Y"}},
        // "::" is a literal colon, as in the inactive optional blocks.
        ParseCase{"SELECT 'a' || '::' FROM T WHERE H = TO_DATE('10::30') AND :A = 1",
                  "SELECT 'a' || '::' FROM T WHERE H = TO_DATE('10::30') AND :a = 1", {"A"}},
        ParseCase{"WHERE X = ::Y", "WHERE X = :Y", {}},
        ParseCase{"SELECT 1 -- :nao\nFROM T WHERE A = :sim", "SELECT 1 -- :nao\nFROM T WHERE A = :sim", {"sim"}},
        ParseCase{"SELECT /* :nao ::dois */ 1 FROM T /*BLOCO(R) AND X = ::p BLOCO(R)*/",
                  "SELECT /* :nao ::dois */ 1 FROM T /*BLOCO(R) AND X = ::p BLOCO(R)*/", {}},
        ParseCase{"SELECT ':nao', 'it''s :nao' FROM T WHERE A = :sim",
                  "SELECT ':nao', 'it''s :nao' FROM T WHERE A = :sim", {"sim"}},
        ParseCase{"SELECT \"a:b\" FROM T", "SELECT \"a:b\" FROM T", {}},
        // PL/SQL assignment and numbered parameters.
        ParseCase{"BEGIN X := :Valor; END;", "BEGIN X := :valor; END;", {"Valor"}},
        ParseCase{"WHERE CODIGO = :1", "WHERE CODIGO = :1", {"1"}},
        ParseCase{"WHERE A=:a_b$1#", "WHERE A=:a_b$1#", {"a_b$1#"}},
        ParseCase{"SELECT 10 : 2", "SELECT 10 : 2", {}}));

TEST(ParamList, FindsByNameIgnoringCaseAndRaisesForMissing)
{
    ParamList params;
    params.CreateParam(FieldType::Unknown, QStringLiteral("Codigo"));
    params.ParamByName(QStringLiteral("CODIGO")).SetAsInteger(7);
    EXPECT_EQ(params[0].AsInteger(), 7);
    EXPECT_EQ(params[0].DataType(), FieldType::Integer);
    EXPECT_THROW(params.ParamByName(QStringLiteral("outro")), DatabaseError);
    EXPECT_EQ(params.FindParam(QStringLiteral("outro")), nullptr);
}

// A name is found in any letter case, accented letters too, and never by a name that only
// begins or ends like it.
TEST(ParamList, FindsTheNameItselfAmongNamesThatBeginOrEndAlike)
{
    ParamList params;
    for (const char* name : {"VALOR_1", "VALOR", "XVALOR", "AÇÃO", "Ação_2"})
        params.CreateParam(FieldType::String, QString::fromUtf8(name));
    const struct {
        const char* asked;
        int found;  // -1: none
    } cases[] = {{"valor", 1}, {"Valor_1", 0}, {"xValor", 2}, {"VALO", -1}, {"VALOR_", -1},
                 {"VALOR_12", -1}, {"ação", 3}, {"AÇÃO_2", 4}, {"acao", -1}, {"", -1}};
    for (const auto& c : cases) {
        const Param* found = params.FindParam(QString::fromUtf8(c.asked));
        EXPECT_EQ(found, c.found < 0 ? nullptr : &params[c.found]) << c.asked;
    }
}

TEST(ParamList, CopyKeepsNamesTypesAndValues)
{
    ParamList params;
    params.CreateParam(FieldType::Unknown, QStringLiteral("a")).SetAsString(QStringLiteral("x"));
    params.CreateParam(FieldType::Unknown, QStringLiteral("b")).SetAsCurrency(Currency::fromCents(1234));
    params.CreateParam(FieldType::Unknown, QStringLiteral("c")).SetAsDate(DateTime::fromDate(2024, 2, 29) + 0.5);
    ParamList copy = params;
    params[0].SetAsString(QStringLiteral("changed"));
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy[0].AsString(), QStringLiteral("x"));
    EXPECT_EQ(copy[1].DataType(), FieldType::Currency);
    EXPECT_EQ(copy[1].AsCurrency(), Currency::fromCents(1234));
    EXPECT_EQ(copy[2].DataType(), FieldType::Date);
    EXPECT_EQ(copy[2].AsDateTime(), DateTime::fromDate(2024, 2, 29));
}

TEST(ParamList, EngineValuesConvertToTheDataTypeAndRefuseUnboundParameters)
{
    ParamList params;
    Param& key = params.CreateParam(FieldType::Unknown, QStringLiteral("Key"));
    EXPECT_THROW(params.engineValues(), DatabaseError);
    key.SetDataType(FieldType::Float);
    key.SetValue(Variant(QStringLiteral("15")));
    const ParameterValues values = params.engineValues();
    ASSERT_EQ(values.count(QStringLiteral("key")), 1u);
    EXPECT_EQ(values.at(QStringLiteral("key")).type(), VarType::Double);
    EXPECT_DOUBLE_EQ(values.at(QStringLiteral("key")).AsFloat(), 15.0);
    // A cleared parameter is bound to Null.
    key.Clear();
    EXPECT_TRUE(params.engineValues().at(QStringLiteral("key")).isNull());
    // A renamed parameter is bound by its new name, whatever its length and letters.
    for (const char* name : {"Kez", "OUTRA_CHAVE", "KEY", "ÇÃO", "k"}) {
        key.SetName(QString::fromUtf8(name));
        const ParameterValues renamed = params.engineValues();
        ASSERT_EQ(renamed.size(), 1u) << name;
        EXPECT_EQ(renamed.begin()->first, QString::fromUtf8(name).toLower()) << name;
    }
}

// The engine's name of a parameter is the name as Qt lowers it, whatever its letters: lower
// already, ASCII capitals anywhere, letters outside ASCII before or after a capital.
TEST(EngineParameterName, IsTheNameInLowerCase)
{
    for (const char* nome : {"", "sequencial_titulo_receber", "SEQUENCIAL_TITULO_RECEBER", "Key", "keY", "a1_$#B",
                             "DATA_EMISSÃO", "ção_DATA", "data_ÇÃO", "ÉPOCA", "já", "_Z9"}) {
        const QString n = QString::fromUtf8(nome);
        EXPECT_EQ(engineParameterName(n), n.toLower()) << nome;
    }
}

} // namespace
