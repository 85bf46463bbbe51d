/*
 * Compares number, integer, money and date conversions with their expected Brazilian text, where a
 * comma marks decimals and points group thousands. The FloatCases table drives the FormatFloat
 * suite and is used again to hold the versions that write into a caller's buffer to the same
 * output. Two kinds of rounding are kept apart: Round takes the binary value and sends ties to
 * even, while the formatting functions and RoundHalfUp read the decimal text and send ties away
 * from zero. Masks and short dates are kept between calls, so several tests repeat their checks in
 * rounds to meet both new and kept entries.
 */
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "platform/values/FormatInto.h"

#include <gtest/gtest.h>

#include <limits>

using namespace torka;

namespace {

// The value is a double so that rows can carry the error of real sums and products: 0.1 + 0.2 is
// slightly above 0.3 and must still print as 0,30.
struct FloatCase {
    const char* mask;
    double value;
    const char* expected;
};

// The examples of Delphi's FormatFloat help (1234, -1234, 0.5, 0) with Brazilian
// separators, then the rounding and layout cases the bank files depend on.
const FloatCase FloatCases[] = {
    {"0", 1234, "1234"}, {"0", -1234, "-1234"}, {"0", 0.5, "1"}, {"0", 0, "0"},
    {"0.00", 1234, "1234,00"}, {"0.00", -1234, "-1234,00"}, {"0.00", 0.5, "0,50"},
    {"0.00", 0, "0,00"},
    {"#.##", 1234, "1234"}, {"#.##", -1234, "-1234"}, {"#.##", 0.5, ",5"}, {"#.##", 0, ""},
    {"#,##0.00", 1234, "1.234,00"}, {"#,##0.00", -1234, "-1.234,00"}, {"#,##0.00", 0.5, "0,50"},
    {"#,##0.00", 0, "0,00"},
    {"#,##0.00;(#,##0.00)", 1234, "1.234,00"}, {"#,##0.00;(#,##0.00)", -1234, "(1.234,00)"},
    {"#,##0.00;(#,##0.00)", 0.5, "0,50"}, {"#,##0.00;(#,##0.00)", 0, "0,00"},
    {"#,##0.00;;Zero", 1234, "1.234,00"}, {"#,##0.00;;Zero", -1234, "-1.234,00"},
    {"#,##0.00;;Zero", 0.5, "0,50"}, {"#,##0.00;;Zero", 0, "Zero"},
    {"0.000E+00", 1234, "1,234E+03"}, {"0.000E+00", -1234, "-1,234E+03"},
    {"0.000E+00", 0.5, "5,000E-01"}, {"0.000E+00", 0, "0,000E+00"},
    {"#.###E-0", 1234, "1,234E3"}, {"#.###E-0", -1234, "-1,234E3"}, {"#.###E-0", 0.5, "5E-1"},
    {"#.###E-0", 0, "0E0"},
    {"0000.00E+00", 2222.22, "2222,22E+00"}, {"00.0E+0", 2222.22, "22,2E+2"},
    {"###.###", 12.3456, "12,346"}, {"000.000", 12.3456, "012,346"}, {"#.###", 12.3, "12,3"},
    {"#,#.#", 1234567, "1.234.567"}, {"0,0.0", 1234567, "1.234.567,0"},
    {"#,##0.00", 1234567890.5, "1.234.567.890,50"}, {"#,##0.00", 999.999, "1.000,00"},
    // Halves away from zero on the decimal text, not on the binary value.
    {"0.00", 1.005, "1,01"}, {"0.00", 2.345, "2,35"}, {"0.00", 2.675, "2,68"},
    {"0.00", -1.005, "-1,01"}, {"0", 0.285 * 100, "29"}, {"0", 2.5, "3"}, {"0", -2.5, "-3"},
    {"0.00", 0.1 + 0.2, "0,30"}, {"0.00", 1.115 * 3, "3,35"},
    // Fixed-width fields: value in cents, zero-filled.
    {"000000000000000", 123456.78 * 100, "000000012345678"},
    {"0000000000000", 1500.1 * 100, "0000000150010"},
    {"00", 7, "07"}, {"00", 123, "123"},
    // A value that rounds to zero shows no sign.
    {"0.00", -0.001, "0,00"}, {"0.00;(0.00)", -0.001, "0,00"},
    // Optional decimals and literals.
    {"0.0#", 1.5, "1,5"}, {"0.0#", 1.25, "1,25"}, {"0.##", 1, "1"}, {"0.##", 1.999, "2"},
    {"R$ #,##0.00", 1234.5, "R$ 1.234,50"}, {"R$ #,##0.00", -5, "-R$ 5,00"},
    {"'Total: '0.00", 3, "Total: 3,00"}, {"0.00 \"kg\"", 2.5, "2,50 kg"},
    {"00-00", 1234, "12-34"}, {"0.00%", 12.345, "12,35%"},
    {"0.00;-0.00;'zero'", -0.004, "zero"}, {"0.00;'negativo'", -3, "negativo"},
    {".00", 12.5, "12,50"}, {"#.00", 0.1, ",10"}, {"'abc", 5, "abc"},
};

// Shows both the mask and the value when a parameter is printed, since many rows share a mask.
void PrintTo(const FloatCase& c, std::ostream* out) { *out << c.mask << " " << c.value; }

class FormatFloatTable : public testing::TestWithParam<FloatCase> {};

// Semicolons split a mask into positive, negative and zero sections. A negative section formats
// the magnitude and supplies its own sign, so -1234 under (#,##0.00) has no minus; an empty one
// falls back to the first section with a minus added. Rounding comes before the final choice:
// -0.004 under 0.00;-0.00;'zero' rounds to nothing and prints zero.
TEST_P(FormatFloatTable, GivesDelphiText)
{
    const FloatCase& c = GetParam();
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
        << "mask " << c.mask << " value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatFloatTable, testing::ValuesIn(FloatCases),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(FormatFloat, SpecialValuesAndEmptyMask)
{
    // Values that are not finite ignore the mask and give fixed words.
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
    // An empty mask gives the plain text of the number, without grouping or padding.
    EXPECT_EQ(FormatFloat("", 1234.5), "1234,5");
}

// The money value keeps all its digits, with no trip through a double. 922337203685477,5807 has 19
// significant digits, more than a double can hold, and must still round up to 922337203685478.
// Rounding happens once: 0,0049 at two decimals is 0,00 and is not first raised to 0,005.
TEST(FormatCurr, WorksOnTheExactDecimals)
{
    const struct {
        const char* mask;
        const char* value;
        const char* expected;
    } cases[] = {
        {"#,##0.00", "1234,565", "1.234,57"}, {"#,##0.00", "-1234,565", "-1.234,57"},
        {"0.00", "0,005", "0,01"},           {"0.00", "0,0049", "0,00"},
        {"0.0000", "1,2345", "1,2345"},      {"000000000000000", "922337203685477,5807", "922337203685478"},
        {"#,##0.00;;'-'", "0", "-"},         {"0.000", "2,5", "2,500"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCurr(c.mask, Currency::fromString(c.value)), QString::fromUtf8(c.expected))
            << c.mask << " " << c.value;
}

// Masks are read once and kept: masks used by turns, with their negative and zero sections,
// and more masks than are kept, still give each its own text.
TEST(FormatFloat, KeptMasksGiveTheirOwnSections)
{
    // From the second round on, the first masks are asked for again after the twenty of the inner
    // loop have passed through, so they may have been dropped and must be read afresh with the
    // same sections.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(FormatFloat("#,##0.00;(#,##0.00);'zero'", -1234.5), "(1.234,50)");
        EXPECT_EQ(FormatFloat("#,##0.00", -1234.5), "-1.234,50");
        EXPECT_EQ(FormatFloat("#,##0.00;(#,##0.00);'zero'", 0.0), "zero");
        EXPECT_EQ(FormatFloat("#,##0.00;(#,##0.00);'zero'", 1234.5), "1.234,50");
        EXPECT_EQ(FormatFloat("0.00E+00", 12345.0), "1,23E+04");
        // With zero decimals the mask is "0." and the result is a bare 1, because the decimal mark
        // is shown only when a digit follows it.
        for (int decimals = 0; decimals < 20; ++decimals)
            EXPECT_EQ(FormatFloat("0." + QString(decimals, u'0'), 1.0), decimals ? "1," + QString(decimals, u'0') : "1")
                << decimals;
    }
}

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The product 0.285 * 100 is stored
// just below 28.5 and gives 28, while FormatFloat and RoundHalfUp read it as 28.5 and give 29.
TEST(Round, HalvesToEvenOnTheBinaryValue)
{
    const struct {
        double value;
        std::int64_t expected;
    } cases[] = {{2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
                 {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {1e15 + 0.5, 1000000000000000},
                 {0.285 * 100, 28}};
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.value), c.expected) << c.value;
    EXPECT_THROW(Round(1e19), EConvertError);
    EXPECT_THROW(Round(std::numeric_limits<double>::quiet_NaN()), EConvertError);
}

// Despite the name, negative ties move away from zero: -2.5 gives -3. Negative decimals round to
// the left of the point: 1235 at -1 is 123.5 tens, which gives 1240, while 1234.5 is 123.45 tens
// and gives 1230.
TEST(RoundHalfUp, HalvesAwayFromZeroOnTheDecimalText)
{
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {{1.005, 2, 1.01}, {2.5, 0, 3}, {-2.5, 0, -3}, {0.285 * 100, 0, 29},
                 {1.2344, 3, 1.234}, {1234.5, -1, 1230}, {1235, -1, 1240}, {-0.0049, 2, 0}};
    // Exact comparison requires the result to be the very double that the expected literal stands
    // for. It does not tell -0.0 from 0, so the sign of a zero result is left unchecked.
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfUp(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

TEST(Trunc, TowardsZero)
{
    EXPECT_EQ(Trunc(2.9), 2);
    // Dropping the fraction gives -2, where rounding down would give -3.
    EXPECT_EQ(Trunc(-2.9), -2);
    EXPECT_THROW(Trunc(1e19), EConvertError);
}

TEST(FloatToStr, FifteenDigitsGeneralFormat)
{
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints 0,3. The exponent form
    // starts when the whole part needs a sixteenth digit, as 1e15 does, and for small values
    // between 0.00001, still written out, and 0.000001.
    const struct {
        double value;
        const char* expected;
    } cases[] = {{0, "0"},         {1234.5, "1234,5"}, {-0.25, "-0,25"}, {0.1 + 0.2, "0,3"},
                 {1e15, "1E15"},   {123456789012345.0, "123456789012345"},
                 {0.00001, "0,00001"}, {0.000001, "1E-6"}, {1.5e20, "1,5E20"}, {100, "100"},
                 {1.0 / 3, "0,333333333333333"}};
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.expected)) << c.value;
}

// Values read at 15 significant digits whatever their shortest text: short ones, ones whose
// shortest text has 16 or 17 digits (rounded half away at the 15th), tiny and whole ones.
TEST(FloatToStr, FifteenSignificantDigitsOfAnyValue)
{
    const struct {
        double value;
        const char* expected;
    } cases[] = {{1234.56 + 7, "1241,56"},
                 {0.37 * 3, "1,11"},
                 {0.1 * 3, "0,3"},
                 {1.005, "1,005"},
                 {2.0 / 3, "0,666666666666667"},
                 {100.0 / 7, "14,2857142857143"},
                 {123456789012345.67, "123456789012346"},
                 {999999999999999.4, "999999999999999"},
                 {-98765.4321, "-98765,4321"},
                 {0.00012345678901234567, "0,000123456789012346"},
                 {0.00001234, "0,00001234"},
                 {42.0, "42"}};
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.expected)) << c.value;
}

// The plain masks of listings (digits, thousands, a point) at the edges of their whole-number
// road: carries into a new digit and a new group, the 15-digit reading of values beyond 15
// digits, ties at the 16th digit (half to even, as the decimal text reads them), values past
// 1e15 and below 1e-7, and negative sections of their own.
TEST(FormatFloat, PlainMasksAtTheEdgesOfTheirDigits)
{
    // The value is cut to 15 significant digits first and to the mask's decimals afterwards.
    // 12345678901234567 therefore keeps 15 digits and is filled with zeros to
    // 12.345.678.901.234.600, and 123456789012345.67 has no digits left for its decimals. The
    // second step sends ties away from zero: 0.125 under .00 gives ,13.
    const struct {
        const char* mask;
        double value;
        const char* expected;
    } cases[] = {{"#,##0.00", 999.995, "1.000,00"},
                 {"#,##0.00", 999999.999, "1.000.000,00"},
                 {"#,##0.00", -0.005, "-0,01"},
                 {"#,##0.00", 0.004, "0,00"},
                 {"#,##0.00", 123456789012345.67, "123.456.789.012.346,00"},
                 {"0.00", 100000000000000.5, "100000000000000,00"},
                 {"0.00", 100000000000001.5, "100000000000002,00"},
                 {"0", 999999999999999.4, "999999999999999"},
                 {"0.00", 1e15, "1000000000000000,00"},
                 {"#,##0", 12345678901234567.0, "12.345.678.901.234.600"},
                 {"0.000000000", 1e-7, "0,000000100"},
                 {"0.000000000", 5e-8, "0,000000050"},
                 {"0.##########", 0.00012345678901234567, "0,0001234568"},
                 {"000000", 1234.5, "001235"},
                 {"#", 0.4, ""},
                 {".00", 0.125, ",13"},
                 {"#,##0.00;#,##0.00", -1234.5, "1.234,50"},
                 {"0.00;;", -2.5, "-2,50"},
                 {"#,##0.00", 1234.56 + 7, "1.241,56"},
                 {"#,##0.00", 0.37 * 3, "1,11"}};
    // The second pass repeats each mask after it has been read once, so a kept mask has to give
    // the same text as a new one.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases)
            EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected)) << c.mask << " " << c.value;
}

// The text written into the caller's room is FormatFloat's wherever it is written, and the
// plain masks of listings take that road; other masks, special values and texts longer than
// the room write nothing.
TEST(FormatPlainFloat, WritesFormatFloatsTextOrNothing)
{
    // Crossed with each mask in FloatCases, so that magnitudes, signs, ties and special values
    // meet sections and literals they are not paired with in the table.
    const double values[] = {0,      1234,       -1234,   0.5,         -0.5,    1.005,  2.675,  0.004, -0.001, 999.995,
                             1e-7,   123456.78,  1e15,    9.99e17,     1e18,    -7.25,  0.1 + 0.2, 1234.56 + 49999,
                             49999 * 0.37, 12345678901234567.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    // Counts the combinations that produced text. Without the minimum checked at the end, the loop
    // would still pass if both functions refused everything.
    int written = 0;
    for (const FloatCase& c : FloatCases)
        for (const double value : values) {
            const QString mask = QString::fromUtf8(c.mask);
            char16_t room[PlainFloatRoom];
            const qsizetype size = FormatPlainFloat(mask, value, room);
            // The mask read once writes the same, or nothing when FormatPlainFloat writes nothing.
            char16_t again[PlainFloatRoom];
            const qsizetype sizeAgain = PlainFloatMask(mask).Format(value, again);
            EXPECT_EQ(sizeAgain, size) << c.mask << " " << value;
            // A negative size means that nothing was written. The buffers are uninitialised, so
            // they must not be read in that case.
            if (size < 0)
                continue;
            // The text is rebuilt from the returned length and not from a terminator. The cast
            // relies on QChar being a single 16-bit UTF-16 unit, like char16_t.
            EXPECT_EQ(QString(reinterpret_cast<const QChar*>(again), sizeAgain), QString(reinterpret_cast<const QChar*>(room), size));
            ++written;
            EXPECT_EQ(QString(reinterpret_cast<const QChar*>(room), size), FormatFloat(mask, value)) << c.mask << " " << value;
        }
    EXPECT_GT(written, 200);
    char16_t room[PlainFloatRoom];
    EXPECT_EQ(FormatPlainFloat(QStringLiteral("#,##0.00"), 1234.5, room), 8);
    EXPECT_EQ(QString(reinterpret_cast<const QChar*>(room), 8), QStringLiteral("1.234,50"));
    EXPECT_EQ(FormatPlainFloat(QStringLiteral("#,##0.00"), 0.0, room), -1);  // the zero section's road
    EXPECT_EQ(FormatPlainFloat(QStringLiteral("R$ #,##0.00"), 5.0, room), -1);
    // The buffer version refuses a text that is too long for the room, while FormatFloat at the
    // end of this test returns all 70 digits for the same mask.
    EXPECT_EQ(FormatPlainFloat(QString(70, u'0'), 5.0, room), -1);  // 70 digits do not fit
    EXPECT_EQ(PlainFloatMask(QString()).Format(5.0, room), -1);
    EXPECT_EQ(FormatFloat(QString(70, u'0'), 5.0), QString(69, u'0') + u'5');
}

TEST(IntToStr, WholeNumbersOfAnySize)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-7), "-7");
    EXPECT_EQ(IntToStr(1234567), "1234567");
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    // The longest case is the minimum value: a minus sign and 19 digits, 20 characters in all,
    // which IntRoom has to hold.
    char16_t room[IntRoom];
    const qsizetype size = IntToChars(std::numeric_limits<std::int64_t>::min(), room);
    EXPECT_EQ(QString(reinterpret_cast<const QChar*>(room), size), "-9223372036854775808");
}

// Short dates are kept once written: the same day again, the same day at another time, and
// the same day after the separator changed each give their own text.
TEST(DateToStr, KeptDatesFollowTheValueAndTheSeparator)
{
    const DateTime day = DateTime::fromDate(2026, 3, 23);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(DateToStr(day), "23/03/2026");
        // The mask is matched without regard to letter case, and the added 18 hours must not
        // change the date.
        EXPECT_EQ(FormatDateTime("DD/MM/YYYY", day + 0.75), "23/03/2026");
        // In the second round the first day is asked for again after this one has been written, so
        // a kept text may be used only when its day number matches, not just its place.
        EXPECT_EQ(DateToStr(day + 1024), "10/01/2029");  // the same place among the kept dates
        EXPECT_EQ(DateToStr(DateTime::fromDate(999, 1, 2)), "02/01/0999");
    }
    FormatSettings& settings = formatSettings();
    // The text kept for this day was written with slashes and must not come back now. The slash is
    // set again below, which also leaves the shared settings ready for later tests.
    settings.dateSeparator = u'-';
    EXPECT_EQ(DateToStr(day), "23-03-2026");
    settings.dateSeparator = u'/';
    EXPECT_EQ(DateToStr(day), "23/03/2026");
}

TEST(CurrToStr, TrimsTrailingZeros)
{
    // Unlike Currency::toString, which keeps at least two decimals, this drops every trailing zero
    // and then the comma: 1234,50 becomes 1234,5 and 10 has no decimals.
    EXPECT_EQ(CurrToStr(Currency::fromString("1234,50")), "1234,5");
    EXPECT_EQ(CurrToStr(Currency::fromInt(10)), "10");
    EXPECT_EQ(CurrToStr(Currency::fromString("-0,0001")), "-0,0001");
    EXPECT_EQ(CurrToStr(Currency()), "0");
}

TEST(StrToFloat, ReadsTheLibrarySeparators)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {{"1234,56", 1234.56}, {"1.234,56", 1234.56}, {"1234.56", 1234.56},
                 {"1.234.567", 1234567}, {" -0,5 ", -0.5}, {"+3", 3}, {",5", 0.5},
                 {"1,5E3", 1500}, {"2e-2", 0.02}, {"0", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(StrToFloat(QString::fromUtf8(c.text)), c.expected) << c.text;
    // Points that group thousands must leave three digits after each, which rules out 1.2345,6 and
    // 1.234.56. NaN, inf and 0x10 are listed because common C parsers such as strtod accept them.
    for (const char* bad : {"abc", "", "1,2,3", "12.34,5", "1.2345,6", "1,5E", "--1", "1 2",
                            "1.234.56", "NaN", "inf", "0x10"}) {
        try {
            StrToFloat(QString::fromUtf8(bad));
            ADD_FAILURE() << "accepted " << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(bad));
        }
    }
    // The Def form returns the given fallback where StrToFloat would raise.
    EXPECT_EQ(StrToFloatDef("x", 7.5), 7.5);
}

TEST(StrToInt, WholeNumbersOnly)
{
    EXPECT_EQ(StrToInt(" 42 "), 42);
    // The magnitude is one more than INT64_MAX and fits only with the minus sign; the same digits
    // without it are among the refused texts below.
    EXPECT_EQ(StrToInt("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(StrToInt("+7"), 7);
    for (const char* bad : {"abc", "", "1,5", "9223372036854775808", "1 2", "--1"}) {
        try {
            StrToInt(QString::fromUtf8(bad));
            ADD_FAILURE() << "accepted " << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' não é um valor inteiro válido").arg(bad));
        }
    }
    EXPECT_EQ(StrToIntDef("abc", -1), -1);
}

} // namespace
