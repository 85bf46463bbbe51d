/*
 * Pins down a fixed-point money value held as a signed 64-bit count of ten-thousandths. The helper
 * C parses text where a literal would stand, so the arithmetic, rounding and printing tests lean
 * on the parsing that the first test checks. Results are compared exactly, as Currency values or
 * through raw(), and amounts outside the 64-bit range must raise EConvertError.
 */
#include "platform/values/Currency.h"
#include "platform/values/Exceptions.h"

#include <gtest/gtest.h>

#include <limits>

using namespace torka;

namespace {

Currency C(const char* text) { return Currency::fromString(QString::fromUtf8(text)); }

TEST(Currency, ReadsTextExactly)
{
    const struct {
        const char* text;
        std::int64_t raw;
    } cases[] = {{"1234,56", 12345600},  {"1.234,56", 12345600}, {"1234.56", 12345600},
                 {"-0,0001", -1},        {"0,00005", 1},         {"-0,00005", -1},
                 {"0,00004", 0},         {"1.234.567", 12345670000}, {" 10 ", 100000},
                 {"922337203685477,5807", INT64_MAX}, {"-922337203685477,5808", INT64_MIN},
                 {",5", 5000}};
    // A lone point is the decimal mark, while repeated points group thousands: 1234.56 has
    // decimals, 1.234.567 has none. Digits past the fourth decimal round half away from zero, so
    // 0,00005 is half a unit and gives 1, while 0,00004 gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(C(c.text).raw(), c.raw) << c.text;
    for (const char* bad : {"", "abc", "1,2,3", "12.34,5", "1e3", "R$ 1,00"}) {
        try {
            C(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' não é um valor monetário válido").arg(bad));
        }
    }
    // One ten-thousandth above INT64_MAX. The same digits with a minus sign are INT64_MIN, which
    // the table accepts.
    EXPECT_THROW(C("922337203685477,5808"), EConvertError);
}

TEST(Currency, FromDoubleRoundsTheDecimalText)
{
    const struct {
        double value;
        std::int64_t raw;
    } cases[] = {{0.1 + 0.2, 3000},  {1.00005, 10001}, {-1.00005, -10001}, {2.675, 26750},
                 {0.285 * 100, 285000}, {123456.78, 1234567800}, {1e-5, 0}, {5e-5, 1},
                 {10.01, 100100}, {-0.07, -700}, {1234.5, 12345000}, {-0.0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw) << c.value;
    // 1e15 times 10000 is 1e19, beyond the 64-bit limit of about 9.22e18.
    EXPECT_THROW(Currency::fromDouble(1e15), EConvertError);
    EXPECT_THROW(Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()), EConvertError);
}

TEST(Currency, ArithmeticIsExactAndRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(C("0,1") + C("0,2"), C("0,3"));
    EXPECT_EQ(C("100") - C("0,01"), C("99,99"));
    // In ten-thousandths this is 100000 * 3333 / 10000 = 33330, which is 3,333.
    EXPECT_EQ(C("10") * C("0,3333"), C("3,333"));
    EXPECT_EQ(C("0,0001") * C("0,5"), C("0,0001"));    // 0,00005 up
    EXPECT_EQ(C("-0,0001") * C("0,5"), C("-0,0001"));  // away from zero
    EXPECT_EQ(C("0,0001") * C("0,4999"), C("0"));
    EXPECT_EQ(C("100") / C("3"), C("33,3333"));
    EXPECT_EQ(C("200") / C("3"), C("66,6667"));
    EXPECT_EQ(C("-200") / C("3"), C("-66,6667"));
    EXPECT_EQ(C("1") / C("-8"), C("-0,125"));
    EXPECT_EQ(C("12,34") * 3, C("37,02"));
    Currency total;
    for (int i = 0; i < 10; ++i)
        total += C("0,1");
    EXPECT_EQ(total, C("1"));
    EXPECT_LT(C("-1"), C("0,0001"));
}

TEST(Currency, OverflowAndDivisionByZeroRaise)
{
    const Currency max = Currency::fromRaw(INT64_MAX);
    EXPECT_THROW(max + C("0,0001"), EConvertError);
    EXPECT_THROW(Currency::fromRaw(INT64_MIN) - C("0,0001"), EConvertError);
    EXPECT_THROW(max * C("2"), EConvertError);
    EXPECT_THROW(max * 2, EConvertError);
    EXPECT_THROW(C("1") / Currency(), EConvertError);
    // EXPECT_THROW sees only the type, so the division is repeated to read the message.
    try {
        C("1") / Currency();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Divisão por zero"));
    }
}

TEST(Currency, RoundingAndCents)
{
    const struct {
        const char* value;
        int decimals;
        const char* rounded;
        std::int64_t cents;
    } cases[] = {{"2,345", 2, "2,35", 235},   {"-2,345", 2, "-2,35", -235}, {"2,3449", 2, "2,34", 234},
                 {"0,005", 2, "0,01", 1},     {"2,5", 0, "3", 250},         {"-2,5", 0, "-3", -250},
                 {"1234,5678", 3, "1234,568", 123457}, {"1250", -2, "1300", 125000},
                 {"0,00005", 4, "0,0001", 0}};
    // Both results start from the parsed value. 1250 at -2 decimals is 12,5 hundreds and becomes
    // 1300; 0,00005 was already rounded to 0,0001 by the parser.
    for (const auto& c : cases) {
        EXPECT_EQ(C(c.value).roundTo(c.decimals), C(c.rounded)) << c.value;
        EXPECT_EQ(C(c.value).cents(), c.cents) << c.value;
    }
    EXPECT_EQ(Currency::fromCents(12345), C("123,45"));
    EXPECT_EQ(Currency::fromInt(-7).raw(), -70000);
}

TEST(Currency, ToStringKeepsTwoToFourDecimals)
{
    EXPECT_EQ(C("1234,5").toString(), "1234,50");
    EXPECT_EQ(C("1234,5678").toString(), "1234,5678");
    EXPECT_EQ(C("1234,567").toString(), "1234,567");
    EXPECT_EQ(C("-0,5").toString(), "-0,50");
    EXPECT_EQ(Currency().toString(), "0,00");
    // INT64_MIN has no positive counterpart in 64 bits, so plain negation cannot give its digits.
    EXPECT_EQ(Currency::fromRaw(INT64_MIN).toString(), "-922337203685477,5808");
    EXPECT_DOUBLE_EQ(C("1234,56").toDouble(), 1234.56);
}

} // namespace
