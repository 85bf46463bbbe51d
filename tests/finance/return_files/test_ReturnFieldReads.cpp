// The field reads of a return line (numbers, amounts, dates) and the texts a
// row shares in one block: the one-pass reads must give what the plain rules
// give (QDate's calendar, blanks trimmed, errors raised), and every text of a
// block must behave as a string of its own.
#include "finance/return_files/FieldReads.h"
#include "finance/return_files/ReturnFile.h"
#include "finance/return_files/ReturnRow.h"
#include "finance/return_files/TextBlock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace torka;
using namespace torka::returns;

namespace {

RecordLine lineOf(std::string_view text)
{
    return RecordLine(text, 7);
}

} // namespace

TEST(ReturnFieldReads, NumbersAndAmountsOfEveryShape)
{
    struct Case {
        std::string field;
        std::optional<std::int64_t> number;  // nothing: blank
        bool numberFails;
        bool amountFails;
    } cases[] = {
        {"000000000123", 123, false, false},
        {"12345678", 12345678, false, false},
        {"123456789012345678", 123456789012345678, false, true},  // over the largest amount
        {"000092233720368547", 92233720368547, false, false},
        {"9223372036854775807", INT64_MAX, false, true},         // 19 digits
        {"9223372036854775808", std::nullopt, true, true},
        {"   123", 123, false, false},
        {"123   ", 123, false, false},
        {"      ", std::nullopt, false, true},
        {"-12", -12, false, true},
        {"+12", 12, false, true},
        {"12 3", std::nullopt, true, true},
        {"0000000A", std::nullopt, true, true},
        {"0000:000", std::nullopt, true, true},
        {"0000/000", std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const std::string text = "X" + c.field + "Y";
        const RecordLine line = lineOf(text);
        const int width = static_cast<int>(c.field.size());
        if (c.numberFails) {
            EXPECT_THROW(line.number(2, width), ReturnFileError);
        } else {
            EXPECT_EQ(line.number(2, width), c.number);
        }
        if (c.amountFails) {
            EXPECT_THROW(line.amount(2, width), ReturnFileError);
        } else {
            EXPECT_EQ(line.amount(2, width).raw(), *c.number * 100);
        }
    }
    EXPECT_THROW(lineOf("12").number(2, 3), ReturnFileError);  // beyond the line
}

TEST(ReturnFieldReads, WordReadsOfDigitsGiveWhatTheByteReadGives)
{
    // Every field of 1 to 18 bytes at every place of a line whose bytes around
    // it are digits or not, digits alone (the largest too) or with one stray byte
    // at each place: the bytes just below "0" and above "9", a blank, one above 0x7F.
    const char strays[] = {' ', '/', ':', '\xFF'};
    for (const std::string digits : {"918273645546372819", "999999999999999999"})
        for (const char around : {'X', '7'})
            for (std::size_t n = 1; n <= digits.size(); ++n)
                for (std::size_t at = 0; at <= 20; ++at)
                    for (std::size_t stray = 0; stray <= n; ++stray) {
                        std::string line(at, around);
                        line += digits.substr(0, n);
                        if (stray < n)
                            line[at + stray] = strays[stray % 4];
                        line += around;
                        const std::string_view field = std::string_view(line).substr(at, n);
                        SCOPED_TRACE(line);
                        EXPECT_EQ(reads::digitsIn(line, at, n), reads::plainDigits(field));
                    }
}

TEST(ReturnFieldReads, DecimalTextsOfEveryLength)
{
    std::vector<std::int64_t> values = {0, -1, INT64_MAX, INT64_MIN};
    for (std::int64_t p = 1; p <= INT64_MAX / 10; p *= 10)
        for (std::int64_t v : {p - 1, p, p + 1, 5 * p, -p, -(p - 1)})
            values.push_back(v);
    for (std::int64_t v : values) {
        QChar out[20];
        const qsizetype n = writeDecimal(v, out);
        EXPECT_EQ(QString(out, n), QString::number(v));
    }
}

// The keys of CAMPO_TOTAL put together as the plain texts joined and cut at the column's 51
// characters: parts of every length (none, one to a word's worth, across words, longer than the
// column), numbers of every size or none, the cut falling anywhere.
TEST(ReturnFieldReads, KeysAreTheirPartsJoinedAndCut)
{
    const auto part = [](int n, char16_t first) {
        QString text;
        for (int i = 0; i < n; ++i)
            text += QChar(static_cast<char16_t>(first + i % 26));
        return text;
    };
    const auto number = [](const std::optional<std::int64_t>& v) { return v ? QString::number(*v) : QString(); };
    const std::optional<std::int64_t> numbers[] = {std::nullopt, 0, 7, 341, 123456789012345, INT64_MIN};
    for (const int length : {0, 1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 26, 30, 60})
        for (const auto& bank : numbers)
            for (const auto& account : {numbers[0], numbers[3], numbers[4], numbers[5]}) {
                ReturnRow row;
                row.banco = bank;
                row.contaCorrente = account;
                row.agencia = part(length, u'A');
                row.digitoAgencia = part(length % 3, u'a');
                row.digitoContaCorrente = part(length / 2, u'N');
                row.fornecedor = part(length, u'F');
                SCOPED_TRACE(row.agencia.toStdString());
                const QString accountParts = number(bank) + u'/' + row.agencia + u'-' + row.digitoAgencia + u'/' +
                                             number(account) + u'-' + row.digitoContaCorrente;
                EXPECT_EQ(accountKey(row), accountParts.left(51));
                EXPECT_EQ(barCodeKey(row), (number(bank) + u'/' + row.fornecedor).left(51));
            }
}

TEST(ReturnFieldReads, DatesFollowTheGregorianCalendar)
{
    // Every day of years that test the leap rules, and the ends of the range,
    // against QDate.
    for (int y : {1, 4, 100, 400, 1600, 1900, 1999, 2000, 2023, 2024, 2100, 9999})
        for (int m = 0; m <= 13; ++m)
            for (int d = 0; d <= 32; ++d) {
                char text[9];
                std::snprintf(text, sizeof text, "%02d%02d%04d", d, m, y);
                const QDate expected(y, m, d);
                const RecordLine line = lineOf(text);
                const auto read = line.optionalDate(1, DateOrder::DDMMYYYY);
                ASSERT_EQ(read.has_value(), expected.isValid()) << text;
                if (read)
                    EXPECT_EQ(*read, expected) << text;
                else
                    EXPECT_THROW(line.date(1, DateOrder::DDMMYYYY), ReturnFileError) << text;
                bool known = false;
                EXPECT_EQ(reads::ddmmyyyy(text, known), read) << text;
                EXPECT_TRUE(known);
            }
    const auto date = [](const char* text) { return lineOf(text).optionalDate(1, DateOrder::DDMMYYYY); };
    EXPECT_EQ(date("00000000"), std::nullopt);
    EXPECT_EQ(date("01010000"), std::nullopt);  // there is no year 0
    EXPECT_EQ(date("        "), std::nullopt);
    EXPECT_EQ(date("1 012024"), std::nullopt);
    bool known = true;
    EXPECT_EQ(reads::ddmmyyyy("1 012024", known), std::nullopt);
    EXPECT_FALSE(known);
}

TEST(ReturnFieldReads, TextsOfABlockAreStringsOfTheirOwn)
{
    std::vector<QString> kept;
    QString changed;
    {
        TextBlock block(40, 4);
        QString name = block.decode("JOS\xC9 \x80VILA");
        const QString number = block.number(-9223372036854775807LL - 1);
        const QString key = block.make(10, [](QChar* out) {
            out[0] = u'3';
            out[1] = u'4';
            out[2] = u'1';
            return qsizetype(3);
        });
        const QString shared = block.decode("00");
        const QString empty = block.decode("");
        EXPECT_EQ(name, QString::fromUtf8("JOSÉ €VILA"));
        EXPECT_EQ(number, QStringLiteral("-9223372036854775808"));
        EXPECT_EQ(key, QStringLiteral("341"));
        EXPECT_EQ(shared, QStringLiteral("00"));
        EXPECT_TRUE(empty.isEmpty());
        EXPECT_FALSE(empty.isNull());
        // Terminated, as QString's own are.
        EXPECT_EQ(name.utf16()[name.size()], 0);
        EXPECT_EQ(key.utf16()[3], 0);

        // A text changed is copied out first: its neighbours keep their text.
        changed = key;
        changed.append(QStringLiteral("/99999999"));
        name[0] = u'Z';
        EXPECT_EQ(key, QStringLiteral("341"));
        EXPECT_EQ(number, QStringLiteral("-9223372036854775808"));
        EXPECT_EQ(name, QString::fromUtf8("ZOSÉ €VILA"));

        // Beyond its room the block gives texts of their own.
        const QString more = block.decode("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        const QString fifth = block.decode("ABC");
        EXPECT_EQ(more, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
        EXPECT_EQ(fifth, QStringLiteral("ABC"));
        kept = {name, number, key, more, fifth};
    }
    // The texts outlive the block.
    EXPECT_EQ(kept[0], QString::fromUtf8("ZOSÉ €VILA"));
    EXPECT_EQ(kept[1], QStringLiteral("-9223372036854775808"));
    EXPECT_EQ(kept[2], QStringLiteral("341"));
    EXPECT_EQ(changed, QStringLiteral("341/99999999"));
    EXPECT_EQ(kept[4], QStringLiteral("ABC"));

    // The last holder of a block may grow its text over where the others were.
    QString last;
    {
        TextBlock block(30, 3);
        const QString a = block.decode("AAAA");
        last = block.decode("BBBB");
        const QString c = block.decode("CCCC");
        EXPECT_EQ(c, QStringLiteral("CCCC"));
    }
    last.append(QStringLiteral("1234567"));
    last.prepend(u'X');
    EXPECT_EQ(last, QStringLiteral("XBBBB1234567"));
    last.append(QString(100, u'9'));
    EXPECT_EQ(last.size(), 112);
    EXPECT_EQ(last.left(5), QStringLiteral("XBBBB"));
}

// A row passed on as it is made: its texts hold until the next row's reserve, as its
// sink takes them; a text copied out whole, changed, or too long for the room lives on.
TEST(ReturnFieldReads, TextsUntilTheNextRowHoldForTheirRow)
{
    std::vector<QString> copies, changed, long_;
    TextBlock block(TextBlock::UntilNextRow);
    EXPECT_EQ(block.decode("BEFORE ANY ROW"), QStringLiteral("BEFORE ANY ROW"));
    for (int row = 0; row < 50; ++row) {
        block.reserve(10 + 20, 3, 32);
        const QString name = block.decode("ROW " + std::to_string(row));
        const QString number = block.number(1000 + row);
        const QString beyond = block.decode(std::string(40, static_cast<char>('A' + row % 26)));
        EXPECT_EQ(name, QStringLiteral("ROW %1").arg(row));
        EXPECT_EQ(number, QString::number(1000 + row));
        copies.push_back(QString(name.constData(), name.size()));
        QString grown = number;
        grown.append(u'/');
        changed.push_back(grown);
        long_.push_back(beyond);
    }
    for (int row = 0; row < 50; ++row) {
        EXPECT_EQ(copies[row], QStringLiteral("ROW %1").arg(row));
        EXPECT_EQ(changed[row], QString::number(1000 + row) + u'/');
        EXPECT_EQ(long_[row], QString(40, QChar(u'A' + row % 26)));
    }
}

TEST(ReturnFieldReads, ReservedRoomServesRunsOfRows)
{
    std::vector<QString> kept;
    {
        TextBlock block;
        EXPECT_EQ(block.decode("WITHOUT ROOM"), QStringLiteral("WITHOUT ROOM"));
        for (int row = 0; row < 50; ++row) {
            block.reserve(6 + 20, 2, 4);  // a number takes room for twenty digits
            kept.push_back(block.decode("ROW " + std::to_string(row)));
            kept.push_back(block.number(1000 + row));
        }
    }
    for (int row = 0; row < 50; ++row) {
        EXPECT_EQ(kept[2 * row], QStringLiteral("ROW %1").arg(row));
        EXPECT_EQ(kept[2 * row + 1], QString::number(1000 + row));
    }
    // Four rows a block: the texts of a run lie one after the other.
    for (int text = 1; text < 8; ++text)
        EXPECT_EQ(kept[text].constData(), kept[text - 1].constData() + kept[text - 1].size() + 1) << text;
    kept.resize(3);
    kept[2].append(QStringLiteral("/changed"));
    EXPECT_EQ(kept[0], QStringLiteral("ROW 0"));
    EXPECT_EQ(kept[1], QStringLiteral("1000"));
    EXPECT_EQ(kept[2], QStringLiteral("ROW 1/changed"));
}

TEST(ReturnFieldReads, TrimmingEightAtATimeKeepsWhatTheByteRuleKeeps)
{
    // Blanks and control characters go, every other byte (0x21 and up, the
    // high half too) stays, at every place of fields of up to 24 bytes.
    const unsigned char bytes[] = {0x00, 0x09, 0x1F, 0x20, 0x21, 'A', 0x7F, 0x80, 0xA0, 0xA1, 0xDF, 0xFF};
    std::uint32_t seed = 12345;
    for (std::size_t n = 0; n <= 24; ++n)
        for (int round = 0; round < 400; ++round) {
            std::string field(n, ' ');
            for (char& c : field) {
                seed = seed * 1103515245u + 12345u;
                const std::uint32_t pick = (seed >> 16) % (2 * sizeof bytes);
                c = static_cast<char>(pick < sizeof bytes ? bytes[pick] : ' ');  // blanks half the time
            }
            EXPECT_EQ(reads::trimmed(field), trimBlanks(field)) << n << ' ' << round;
        }
}

TEST(ReturnFieldReads, TextsOfEveryLengthDecodeAsWindows1252)
{
    // Unicode's mapping of Windows-1252 (CP1252.TXT) where it differs from
    // Latin-1; the five bytes it leaves unmapped read as "?".
    const std::pair<unsigned char, char16_t> differing[] = {
        {0x80, 0x20AC}, {0x81, u'?'},   {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026},
        {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039},
        {0x8C, 0x0152}, {0x8D, u'?'},   {0x8E, 0x017D}, {0x8F, u'?'},   {0x90, u'?'},   {0x91, 0x2018},
        {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
        {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153}, {0x9D, u'?'},
        {0x9E, 0x017E}, {0x9F, 0x0178}};
    const auto expected = [&differing](unsigned char c) -> char16_t {
        for (const auto& [byte, unicode] : differing)
            if (byte == c)
                return unicode;
        return c;
    };
    // Every length up to 20, plain ASCII and with one byte of each kind at
    // each place (a mapped one, an unmapped one, a Latin-1 letter, a blank).
    for (std::size_t n = 0; n <= 20; ++n)
        for (const unsigned char odd : {static_cast<unsigned char>('5'), static_cast<unsigned char>(0x80),
                                        static_cast<unsigned char>(0x8D), static_cast<unsigned char>(0xC9),
                                        static_cast<unsigned char>(' ')})
            for (std::size_t at = 0; at < std::max<std::size_t>(n, 1); ++at) {
                std::string bytes;
                for (std::size_t i = 0; i < n; ++i)
                    bytes += static_cast<char>('A' + i);
                if (at < n)
                    bytes[at] = static_cast<char>(odd);
                QString want;
                for (char c : bytes)
                    want += QChar(expected(static_cast<unsigned char>(c)));
                SCOPED_TRACE(n);
                SCOPED_TRACE(at);
                EXPECT_EQ(decodeText(bytes), want);
                TextBlock block(64, 2);
                EXPECT_EQ(block.decode(bytes), want);
            }
}
