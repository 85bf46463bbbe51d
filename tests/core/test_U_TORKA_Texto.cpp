#include "core/U_TORKA_Texto.h"

#include <gtest/gtest.h>

using namespace torka;

namespace {

struct ReplaceCase {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.text << " / " << c.from; }

class SubstituiTextoTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(SubstituiTextoTest, Replaces)
{
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(SubstituiTexto(QString::fromUtf8(c.text), QString::fromUtf8(c.from),
                             QString::fromUtf8(c.to)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubstituiTextoTest,
    ::testing::Values(
        // A letter doubled is doubled once: the inserted text is not rescanned.
        ReplaceCase{"banana", "a", "aa", "baanaanaa"},
        ReplaceCase{"aaa", "aa", "b", "ba"},
        ReplaceCase{"texto", "", "x", "texto"},
        ReplaceCase{"Ação", "ç", "c", "Acão"},
        ReplaceCase{"abc", "ABC", "x", "abc"},  // letter case matters
        ReplaceCase{"a:b:c", ":", "", "abc"}));

struct BlockCase {
    const char* name;
    const char* sql;
    std::vector<const char*> blocks;
    bool activate;
    const char* expected;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class AtivaBlocoSQLTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(AtivaBlocoSQLTest, Switches)
{
    const BlockCase& c = GetParam();
    QStringList blocks;
    for (const char* b : c.blocks)
        blocks << QString::fromUtf8(b);
    EXPECT_EQ(AtivaBlocoSQLTexto(QString::fromUtf8(c.sql), blocks, c.activate),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtivaBlocoSQLTest,
    ::testing::Values(
        BlockCase{"ActivatesAndRestoresParameter",
                  "SELECT * FROM PED WHERE 1=1 /*CRITERIO-FATURADO(R) AND PED.SITUACAO = ::SIT "
                  "CRITERIO-FATURADO(R)*/ AND X = :Y",
                  {"CRITERIO-FATURADO"}, true,
                  "SELECT * FROM PED WHERE 1=1 /*CRITERIO-FATURADO(I)*/ AND PED.SITUACAO = :SIT "
                  "/*CRITERIO-FATURADO(F)*/ AND X = :Y"},
        BlockCase{"ActivatingTwiceChangesNothing",
                  "A /*B(I)*/ AND C = :D /*B(F)*/ E", {"B"}, true,
                  "A /*B(I)*/ AND C = :D /*B(F)*/ E"},
        BlockCase{"DeactivatingDoublesEveryColon",
                  "WHERE 1=1 /*H(I)*/ AND HORA = '10:30' AND X = :X /*H(F)*/ AND T = '11:45'",
                  {"H"}, false,
                  "WHERE 1=1 /*H(R) AND HORA = '10::30' AND X = ::X H(R)*/ AND T = '11:45'"},
        BlockCase{"ActivatingRestoresTimeLiteral",
                  "WHERE 1=1 /*H(R) AND HORA = '10::30' AND X = ::X H(R)*/ AND T = '11:45'",
                  {"H"}, true,
                  "WHERE 1=1 /*H(I)*/ AND HORA = '10:30' AND X = :X /*H(F)*/ AND T = '11:45'"},
        BlockCase{"DoubledColonOutsideTheBlockStays",
                  "A = ::P /*K(R) AND B = ::P K(R)*/ C = ::P", {"K"}, true,
                  "A = ::P /*K(I)*/ AND B = :P /*K(F)*/ C = ::P"},
        BlockCase{"EveryBlockOfTheNameAndOnlyThatName",
                  "/*A(R) x = ::a A(R)*/ AND y = :b /*A(R) z = ::c A(R)*/ /*B(R) w = ::d B(R)*/",
                  {"A"}, true,
                  "/*A(I)*/ x = :a /*A(F)*/ AND y = :b /*A(I)*/ z = :c /*A(F)*/ /*B(R) w = ::d B(R)*/"},
        BlockCase{"SeveralNamesInOrder",
                  "/*A(I)*/ a = :a /*A(F)*/ /*B(I)*/ b = :b /*B(F)*/", {"A", "B"}, false,
                  "/*A(R) a = ::a A(R)*/ /*B(R) b = ::b B(R)*/"},
        BlockCase{"MissingEndLeavesTextAlone", "x /*A(R) y = ::y", {"A"}, true,
                  "x /*A(R) y = ::y"},
        BlockCase{"EndBeforeStartIsNotABlock",
                  "A(R)*/ keep = :k /*A(R) y = ::y A(R)*/", {"A"}, true,
                  "A(R)*/ keep = :k /*A(I)*/ y = :y /*A(F)*/"},
        BlockCase{"UnknownNameChangesNothing", "/*A(R) y = ::y A(R)*/", {"Z"}, true,
                  "/*A(R) y = ::y A(R)*/"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LineCase {
    const char* name;
    const char* value;
    const char* expected;
};

TEST(LinhaParametroSessao, RemovesEveryMarker)
{
    const LineCase cases[] = {
        {"*BDE*USER NAME", "ADMIN", "USER NAME=ADMIN"},
        {"*BDE*SERVER*BDE* NAME", "demo", "SERVER NAME=demo"},
        {"*BDE*LANGUAGE", "", "LANGUAGE="},
        {"*BDE**BDE*X", "1", "X=1"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(LinhaParametroSessao({QString::fromUtf8(c.name), QString::fromUtf8(c.value)}),
                  QString::fromUtf8(c.expected))
            << c.name;
}

TEST(IdiomaDoParametro, DefaultsToPortuguese)
{
    EXPECT_EQ(IdiomaDoParametro("3"), 3);
    EXPECT_EQ(IdiomaDoParametro("2"), 2);
    EXPECT_EQ(IdiomaDoParametro("1"), 1);
    EXPECT_EQ(IdiomaDoParametro(""), 1);
    EXPECT_EQ(IdiomaDoParametro("English"), 1);
    EXPECT_EQ(IdiomaDoParametro("3x"), 1);
}

TEST(RelogioServidorDivergente, ThreeHoursIsTheLimitBothWays)
{
    const DateTime local = DateTime::fromParts({2026, 12, 15, 10, 17, 23, 457});
    const double minute = 1.0 / (24 * 60);
    struct {
        double offsetMinutes;
        bool diverges;
    } cases[] = {
        {0, false},        {180, false},       {-180, false}, {181, true},
        {-181, true},      {179, false},       {-179, false}, {240, true},
        {180.0 + 1.0 / 60000.0 * 2, true},  // 3 h and 2 ms
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelogioServidorDivergente(local + c.offsetMinutes * minute, local), c.diverges)
            << c.offsetMinutes;
}

} // namespace
