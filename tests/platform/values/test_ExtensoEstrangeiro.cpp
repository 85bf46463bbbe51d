// Amounts in words in Spanish and English against the cardinal numbers of each language's
// grammar (Spanish "cien"/"ciento", "un" before a noun, "de" after a whole millón; English
// hyphenated tens, no "and" inside the number) and the commercial "NN/100" cents.
#include "platform/values/ExtensoEspanhol.h"
#include "platform/values/ExtensoIngles.h"

#include <gtest/gtest.h>

namespace torka {
namespace {

// A whole number and its expected words. The type is long long because the Spanish rows go past 32
// bits, up to 2000001000000.
struct Numero {
    long long numero;
    const char* extenso;
};

// The amount is kept as text for Currency::fromString, so a row such as 0,005 states its decimals
// exactly, with no binary rounding before the code under test.
struct Valor {
    const char* valor;
    const char* extenso;
};

// The values are the singular name, the plural name and whether the currency has cents. With
// false, the amount is rounded to whole units and the NN/100 ending is dropped.
const NomeMoeda kDolarEspanhol{QStringLiteral("dólar estadounidense"), QStringLiteral("dólares estadounidenses"), true};
const NomeMoeda kGuaraniEspanhol{QStringLiteral("guaraní"), QStringLiteral("guaraníes"), false};
const NomeMoeda kRealEspanhol{QStringLiteral("real"), QStringLiteral("reales"), true};
const NomeMoeda kDolarIngles{QStringLiteral("US dollar"), QStringLiteral("US dollars"), true};
const NomeMoeda kGuaraniIngles{QStringLiteral("guarani"), QStringLiteral("guaranies"), false};
const NomeMoeda kRealIngles{QStringLiteral("Brazilian real"), QStringLiteral("Brazilian reais"), true};

// The word uno is shortened before mil and millones but not at the end of the number: 21000 is
// veintiún mil, 21 is veintiuno, and 31031 shows both forms in one text. The word y joins only
// tens and units. Large numbers follow the long scale, so 1000000000 is mil millones and billón
// begins at 1000000000000.
TEST(ExtensoEspanhol, CardinalNumbers)
{
    const Numero casos[] = {
        {0, "cero"},
        {1, "uno"},
        {11, "once"},
        {15, "quince"},
        {16, "dieciséis"},
        {21, "veintiuno"},
        {22, "veintidós"},
        {30, "treinta"},
        {31, "treinta y uno"},
        {100, "cien"},
        {101, "ciento uno"},
        {115, "ciento quince"},
        {500, "quinientos"},
        {777, "setecientos setenta y siete"},
        {999, "novecientos noventa y nueve"},
        {1000, "mil"},
        {1001, "mil uno"},
        {1100, "mil cien"},
        {2000, "dos mil"},
        {21000, "veintiún mil"},
        {31031, "treinta y un mil treinta y uno"},
        {101000, "ciento un mil"},
        {1000000, "un millón"},
        {2000000, "dos millones"},
        {21000000, "veintiún millones"},
        {1234567, "un millón doscientos treinta y cuatro mil quinientos sesenta y siete"},
        {1000000000, "mil millones"},
        {1500000000, "mil quinientos millones"},
        {1000000000000, "un billón"},
        {2000001000000, "dos billones un millón"},
        {-5, "menos cinco"},
    };
    for (const Numero& c : casos)
        EXPECT_EQ(NumeroPorExtensoEspanhol(c.numero), QString::fromUtf8(c.extenso)) << c.numero;
}

// Here a noun follows, so uno is shortened at the end too: 101 gives ciento un dólares. The word
// de appears when the number ends in millón or millones, as in un millón de dólares, but not in un
// millón quinientos mil dólares.
TEST(ExtensoEspanhol, AmountsInACurrency)
{
    // Singular or plural follows the whole part alone: 1,01 takes the singular, while 0,01 is cero
    // with the plural. Cents are rounded half away from zero to two digits, so 0,005 ends in
    // 01/100. A negative amount gets menos in front and is otherwise worded like the positive one.
    const Valor dolares[] = {
        {"0", "cero dólares estadounidenses con 00/100"},
        {"1", "un dólar estadounidense con 00/100"},
        {"15", "quince dólares estadounidenses con 00/100"},
        {"21", "veintiún dólares estadounidenses con 00/100"},
        {"31", "treinta y un dólares estadounidenses con 00/100"},
        {"100", "cien dólares estadounidenses con 00/100"},
        {"101", "ciento un dólares estadounidenses con 00/100"},
        {"1000", "mil dólares estadounidenses con 00/100"},
        {"1001", "mil un dólares estadounidenses con 00/100"},
        {"21000", "veintiún mil dólares estadounidenses con 00/100"},
        {"1000000", "un millón de dólares estadounidenses con 00/100"},
        {"2000000", "dos millones de dólares estadounidenses con 00/100"},
        {"1500000", "un millón quinientos mil dólares estadounidenses con 00/100"},
        {"1234567,89", "un millón doscientos treinta y cuatro mil quinientos sesenta y siete dólares estadounidenses con 89/100"},
        {"0,01", "cero dólares estadounidenses con 01/100"},
        {"0,99", "cero dólares estadounidenses con 99/100"},
        {"1,01", "un dólar estadounidense con 01/100"},
        {"-1,50", "menos un dólar estadounidense con 50/100"},
        {"0,005", "cero dólares estadounidenses con 01/100"},
    };
    for (const Valor& c : dolares)
        EXPECT_EQ(ValorPorExtensoEspanhol(Currency::fromString(QString::fromUtf8(c.valor)), kDolarEspanhol),
                  QString::fromUtf8(c.extenso)) << c.valor;

    // The guaraní has no cents: whole units, halves away from zero, no cents part.
    const Valor guaranies[] = {
        {"1", "un guaraní"},
        {"1000000", "un millón de guaraníes"},
        {"1234567,89", "un millón doscientos treinta y cuatro mil quinientos sesenta y ocho guaraníes"},
        {"150000,49", "ciento cincuenta mil guaraníes"},
        {"0,49", "cero guaraníes"},
        {"0,50", "un guaraní"},
    };
    // The name is chosen after rounding: 0,50 becomes 1 and takes the singular, while 0,49 becomes
    // 0 and takes the plural.
    for (const Valor& c : guaranies)
        EXPECT_EQ(ValorPorExtensoEspanhol(Currency::fromString(QString::fromUtf8(c.valor)), kGuaraniEspanhol),
                  QString::fromUtf8(c.extenso)) << c.valor;

    EXPECT_EQ(ValorPorExtensoEspanhol(Currency::fromString(QStringLiteral("2,5")), kRealEspanhol),
              QStringLiteral("dos reales con 50/100"));
    // Without names (an index the installation has not described): the number and the cents.
    EXPECT_EQ(ValorPorExtensoEspanhol(Currency::fromString(QStringLiteral("21,3")), NomeMoeda{}),
              QStringLiteral("veintiuno con 30/100"));
}

// The hyphen joins only tens and units, as in twenty-one. Groups of three digits that are zero
// leave no word, so 1000000001 is one billion one. The scale is the short one: 1000000000 is one
// billion here, against mil millones in Spanish.
TEST(ExtensoIngles, CardinalNumbers)
{
    const Numero casos[] = {
        {0, "zero"},
        {1, "one"},
        {12, "twelve"},
        {15, "fifteen"},
        {21, "twenty-one"},
        {40, "forty"},
        {99, "ninety-nine"},
        {100, "one hundred"},
        {101, "one hundred one"},
        {110, "one hundred ten"},
        {1000, "one thousand"},
        {1001, "one thousand one"},
        {1234, "one thousand two hundred thirty-four"},
        {20020, "twenty thousand twenty"},
        {1000000, "one million"},
        {2000000, "two million"},
        {1234567, "one million two hundred thirty-four thousand five hundred sixty-seven"},
        {1000000000, "one billion"},
        {1000000001, "one billion one"},
        {-7, "minus seven"},
    };
    for (const Numero& c : casos)
        EXPECT_EQ(NumeroPorExtensoIngles(c.numero), QString::fromUtf8(c.extenso)) << c.numero;
}

// The word "and" stands only between the currency name and the cents, not within the number, and
// whole millions take the name directly, with no linking word. Zero takes the plural, and only a
// whole part of one takes the singular.
TEST(ExtensoIngles, AmountsInACurrency)
{
    const Valor dolares[] = {
        {"0", "zero US dollars and 00/100"},
        {"1", "one US dollar and 00/100"},
        {"15", "fifteen US dollars and 00/100"},
        {"21", "twenty-one US dollars and 00/100"},
        {"100", "one hundred US dollars and 00/100"},
        {"101", "one hundred one US dollars and 00/100"},
        {"1000", "one thousand US dollars and 00/100"},
        {"1001", "one thousand one US dollars and 00/100"},
        {"1000000", "one million US dollars and 00/100"},
        {"2000000", "two million US dollars and 00/100"},
        {"1234567,89", "one million two hundred thirty-four thousand five hundred sixty-seven US dollars and 89/100"},
        {"0,01", "zero US dollars and 01/100"},
        {"0,99", "zero US dollars and 99/100"},
        {"1,01", "one US dollar and 01/100"},
        {"-2,10", "minus two US dollars and 10/100"},
    };
    for (const Valor& c : dolares)
        EXPECT_EQ(ValorPorExtensoIngles(Currency::fromString(QString::fromUtf8(c.valor)), kDolarIngles),
                  QString::fromUtf8(c.extenso)) << c.valor;

    // With no cents to carry the 89, the amount rounds up to 1234568; the dollar row above keeps
    // 1234567 and adds 89/100.
    EXPECT_EQ(ValorPorExtensoIngles(Currency::fromString(QStringLiteral("1234567,89")), kGuaraniIngles),
              QStringLiteral("one million two hundred thirty-four thousand five hundred sixty-eight guaranies"));
    EXPECT_EQ(ValorPorExtensoIngles(Currency::fromString(QStringLiteral("1")), kRealIngles),
              QStringLiteral("one Brazilian real and 00/100"));
    // Empty names drop the noun but keep the cents, which are padded to two digits: the ,5 here is
    // 50/100.
    EXPECT_EQ(ValorPorExtensoIngles(Currency::fromString(QStringLiteral("1234,5")), NomeMoeda{}),
              QStringLiteral("one thousand two hundred thirty-four and 50/100"));
}

} // namespace
} // namespace torka
