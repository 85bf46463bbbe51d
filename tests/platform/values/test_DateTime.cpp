/*
 * Exercises date-time values held as a double: whole days counted from 30/12/1899, with the time
 * of day in the fraction. Values built from parts, Qt types or text are compared by day number and
 * decoded back, then written through masks and read again by the StrTo functions. Before the epoch
 * the fraction still counts forward from midnight, a rule that building, decoding, formatting and
 * parsing must share. The date separator lives in settings shared by the whole process, so a test
 * that changes it has to put it back.
 */
#include "platform/values/DateTime.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace torka;

namespace {

TEST(DateTime, DayNumbersFromTheEpoch)
{
    const struct {
        int year, month, day;
        double days;
    } cases[] = {{1899, 12, 30, 0},     {1899, 12, 31, 1},     {1900, 1, 1, 2},
                 {1899, 12, 29, -1},    {1900, 3, 1, 61},      {2000, 1, 1, 36526},
                 {2024, 2, 29, 45351},  {1997, 10, 7, 35710},  {2025, 2, 22, 45710},
                 {1, 1, 1, -693593},    {9999, 12, 31, 2958465}};
    // Each row is checked in both directions. From 1/1/1900 as day 2, January and February add 31
    // + 28, so 1/3/1900 is day 61; treating 1900 as a leap year would give 62.
    for (const auto& c : cases) {
        EXPECT_EQ(DateTime::fromDate(c.year, c.month, c.day).days(), c.days)
            << c.day << "/" << c.month << "/" << c.year;
        const DateParts p = DateTime(c.days).decode();
        EXPECT_EQ(p.year, c.year);
        EXPECT_EQ(p.month, c.month);
        EXPECT_EQ(p.day, c.day);
    }
}

// Every day of the range, against Qt's own calendar (the days either side of 1 March, of
// leap years and of the 400-year cycle included).
TEST(DateTime, EveryDayDecodesAsQDateReadsIt)
{
    const QDate epoch(1899, 12, 30);
    // The bounds are 1/1/0001 and 31/12/9999, the two ends of the table above.
    for (qint64 day = -693593; day <= 2958465; ++day) {
        const DateParts p = DateTime(static_cast<double>(day)).decode();
        const QDate date = epoch.addDays(day);
        if (p.year != date.year() || p.month != date.month() || p.day != date.day()) {
            ADD_FAILURE() << "day " << day << ": " << p.day << "/" << p.month << "/" << p.year << " instead of "
                          << date.toString(u"dd/MM/yyyy").toStdString();
            // Stops at the first wrong day, since one broken calendar rule could otherwise report
            // a failure for a great many of the 3652059 days.
            return;
        }
    }
}

TEST(DateTime, FractionIsTheTimeOfDay)
{
    // Exact equality is fair here because 3/24 and 18/24 are 0.125 and 0.75, which a double holds
    // without error.
    EXPECT_EQ(DateTime::fromTime(3, 0, 0).days(), 0.125);
    EXPECT_EQ(DateTime::fromTime(18, 0, 0).days(), 0.75);
    const DateTime t = DateTime::fromParts({2024, 5, 10, 13, 45, 30, 250});
    const DateParts p = t.decode();
    EXPECT_EQ(p.hour, 13);
    EXPECT_EQ(p.minute, 45);
    EXPECT_EQ(p.second, 30);
    EXPECT_EQ(p.millisecond, 250);
    EXPECT_EQ(t.datePart(), DateTime::fromDate(2024, 5, 10));
    // Around day 45000 neighbouring doubles lie about 7e-12 of a day apart, so a fraction taken
    // out of a full date can differ in its last bits from one built alone.
    EXPECT_NEAR(t.timePart().days(), DateTime::fromTime(13, 45, 30, 250).days(), 1e-9);  // well under 1 ms
    EXPECT_EQ((t + 1).decode().day, 11);
    EXPECT_EQ((t + 0.5).decode().hour, 1);  // past midnight, next day
    EXPECT_EQ((t + 0.5).decode().day, 11);
    EXPECT_DOUBLE_EQ(DateTime::fromDate(2024, 3, 1) - DateTime::fromDate(2024, 2, 1), 29.0);
}

TEST(DateTime, NegativeDatesKeepTheTimeOfDay)
{
    // -1.25 is 29/12/1899 06:00, not 28/12 18:00.
    const DateTime t = DateTime::fromParts({1899, 12, 29, 6, 0, 0, 0});
    // The minus sign covers the whole-day part only: day -1 and a quarter of a day are written
    // -1.25, where a plain sum would give -0.75.
    EXPECT_EQ(t.days(), -1.25);
    const DateParts p = DateTime(-1.25).decode();
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 6);
    EXPECT_EQ(DateTime(-1.25).datePart().days(), -1.0);
    // The time part comes back positive even for a negative value, so adding datePart and timePart
    // as numbers does not rebuild -1.25.
    EXPECT_EQ(DateTime(-1.25).timePart().days(), 0.25);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", DateTime(-1.25)), "29/12/1899 06:00");
}

TEST(DateTime, DecodingRoundsToTheMillisecond)
{
    // This is 0.4 ms short of midnight, nearer to 00:00 than to 23:59:59.999, so rounding has to
    // carry into day 45001 and not leave an hour of 24.
    const DateTime almostMidnight(45000.0 + (86400000.0 - 0.4) / 86400000.0);
    const DateParts p = almostMidnight.decode();
    EXPECT_EQ(p.hour, 0);
    EXPECT_EQ(almostMidnight.toQDate(), DateTime(45001.0).toQDate());
    // Values built from parts come back exactly.
    for (int ms : {0, 1, 499, 999})
        EXPECT_EQ(DateTime::fromParts({2023, 7, 1, 23, 59, 59, ms}).decode().millisecond, ms);
}

TEST(DateTime, InvalidPartsRaise)
{
    EXPECT_THROW(DateTime::fromDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(DateTime::fromDate(2024, 13, 1), EConvertError);
    EXPECT_THROW(DateTime::fromDate(0, 1, 1), EConvertError);
    EXPECT_THROW(DateTime::fromTime(24, 0, 0), EConvertError);
    EXPECT_THROW(DateTime::fromTime(10, 60, 0), EConvertError);
    // 3e6 lies past 2958465, the day number of 31/12/9999.
    EXPECT_THROW(DateTime(3e6).decode(), EConvertError);
    EXPECT_THROW(DateTime::fromQDate(QDate()), EConvertError);
}

TEST(DateTime, QtRoundTrips)
{
    const QDate date(2024, 2, 29);
    EXPECT_EQ(DateTime::fromQDate(date).toQDate(), date);
    // A date before the epoch has a negative day number and must survive the trip as well.
    EXPECT_EQ(DateTime::fromQDate(QDate(1850, 6, 15)).toQDate(), QDate(1850, 6, 15));
    const QDateTime stamp(QDate(2023, 11, 5), QTime(8, 30, 15, 123));
    EXPECT_EQ(DateTime::fromQDateTime(stamp).toQDateTime(), stamp);
    const QDateTime old(QDate(1899, 12, 29), QTime(6, 0));
    EXPECT_EQ(DateTime::fromQDateTime(old).days(), -1.25);
    EXPECT_EQ(DateTime::fromQDateTime(old).toQDateTime(), old);
}

TEST(DateTime, DayOfWeekSundayIsOne)
{
    EXPECT_EQ(DateTime::fromDate(2024, 6, 2).dayOfWeek(), 1);  // Sunday
    EXPECT_EQ(DateTime::fromDate(2024, 6, 3).dayOfWeek(), 2);
    EXPECT_EQ(DateTime::fromDate(2024, 6, 8).dayOfWeek(), 7);
    EXPECT_EQ(DateTime(0).dayOfWeek(), 7);  // 30/12/1899 was a Saturday
}

TEST(DateTime, MonthsAndLeapYears)
{
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    // The day is cut to the length of the target month: 31 January plus one month lands on 29
    // February in 2024.
    EXPECT_EQ(IncMonth(DateTime::fromDate(2024, 1, 31)), DateTime::fromDate(2024, 2, 29));
    EXPECT_EQ(IncMonth(DateTime::fromDate(2024, 3, 31), -1), DateTime::fromDate(2024, 2, 29));
    EXPECT_EQ(IncMonth(DateTime::fromDate(2023, 12, 15), 1), DateTime::fromDate(2024, 1, 15));
    // Thirteen months back crosses two year ends: twelve lead to January 2023 and one more to
    // December 2022.
    EXPECT_EQ(IncMonth(DateTime::fromDate(2024, 1, 15), -13), DateTime::fromDate(2022, 12, 15));
    const DateTime withTime = DateTime::fromParts({2024, 1, 10, 12, 0, 0, 0});
    EXPECT_EQ(IncMonth(withTime, 2), DateTime::fromParts({2024, 3, 10, 12, 0, 0, 0}));
}

// One row of the mask table. Both texts are UTF-8 and are decoded in the test, because expected
// names such as março are not plain ASCII.
struct MaskCase {
    const char* mask;
    const char* expected;
};

// 07/03/2025 (a Friday) 09:05:04.007, and 14:30 for the afternoon cases.
const MaskCase MaskCases[] = {
    {"dd/mm/yyyy", "07/03/2025"}, {"DDMMYYYY", "07032025"}, {"DDMMYY", "070325"},
    {"YYMMDD", "250307"},         {"YYYYMMDD", "20250307"}, {"HHNNSS", "090504"},
    {"HHNN", "0905"},             {"hh:nn:ss", "09:05:04"}, {"hh:mm", "09:05"},
    {"h:n:s", "9:5:4"},           {"d/m/yy", "7/3/25"},     {"mmmm", "março"},
    {"mmm", "mar"},               {"ddd", "sex"},           {"dddd", "sexta-feira"},
    {"ddddd", "07/03/2025"},      {"dddddd", "sexta-feira, 7 de março de 2025"},
    {"dd 'de' mmmm 'de' yyyy", "07 de março de 2025"},
    {"\"Arquivo\"yyyymmdd", "Arquivo20250307"}, {"hh:nn:ss.zzz", "09:05:04.007"},
    {"z", "7"},                   {"c", "07/03/2025 09:05:04"}, {"t", "09:05"},
    {"tt", "09:05:04"},           {"h am/pm", "9 am"},      {"h AM/PM", "9 AM"},
    {"h a/p", "9 a"},             {"mm/yyyy", "03/2025"},   {"yyyy-mm-dd", "2025-03-07"},
    {"'CB'\"dd\"mm", "CBdd03"},     {"DD/MM/YYYY", "07/03/2025"}, {"Dd/mM/yYyY", "07/03/2025"},
    {"dd-mm-yyyy", "07-03-2025"}, {"dd/mm/yyyyy", "07/03/2025"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MaskCase; otherwise the parameter is printed as raw bytes.
void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.mask; }

class FormatDateTimeTable : public testing::TestWithParam<MaskCase> {};

// Runs once per row with the same moment. The letter m depends on its neighbours: in hh:mm it
// gives the minutes, 05, but in mm/yyyy the month, 03. Quoted text is copied as it stands, so "dd"
// in quotes stays dd.
TEST_P(FormatDateTimeTable, GivesDelphiText)
{
    const DateTime value = DateTime::fromParts({2025, 3, 7, 9, 5, 4, 7});
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(GetParam().mask), value),
              QString::fromUtf8(GetParam().expected))
        << GetParam().mask;
}

// Rows are named by index because test names allow only letters, digits and underscores, and the
// masks hold slashes, quotes and spaces.
INSTANTIATE_TEST_SUITE_P(Cases, FormatDateTimeTable, testing::ValuesIn(MaskCases),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(FormatDateTime, AfternoonMidnightAndNames)
{
    const DateTime afternoon = DateTime::fromParts({2025, 12, 21, 14, 30, 0, 0});
    // An am/pm mark switches the hour to the 12-hour clock wherever it stands in the mask, so 14
    // becomes 02; further down, 00:15 becomes 12.
    EXPECT_EQ(FormatDateTime("hh:nn am/pm", afternoon), "02:30 pm");
    // The mask c leaves the time out when it is exactly midnight.
    EXPECT_EQ(FormatDateTime("c", DateTime::fromDate(2025, 12, 21)), "21/12/2025");
    EXPECT_EQ(FormatDateTime("ddd dddd mmm mmmm", afternoon), "dom domingo dez dezembro");
    EXPECT_EQ(FormatDateTime("h a/p", DateTime::fromTime(0, 15, 0)), "12 a");
    const char* months[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                            "agosto", "setembro", "outubro", "novembro", "dezembro"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(FormatDateTime("mmmm", DateTime::fromDate(2024, m, 1)), QString::fromUtf8(months[m - 1]));
    EXPECT_EQ(DateToStr(afternoon), "21/12/2025");
    EXPECT_EQ(TimeToStr(afternoon), "14:30:00");
    EXPECT_EQ(DateTimeToStr(afternoon), "21/12/2025 14:30:00");
}

// The short date is written straight for years of four digits; the others, and another date
// separator, come out as the mask's general reading gives them.
TEST(FormatDateTime, ShortDateAtTheEdgesOfItsShortcut)
{
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", DateTime::fromDate(999, 1, 2)), "02/01/0999");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", DateTime::fromDate(1000, 12, 31)), "31/12/1000");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", DateTime::fromDate(9999, 12, 31)), "31/12/9999");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", DateTime(0)), "30/12/1899");
    FormatSettings& settings = formatSettings();
    // Kept so that the separator can be restored for the tests that run later. The EXPECT checks
    // in between do not leave the function, so the restoring line is reached even when one fails.
    const QChar before = settings.dateSeparator;
    settings.dateSeparator = u'.';
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", DateTime::fromDate(2025, 3, 7)), "07.03.2025");
    EXPECT_EQ(DateToStr(DateTime::fromDate(2025, 3, 7)), "07.03.2025");
    settings.dateSeparator = before;
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", DateTime::fromDate(2025, 3, 7)), "07/03/2025");
}

TEST(StrToDate, ReadsTheShortDateOrder)
{
    EXPECT_EQ(StrToDate("07/03/2025"), DateTime::fromDate(2025, 3, 7));
    EXPECT_EQ(StrToDate(" 7/3/2025 "), DateTime::fromDate(2025, 3, 7));
    EXPECT_EQ(StrToDate("29/02/2024"), DateTime::fromDate(2024, 2, 29));
    const int year = QDate::currentDate().year();
    EXPECT_EQ(StrToDate("1/6"), DateTime::fromDate(year, 6, 1));
    // Two-digit years fall within 50 years of today.
    const int past = (year - 40) % 100;
    const int future = (year + 40) % 100;
    // In a current year of 2025, 85 must be read as 1985 and 65 as 2065. The padding to two digits
    // matters when the remainder is below ten, such as 5 written as 05.
    EXPECT_EQ(StrToDate(QStringLiteral("1/1/%1").arg(past, 2, 10, QChar(u'0'))).decode().year,
              year - 40);
    EXPECT_EQ(StrToDate(QStringLiteral("1/1/%1").arg(future, 2, 10, QChar(u'0'))).decode().year,
              year + 40);
    // 07/13/2025 shows that a month above 12 is refused and not reread as month first, and
    // 2024-03-07 that other separators and orders are refused.
    for (const char* bad : {"31/02/2024", "abc", "", "1/2/3/4", "2024-03-07", "07/13/2025", "1//2025"}) {
        try {
            StrToDate(QString::fromUtf8(bad));
            ADD_FAILURE() << "accepted " << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' não é uma data válida").arg(bad));
        }
    }
}

TEST(StrToTime, HoursMinutesSeconds)
{
    EXPECT_EQ(StrToTime("09:05"), DateTime::fromTime(9, 5, 0));
    EXPECT_EQ(StrToTime("23:59:59"), DateTime::fromTime(23, 59, 59));
    // The digits after the comma are a decimal fraction of a second, so ,5 means 500 ms and not 5
    // ms.
    EXPECT_EQ(StrToTime("10:00:01,5"), DateTime::fromTime(10, 0, 1, 500));
    EXPECT_EQ(StrToTime("2:30 pm"), DateTime::fromTime(14, 30, 0));
    EXPECT_EQ(StrToTime("12:10 am"), DateTime::fromTime(0, 10, 0));
    // Hours alone are not enough, and with an am/pm mark an hour of 13 is out of range.
    for (const char* bad : {"24:00", "10:60", "10", "aa:bb", "13:00 pm"})
        EXPECT_THROW(StrToTime(QString::fromUtf8(bad)), EConvertError) << bad;
    try {
        StrToTime("x");
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'x' não é uma hora válida"));
    }
}

TEST(StrToDateTime, DateThenTime)
{
    EXPECT_EQ(StrToDateTime("07/03/2025 09:05:04"), DateTime::fromParts({2025, 3, 7, 9, 5, 4, 0}));
    EXPECT_EQ(StrToDateTime("07/03/2025"), DateTime::fromDate(2025, 3, 7));
    EXPECT_EQ(StrToDateTime("29/12/1899 06:00"), DateTime(-1.25));
    // A time without a date falls on day 0, so 06:00 is simply 0.25.
    EXPECT_EQ(StrToDateTime("06:00"), DateTime(0.25));
    try {
        StrToDateTime("07/03/2025 25:00");
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        // The message quotes the whole text and uses the date-and-time wording, although only the
        // time part is wrong.
        EXPECT_EQ(e.Message(), QStringLiteral("'07/03/2025 25:00' não é uma data e hora válida"));
    }
}

} // namespace
