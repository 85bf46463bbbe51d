#include "finance/file_layouts/RecordWriter.h"
#include "platform/values/Currency.h"
#include "platform/values/TextCodec.h"

#include <QDate>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>

using namespace torka;
using namespace torka::layouts;

namespace {

// A 40-position record in the manner of a CNAB file header.
constexpr Field kHeaderFields[] = {
    constant("001", 1, 3, Kind::N),
    value("numero_lote", 4, 4, Kind::N),
    constant("0", 8, 1, Kind::N),
    filler(9, 3),
    value("razao_social", 12, 12, Kind::A, Upper | CutRight),
    value("cnpj", 24, 8, Kind::N, Digits),
    value("valor", 32, 7, Kind::N),
    value("agencia", 39, 2, Kind::N, CutLeft),
};
constexpr RecordLayout kHeader{"Header de teste", 40, kHeaderFields};

std::string lineOf(const RecordWriter& w)
{
    const QByteArray bytes = w.line();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

RecordWriter filledHeader()
{
    RecordWriter w(kHeader);
    w.set("numero_lote", 7)
        .set("razao_social", QStringLiteral("Frigorífico São João Ltda"))
        .set("cnpj", "12.345/678")
        .setAmount("valor", Currency::fromCents(12345))
        .set("agencia", "12345");
    return w;
}

} // namespace

TEST(FieldTable, ASoundLayoutHasNoFaults)
{
    EXPECT_EQ(describeLayoutFaults(kHeader), "");
}

TEST(FieldTable, FaultsOfALayoutTableAreNamed)
{
    struct Case {
        std::vector<Field> fields;
        int length;
        const char* expected;
    };
    const Case cases[] = {
        {{filler(1, 3), filler(3, 2)}, 4, "sobrepõe"},
        {{filler(1, 2), filler(4, 1)}, 4, "3-3 sem campo"},
        {{filler(1, 5)}, 4, "passa do tamanho"},
        {{filler(1, 2)}, 4, "3-4 sem campo"},
        {{constant("12", 1, 3, Kind::N), filler(4, 1)}, 4, "constante de tamanho"},
        {{constant("1A", 1, 2, Kind::N), filler(3, 2)}, 4, "não são dígitos"},
    };
    for (const Case& c : cases) {
        const RecordLayout layout{"R", c.length, c.fields};
        EXPECT_NE(describeLayoutFaults(layout).find(c.expected), std::string::npos)
            << c.expected << " in " << describeLayoutFaults(layout);
    }
}

TEST(RecordWriter, FillsNumbersWithZerosAndTextWithBlanks)
{
    const std::string line = lineOf(filledHeader());
    ASSERT_EQ(line.size(), 40u);
    EXPECT_EQ(line.substr(0, 3), "001");
    EXPECT_EQ(line.substr(3, 4), "0007");
    EXPECT_EQ(line.substr(7, 1), "0");
    EXPECT_EQ(line.substr(8, 3), "   ");
    // Upper case without accents, cut to the width.
    EXPECT_EQ(line.substr(11, 12), "FRIGORIFICO ");
    EXPECT_EQ(line.substr(23, 8), "12345678");
    EXPECT_EQ(line.substr(31, 7), "0012345");
    EXPECT_EQ(line.substr(38, 2), "45");
}

TEST(RecordWriter, RefusesWhatDoesNotFitNamingTheField)
{
    struct Case {
        const char* field;
        QString value;
        const char* why;
    };
    const Case cases[] = {
        {"numero_lote", QStringLiteral("12345"), "não cabe em 4 posições"},
        {"numero_lote", QStringLiteral("-5"), "negativo"},
        {"numero_lote", QStringLiteral("12a"), "não é numérico"},
        {"cnpj", QStringLiteral("123456789"), "não cabe"},
    };
    for (const Case& c : cases) {
        RecordWriter w = filledHeader();
        w.set(c.field, c.value);
        try {
            w.line();
            ADD_FAILURE() << c.field << " " << c.value.toStdString() << " was written";
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.field().toStdString(), c.field);
            EXPECT_NE(e.Message().toStdString().find(c.why), std::string::npos) << e.Message().toStdString();
            EXPECT_NE(e.Message().toStdString().find("Header de teste"), std::string::npos);
        }
    }
}

// Values are set in any order and again: the last value of a field is the one
// written (a refused value set over by one that fits is forgotten, a fitting one
// set over by a refused one is refused), and of several faults the record
// names the first in the order of its fields, whatever order they were set in.
TEST(RecordWriter, TheLastValueSetCountsAndTheFirstFaultOfTheRecordIsNamed)
{
    RecordWriter again = filledHeader();
    again.set("numero_lote", "12345").set("valor", "1").set("numero_lote", 8);
    const std::string line = lineOf(again);
    EXPECT_EQ(line.substr(3, 4), "0008");
    EXPECT_EQ(line.substr(31, 7), "0000001");
    EXPECT_EQ(line, [] {
        RecordWriter once = filledHeader();
        once.set("numero_lote", 8).set("valor", "1");
        return lineOf(once);
    }());

    RecordWriter refusedLast = filledHeader();
    refusedLast.set("valor", "12345678");
    try {
        refusedLast.line();
        ADD_FAILURE() << "a value set over by one that does not fit was written";
    } catch (const LayoutError& e) {
        EXPECT_EQ(e.field(), QStringLiteral("valor"));
    }

    // Faults in agencia (last field), valor and numero_lote (second), set in that order.
    RecordWriter faults = filledHeader();
    faults.set("agencia", "1x").set("valor", "-3").set("numero_lote", "abcde");
    for (int round = 0; round < 2; ++round) {
        try {
            faults.line();
            ADD_FAILURE() << "a record with faults was written";
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.field(), QStringLiteral("numero_lote")) << e.Message().toStdString();
        }
        faults.set("numero_lote", 1);  // then valor is the first fault
        try {
            faults.line();
            ADD_FAILURE() << "a record with faults was written";
        } catch (const LayoutError& e) {
            EXPECT_EQ(e.field(), QStringLiteral("valor")) << e.Message().toStdString();
        }
        faults.set("numero_lote", "abcde");
    }
}

TEST(RecordWriter, ANegativeAmountIsRefused)
{
    RecordWriter w = filledHeader();
    w.setAmount("valor", Currency::fromCents(-1));
    EXPECT_THROW(w.line(), LayoutError);
}

TEST(RecordWriter, AValueNotSetOrAnUnknownNameIsAnError)
{
    RecordWriter w(kHeader);
    EXPECT_THROW(w.line(), LayoutError);
    EXPECT_THROW(w.set("nao_existe", "1"), LayoutError);
}

// A field set by its index is written as one set by its name; an index that is not a
// value field is refused.
TEST(RecordWriter, AFieldSetByItsIndexIsWrittenAsByItsName)
{
    RecordWriter w = filledHeader();
    w.setField(4, QStringLiteral("Mercado Bom Preço"));  // razao_social
    RecordWriter porNome = filledHeader();
    porNome.set("razao_social", QStringLiteral("Mercado Bom Preço"));
    EXPECT_EQ(lineOf(w), lineOf(porNome));
    EXPECT_THROW(w.setField(0, "1"), LayoutError);  // a constant
    EXPECT_THROW(w.setField(std::size(kHeaderFields), "1"), LayoutError);
}

TEST(RecordWriter, DatesByFormatAndAMissingDateAsZeros)
{
    constexpr Field fields[] = {value("data", 1, 8, Kind::N)};
    const RecordLayout layout{"Datas", 8, fields};
    RecordWriter w(layout);
    w.setDate("data", QDate(2026, 3, 9));
    EXPECT_EQ(w.line(), QByteArray("09032026"));
    w.setDate("data", QDate());
    EXPECT_EQ(w.line(), QByteArray("00000000"));
}

TEST(RecordWriter, TextIsWrittenInWindows1252)
{
    constexpr Field fields[] = {value("nome", 1, 4, Kind::A)};
    const RecordLayout layout{"Texto", 4, fields};
    RecordWriter w(layout);
    w.set("nome", QStringLiteral("Aç"));
    EXPECT_EQ(w.line(), QByteArray("A\xE7  "));
}

// Tables built one after another in the same place: each writes by its own
// fields (names set in any order, a name of two fields, texts with accents
// written again and again), never by what the table before it left.
TEST(RecordWriter, TablesInTheSamePlaceWriteByTheirOwnFields)
{
    struct Case {
        Field fields[3];
        int length;
        const char* expected;
    };
    const Case cases[] = {
        {{value("nome", 1, 6, Kind::A, Upper | CutRight), value("codigo", 7, 3, Kind::N),
          value("nome", 10, 6, Kind::A, CutRight)},
         15, "SAO JO007São Jo"},
        {{value("codigo", 1, 4, Kind::N), value("nome", 5, 8, Kind::A, Upper | CutRight), filler(13, 3)}, 15,
         "0007SAO JOSE   "},
        {{value("nome", 1, 10, Kind::A), value("codigo", 11, 2, Kind::N), value("codigo", 13, 3, Kind::N)}, 15,
         "São José  07007"},
    };
    Field place[3];
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            std::copy(std::begin(c.fields), std::end(c.fields), place);
            const RecordLayout layout{"Mesmo lugar", c.length, place};
            for (int line = 0; line < 3; ++line) {
                RecordWriter w(layout);
                w.set("codigo", 7LL).set("nome", QStringLiteral("São José"));
                EXPECT_EQ(w.line(), ToWindows1252(QString::fromUtf8(c.expected))) << c.expected;
            }
        }
    }
}

// A number written again in its fields gives the bytes and the refusals of its
// text written again: numeric fields of one name and of two, a number that
// fills its field or is too wide for it, a negative one, an alphanumeric field,
// a field cut on the left, and a name the layout does not have.
TEST(RewriteNumber, WritesWhatTheNumbersTextWrites)
{
    constexpr Field kFields[] = {
        value("lote", 1, 4, Kind::N),       value("sequencia", 5, 5, Kind::N), value("sequencia", 10, 3, Kind::N),
        value("texto", 13, 4, Kind::A),     value("cortado", 17, 2, Kind::N, CutLeft),
    };
    const RecordLayout layout{"Registro de teste", 18, kFields};
    const auto written = [&layout](const char* name, auto number) -> std::string {
        WrittenRecord record{&layout, QByteArray(18, 'x')};
        try {
            if constexpr (std::is_same_v<decltype(number), QString>)
                rewriteField(record, name, number);
            else if (const Field* only = onlyFieldNamed(layout, name); only && number >= 0)
                rewriteNumber(record, *only, number);
            else
                rewriteNumber(record, name, number);
        } catch (const LayoutError& e) {
            return "refused: " + e.Message().toStdString();
        }
        return record.line.toStdString();
    };
    for (const char* name : {"lote", "sequencia", "texto", "cortado", "outro"})
        for (long long number : {0LL, 7LL, 99LL, 999LL, 9999LL, 12345LL, -3LL}) {
            const std::string expected = written(name, QString::number(number));
            EXPECT_EQ(written(name, number), expected) << name << " " << number;
            // By name as well, where the field is found once.
            WrittenRecord byName{&layout, QByteArray(18, 'x')};
            try {
                rewriteNumber(byName, name, number);
                EXPECT_EQ(byName.line.toStdString(), expected) << name << " " << number;
            } catch (const LayoutError& e) {
                EXPECT_EQ("refused: " + e.Message().toStdString(), expected) << name << " " << number;
            }
        }
    EXPECT_EQ(onlyFieldNamed(layout, "sequencia"), nullptr);  // two fields of the name
    EXPECT_EQ(onlyFieldNamed(layout, "lote"), &kFields[0]);
}

TEST(CheckRecord, FindsLengthDigitsAndConstants)
{
    const std::string good = lineOf(filledHeader());
    EXPECT_TRUE(checkRecord(kHeader, good).empty());

    EXPECT_EQ(checkRecord(kHeader, good.substr(0, 39)).front().field, nullptr);

    std::string wrongConstant = good;
    wrongConstant[7] = '1';
    auto problems = checkRecord(kHeader, wrongConstant);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field->pos, 8);

    std::string blankNumber = good;
    blankNumber[33] = ' ';
    problems = checkRecord(kHeader, blankNumber);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].field->name, "valor");
}

TEST(Slice, IsEmptyWhenTheLineIsShort)
{
    EXPECT_EQ(slice("0010007", kHeaderFields[1]).value(), "0007");
    EXPECT_FALSE(slice("001", kHeaderFields[1]).has_value());
}

TEST(ReadingTable, AllowsGapsAndOverlapsButNotFieldsOutsideTheRecord)
{
    // A reader may take one place into two values and skip what it does not read.
    constexpr Field sound[] = {value("valor_documento", 163, 15, Kind::N), value("valor_pagamento", 163, 15, Kind::N),
                               value("nome", 44, 30, Kind::A)};
    EXPECT_EQ(describeReadingFaults(RecordLayout{"Segmento A", 240, sound}), "");
    EXPECT_NE(describeLayoutFaults(RecordLayout{"Segmento A", 240, sound}), "");

    constexpr Field faulty[] = {value("ocorrencias", 231, 11, Kind::A), value("nome", 44, 0, Kind::A),
                                value("nome", 50, 2, Kind::A)};
    const std::string faults = describeReadingFaults(RecordLayout{"Segmento A", 240, faulty});
    EXPECT_NE(faults.find("ocorrencias (231-241): fora do registro"), std::string::npos) << faults;
    EXPECT_NE(faults.find("sem largura"), std::string::npos) << faults;
    EXPECT_NE(faults.find("nome repetido"), std::string::npos) << faults;
}

// A whole number or an amount set into its fields writes the bytes and the
// refusals its text writes: numeric and alphanumeric fields, formats that
// drop or change characters, a name of two fields of which one is too narrow,
// a number that fills its field or is too wide for it, and a negative one.
TEST(RecordWriter, NumbersAndAmountsWriteWhatTheirTextWrites)
{
    constexpr Field kFields[] = {
        value("lote", 1, 4, Kind::N),
        value("documento", 5, 6, Kind::N, Document | CutRight),
        value("texto", 11, 5, Kind::A, Upper | Trimmed),
        value("digitos", 16, 4, Kind::A, Digits | CutLeft),
        value("dois", 20, 5, Kind::N),
        value("dois", 25, 3, Kind::A),
    };
    const RecordLayout layout{"Numeros", 27, kFields};
    const auto written = [&layout](const char* name, auto set) -> std::string {
        RecordWriter w(layout);
        for (const char* other : {"lote", "documento", "texto", "digitos", "dois"})
            w.set(other, QStringLiteral("1"));
        try {
            set(w, name);
            return lineOf(w);
        } catch (const LayoutError& e) {
            return "refused: " + e.Message().toStdString();
        }
    };
    for (const char* name : {"lote", "documento", "texto", "digitos", "dois"})
        for (long long number : {0LL, 7LL, 9LL, 10LL, 11LL, 99LL, 100LL, 101LL, 999LL, 1000LL, 4321LL, 10001LL,
                                 12345LL, 99999LL, 100000LL, 123456789LL, -3LL}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(number));
            const std::string expected =
                written(name, [number](RecordWriter& w, const char* n) { w.set(n, QString::number(number)); });
            EXPECT_EQ(written(name, [number](RecordWriter& w, const char* n) { w.set(n, number); }), expected);
            const Currency amount = Currency::fromCents(number);
            EXPECT_EQ(written(name, [&amount](RecordWriter& w, const char* n) { w.setAmount(n, amount); }),
                      written(name, [&amount](RecordWriter& w, const char* n) { w.set(n, centsText(amount)); }));
        }
    // A value that does not fit, then a number that does: the number is written.
    RecordWriter w(layout);
    w.set("lote", "12345").set("documento", 1).set("texto", 2).set("digitos", 3).set("dois", 4);
    EXPECT_THROW(w.line(), LayoutError);
    w.set("lote", 5);
    EXPECT_EQ(lineOf(w), "0005000001" "2    " "3   " "00004" "4  ");
}

TEST(RecordWriter, EveryCountOfDigitsWritesTheNumbersText)
{
    // A field as wide as the largest number: each count of digits, odd and
    // even, with zeros and nines at either end, written as its text is.
    constexpr Field kFields[] = {value("numero", 1, 19, Kind::N), value("texto", 20, 19, Kind::A)};
    const RecordLayout layout{"Digitos", 38, kFields};
    std::vector<long long> numbers{0, std::numeric_limits<long long>::max()};
    for (long long power = 1;; power *= 10) {
        for (long long number : {power - 1, power, power + 1, 5 * power + 7})
            numbers.push_back(number);
        if (power == 1000000000000000000LL)
            break;
    }
    for (long long number : numbers) {
        RecordWriter byNumber(layout), byText(layout);
        byNumber.set("numero", number).set("texto", number);
        byText.set("numero", QString::number(number)).set("texto", QString::number(number));
        EXPECT_EQ(lineOf(byNumber), lineOf(byText)) << number;
        WrittenRecord rewritten{&layout, byText.line()};
        rewriteNumber(rewritten, *onlyFieldNamed(layout, "numero"), number);
        EXPECT_EQ(rewritten.line.toStdString(), lineOf(byText)) << number;
    }
}
