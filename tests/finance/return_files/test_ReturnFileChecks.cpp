// What every reader checks of the file itself before and while it reads it:
// the length of each line against its layout, the record types it meets, and
// the notices it gives for payment numbers it cannot use.
#include "SampleFiles.h"

#include "finance/return_files/ReturnReaders.h"

#include <gtest/gtest.h>

#include <functional>

using namespace torka;
using namespace torka::returns;
using namespace torka::returns::testing;

namespace {

const Cnab240 kItau{1};

Line segAFornecedor(const std::string& number, std::string_view name = "FORNECEDOR")
{
    return kItau.detail('A')
        .num(21, 3, 341).num(24, 5, 1).num(30, 12, 2).alpha(44, 30, name).alpha(74, 20, number)
        .at(94, "10032024").num(120, 15, 100).at(155, "15032024").num(163, 15, 100).alpha(231, 10, "00");
}

QByteArray bytesOf(const std::vector<std::string>& lines)
{
    QByteArray out;
    for (const std::string& l : lines)
        out.append(QByteArray::fromStdString(l)).append("\r\n");
    return out;
}

std::vector<std::string> cnabLines(std::vector<Line> details)
{
    std::vector<std::string> out{kItau.header().str(), kItau.batch(41).str()};
    for (const Line& d : details)
        out.push_back(d.str());
    out.push_back(kItau.batchTrailer().str());
    out.push_back(kItau.fileTrailer().str());
    return out;
}

FakeLookup knowing(std::initializer_list<std::int64_t> keys)
{
    FakeLookup l;
    for (auto k : keys)
        l.items[k] = PaymentItem{k, k};
    return l;
}

// The error a reader raises for a file, or an empty text when it reads it.
ReturnFileError errorOf(ReaderFunction read, const QByteArray& bytes)
{
    FakeLookup lookup = knowing({1, 2});
    try {
        read(ReturnFile::fromBytes(bytes, QStringLiteral("retorno.ret")), lookup, 0, nullptr);
    } catch (const ReturnFileError& e) {
        return e;
    }
    return ReturnFileError(QString(), -1);
}

} // namespace

TEST(ReturnFileChecks, ALineOfAnotherLengthIsRefusedNamingIt)
{
    // "É" in UTF-8 takes two bytes: the line has 241 positions and every field
    // after the name would be read one position off.
    std::vector<std::string> utf8 = cnabLines({segAFornecedor("D1"), segAFornecedor("D2", "JOSE AVILA")});
    utf8[3].replace(44 - 1 + 3, 1, "\xC3\x89");
    std::vector<std::string> longTrailer = cnabLines({segAFornecedor("D1")});
    longTrailer.back() += " ";

    struct Case {
        const char* what;
        ReaderFunction read;
        QByteArray bytes;
        int line;
        const char* says;
    } cases[] = {
        {"UTF-8 name, generic", readRetornoCNAB240, bytesOf(utf8), 4, "241"},
        {"UTF-8 name, Itaú", readRetornoItau, bytesOf(utf8), 4, "241"},
        {"UTF-8 name, Santander", readRetornoSantander, bytesOf(utf8), 4, "241"},
        {"UTF-8 name, HSBC", readRetornoHSBC, bytesOf(utf8), 4, "241"},
        {"trailer with a blank more", readRetornoBradescoCNAB240, bytesOf(longTrailer), 5, "241"},
        {"240 positions to Bradesco 500", readRetornoBradesco, bytesOf(cnabLines({segAFornecedor("D1")})), 1, "240"},
        {"240 positions to Unibanco", readRetornoUnibanco, bytesOf(cnabLines({segAFornecedor("D1")})), 1, "240"},
        {"240 positions to Safra", readRetornoSafra, bytesOf(cnabLines({segAFornecedor("D1")})), 1, "240"},
        {"500 positions to CNAB 240", readRetornoCNAB240,
         bytesOf({Line(500).at(1, "0").str(), Line(500).at(1, "1").str(), Line(500).at(1, "9").str()}), 1, "500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReturnFileError e = errorOf(c.read, c.bytes);
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.says))) << e.what();
        EXPECT_FALSE(e.Message().contains(QStringLiteral("incompleto"))) << e.what();
    }
}

TEST(ReturnFileChecks, AFileOfAnotherLayoutIsNamedSo)
{
    const ReturnFileError e = errorOf(readRetornoBradesco, bytesOf(cnabLines({segAFornecedor("D1")})));
    EXPECT_TRUE(e.Message().contains(QStringLiteral("leiaute"))) << e.what();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("500"))) << e.what();
}

TEST(ReturnFileChecks, ARecordNoRuleTakesRefusesTheFileNamingItsLine)
{
    // A damaged record type (position 8) or segment code (position 14) would
    // lose its payment: the file is refused naming the line.
    const Line damagedType = segAFornecedor("D2").at(8, "7");
    const Line damagedSegment = segAFornecedor("D2").at(14, "#");
    const Line blankSegment = segAFornecedor("D2").at(14, " ");
    const Line unknownSegment = segAFornecedor("D2").at(14, "Q");
    for (const Line& bad : {damagedType, damagedSegment, blankSegment, unknownSegment}) {
        SCOPED_TRACE(bad.str().substr(0, 14));
        FakeLookup lookup = knowing({1, 2});
        for (ReaderFunction read : {ReaderFunction(readRetornoCNAB240), ReaderFunction(readRetornoBrasil)}) {
            try {
                read(fileOf({kItau.header(), kItau.batch(41), segAFornecedor("D1"), bad, kItau.batchTrailer(),
                             kItau.fileTrailer()}),
                     lookup, 0, nullptr);
                ADD_FAILURE() << "aceito";
            } catch (const ReturnFileError& e) {
                EXPECT_EQ(e.line(), 4);
                EXPECT_TRUE(e.Message().contains(QStringLiteral("Linha 4"))) << e.Message().toStdString();
            }
        }
    }

    // A segment B (a complement the readers do not need) is no stray line.
    const Cnab240 itau{341};
    FakeLookup lookup = knowing({1});
    ReturnResult r = readRetornoItau(fileOf({itau.header(), itau.batch(41), segAFornecedor("1").at(1, "341"), itau.detail('B'),
                                             itau.batchTrailer(), itau.fileTrailer()}),
                                     lookup, 0);
    EXPECT_TRUE(r.warnings.empty());

    // Unibanco: a record type that is neither 1 nor 2 between header and trailer.
    lookup = knowing({});
    r = readRetornoUnibanco(fileOf({Line(500).at(1, "0"), Line(500).at(1, "5"), Line(500).at(1, "9")}), lookup, 0);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].line, 2);
}

TEST(ReturnFileChecks, APaymentNumberTooLongForTheKeyIsSaidSo)
{
    struct Case {
        const char* what;
        ReaderFunction read;
        std::string number;
        const char* says;
    } cases[] = {
        {"generic, digits", readRetornoCNAB240, "D99999999999999999999", "longo demais"},
        {"Itaú, whole number", readRetornoItau, "99999999999999999999", "longo demais"},
        {"Itaú, not a number", readRetornoItau, "12A", "não é um número"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeLookup lookup;
        const Cnab240 f{c.read == readRetornoItau ? 341 : 1};
        const ReturnResult r = c.read(fileOf({f.header(), f.batch(41), segAFornecedor(c.number).at(1, c.read == readRetornoItau ? "341" : "001"),
                                              f.batchTrailer(), f.fileTrailer()}),
                                      lookup, 0, nullptr);
        EXPECT_TRUE(r.rows.empty());
        ASSERT_EQ(r.warnings.size(), 1u);
        EXPECT_EQ(r.warnings[0].line, 3);
        EXPECT_TRUE(r.warnings[0].message.contains(QString::fromUtf8(c.says))) << r.warnings[0].message.toStdString();
    }

    // Safra's 24-digit payment number.
    FakeLookup lookup;
    Line detail = Line(400).at(1, "1").at(38, "D").at(39, "999999999999999999999999").at(108, "L").at(109, "00");
    const ReturnResult r =
        readRetornoSafra(fileOf({Line(400).at(1, "0").at(2, "2"), detail, Line(400).at(1, "9")}), lookup, 0);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_TRUE(r.warnings[0].message.contains(QStringLiteral("longo demais")));
}

TEST(ReturnFileChecks, ItauReadsTheAccountDigitAt43AndMarksRowsNotScheduled)
{
    const Cnab240 itau{341};
    FakeLookup lookup = knowing({1, 2, 3});
    auto a = [&](const char* number, const char* codes) {
        return itau.detail('A').num(21, 3, 341).at(24, "00741").num(30, 12, 98765).at(43, "3")
            .alpha(44, 30, "FAVORECIDO").alpha(74, 20, number).at(94, "03052024").num(120, 15, 100)
            .at(155, "03052024").num(163, 15, 100).alpha(231, 10, codes);
    };
    const ReturnResult r = readRetornoItau(
        fileOf({itau.header(), itau.batch(1), a("1", "00"), a("2", "BD"), a("3", "AG"), itau.batchTrailer(),
                itau.fileTrailer()}),
        lookup, 0);
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0].digitoContaCorrente, "3");
    EXPECT_EQ(r.rows[0].campoTotal, "341/00741-/98765-3");
    EXPECT_EQ(r.rows[0].agendamento, 0);   // paid
    EXPECT_EQ(r.rows[1].agendamento, 1);   // scheduled
    EXPECT_EQ(r.rows[2].agendamento, 0);   // rejected
}

TEST(ReturnFileChecks, BradescoMultipagReadsSegmentOAtItsOwnPositions)
{
    const Cnab240 bradesco{237};
    FakeLookup lookup = knowing({203});
    Line o = bradesco.detail('O').at(18, "846700000017435900240209024050002435842210108119")
                 .alpha(66, 30, "ELETRICIDADE DO ESTADO").at(96, "10042024").at(104, "REA").num(122, 15, 17435)
                 .at(137, "10042024").num(145, 15, 17435).alpha(175, 20, "203").alpha(231, 10, "00");
    const ReturnResult r = readRetornoBradescoCNAB240(
        fileOf({bradesco.header(), bradesco.batch(11), o, bradesco.batchTrailer(), bradesco.fileTrailer()}), lookup, 0);
    ASSERT_EQ(r.rows.size(), 1u) << (r.warnings.empty() ? "" : r.warnings[0].message.toStdString());
    EXPECT_EQ(r.rows[0].numeroPagamento, "203");
    EXPECT_EQ(r.rows[0].fornecedor, "ELETRICIDADE DO ESTADO");
    EXPECT_EQ(r.rows[0].dataVencimento, QDate(2024, 4, 10));
    EXPECT_EQ(r.rows[0].dataPagamento, QDate(2024, 4, 10));
    EXPECT_EQ(r.rows[0].valorPagamento, Currency::fromCents(17435));
    EXPECT_EQ(r.rows[0].campoTotal, "846/ELETRICIDADE DO ESTADO");
}

TEST(ReturnFileChecks, BradescoMultipagReadsTheFebrabanSegmentOOfAGenericFileToo)
{
    // A Bradesco account on the generic layout: the FEBRABAN positions (name
    // 62-91, dates 92-107, amount 108-122, number 123-142).
    const Cnab240 bradesco{237};
    FakeLookup lookup = knowing({204});
    Line o = bradesco.detail('O').at(18, "84670000001743590024020902405000243584221010")
                 .alpha(62, 30, "SANEAMENTO BASICO").at(92, "11042024").at(100, "11042024").num(108, 15, 9990)
                 .alpha(123, 20, "204").alpha(231, 10, "00");
    const ReturnResult r = readRetornoBradescoCNAB240(
        fileOf({bradesco.header(), bradesco.batch(11), o, bradesco.batchTrailer(), bradesco.fileTrailer()}), lookup, 0);
    ASSERT_EQ(r.rows.size(), 1u) << (r.warnings.empty() ? "" : r.warnings[0].message.toStdString());
    EXPECT_EQ(r.rows[0].numeroPagamento, "204");
    EXPECT_EQ(r.rows[0].fornecedor, "SANEAMENTO BASICO");
    EXPECT_EQ(r.rows[0].dataPagamento, QDate(2024, 4, 11));
    EXPECT_EQ(r.rows[0].valorPagamento, Currency::fromCents(9990));
    EXPECT_TRUE(r.warnings.empty());
}

TEST(ReturnFileChecks, ThePixItemsSegmentJIsNoSecondPayment)
{
    // Multipag and SISPAG write a PIX item as A, B, J and J-52; the A pays it.
    for (int bank : {237, 341}) {
        SCOPED_TRACE(bank);
        const Cnab240 f{bank};
        const std::string code = std::to_string(bank);
        FakeLookup lookup = knowing({501});
        Line a = segAFornecedor("501").at(1, code).num(120, 15, 9550).num(163, 15, 9550);
        Line j = f.detail('J').at(18, std::string(44, '0')).num(153, 15, 9550).alpha(183, 20, "501").alpha(231, 10, "00");
        Line j52 = f.detail('J').at(18, "52").alpha(183, 20, "501");
        for (int form : {45, 47}) {
            const ReturnFile file =
                fileOf({f.header(), f.batch(form), a, f.detail('B'), j, j52, f.batchTrailer().num(24, 18, 9550),
                        f.fileTrailer()});
            const ReturnResult r = bank == 237 ? readRetornoBradescoCNAB240(file, lookup, 0) : readRetornoItau(file, lookup, 0);
            ASSERT_EQ(r.rows.size(), 1u);
            EXPECT_EQ(r.rows[0].valorPagamento, Currency::fromCents(9550));
            EXPECT_TRUE(r.warnings.empty()) << r.warnings[0].message.toStdString();
        }
    }
}

TEST(ReturnFileChecks, AFileOfAnotherBankIsRefusedNamingItsBank)
{
    struct Case {
        const char* reader;
        ReaderFunction read;
        int fileBank;
    } cases[] = {
        {"brasil", readRetornoBrasil, 341},     {"bradescocnab240", readRetornoBradescoCNAB240, 1},
        {"hsbc", readRetornoHSBC, 237},         {"itau", readRetornoItau, 1},
        {"real", readRetornoReal, 33},          {"santander", readRetornoSantander, 356},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        const Cnab240 f{c.fileBank};
        FakeLookup lookup = knowing({1});
        Line header = f.header().at(181, "2");
        try {
            c.read(fileOf({header, f.batch(41), segAFornecedor("1").num(1, 3, c.fileBank), f.batchTrailer(), f.fileTrailer()}),
                   lookup, 0, nullptr);
            ADD_FAILURE() << "aceito";
        } catch (const ReturnFileError& e) {
            EXPECT_EQ(e.line(), 1);
            EXPECT_TRUE(e.Message().contains(QStringLiteral("'%1'").arg(c.fileBank, 3, 10, QLatin1Char('0'))))
                << e.Message().toStdString();
        }
    }
    // The generic reader takes any bank's file.
    const Cnab240 sicoob{756};
    FakeLookup lookup = knowing({1});
    EXPECT_EQ(readRetornoCNAB240(fileOf({sicoob.header(), sicoob.batch(41), segAFornecedor("1").at(1, "756"),
                                         sicoob.batchTrailer(), sicoob.fileTrailer()}),
                                 lookup, 0)
                  .rows.size(),
              1u);
    // Safra's header names its bank at 77-79.
    try {
        readRetornoSafra(fileOf({Line(400).at(1, "0").at(2, "2").at(77, "341"), Line(400).at(1, "9")}), lookup, 0);
        ADD_FAILURE() << "aceito";
    } catch (const ReturnFileError& e) {
        EXPECT_EQ(e.line(), 1);
    }
}

TEST(ReturnFileChecks, TrailersThatDisagreeWithTheRecordsAreANoticeNamingTheirLine)
{
    struct Case {
        const char* what;
        int line;          // the trailer told, 0 for none
        Line batchTrailer, fileTrailer;
    };
    const Line agreeing = kItau.batchTrailer().num(18, 6, 4).num(24, 18, 200);
    const Case cases[] = {
        {"counts and total agree", 0, agreeing, kItau.fileTrailer()},
        {"the total of what the bank paid agrees", 0, kItau.batchTrailer().num(24, 18, 100), kItau.fileTrailer()},
        {"no total stated", 0, kItau.batchTrailer().num(24, 18, 0), kItau.fileTrailer()},
        {"batch records", 5, kItau.batchTrailer().num(18, 6, 3), kItau.fileTrailer()},
        {"batch total", 5, kItau.batchTrailer().num(24, 18, 250), kItau.fileTrailer()},
        {"batch total not a number", 5, kItau.batchTrailer().at(24, "00000000000000020X"), kItau.fileTrailer()},
        {"file batches", 6, agreeing, kItau.fileTrailer().num(18, 6, 2)},
        {"file records", 6, agreeing, kItau.fileTrailer().num(24, 6, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeLookup lookup = knowing({1, 2});
        // Payment 2 was sent for 1,00 and not paid (effective amount zero).
        const ReturnResult r = readRetornoCNAB240(
            fileOf({kItau.header(), kItau.batch(41), segAFornecedor("1"), segAFornecedor("2").num(163, 15, 0).alpha(231, 10, "AG"),
                    c.batchTrailer, c.fileTrailer}),
            lookup, 0);
        EXPECT_EQ(r.rows.size(), 2u);  // the records are read all the same
        if (c.line == 0) {
            EXPECT_TRUE(r.warnings.empty()) << r.warnings[0].message.toStdString();
        } else {
            ASSERT_EQ(r.warnings.size(), 1u);
            EXPECT_EQ(r.warnings[0].line, c.line);
            EXPECT_TRUE(r.warnings[0].message.contains(QStringLiteral("confira o arquivo")))
                << r.warnings[0].message.toStdString();
        }
    }

    // Bradesco 500 positions: records at 2-7 and the total paid at 8-24.
    FakeLookup lookup = knowing({77});
    const Line header = Line(500).at(1, "0").at(68, "2").at(106, "1");
    const Line detail = Line(500).at(1, "1").alpha(120, 16, "D77").at(166, "20240605").num(195, 10, 1205)
                            .num(205, 15, 1205).at(264, "01").at(266, "20240610").alpha(279, 10, "BW");
    for (const auto& [trailer, warns] :
         std::vector<std::pair<Line, bool>>{{Line(500).at(1, "9").num(2, 6, 3).num(8, 17, 1205), false},
                                            {Line(500).at(1, "9").num(2, 6, 4).num(8, 17, 1205), true},
                                            {Line(500).at(1, "9").num(2, 6, 3).num(8, 17, 1200), true}}) {
        const ReturnResult r = readRetornoBradesco(fileOf({header, detail, trailer}), lookup, 0);
        EXPECT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.warnings.size(), warns ? 1u : 0u);
        if (warns)
            EXPECT_EQ(r.warnings[0].line, 3);
    }
}

TEST(ReturnFileChecks, ARecordWhoseItemIsUnknownIsToldNotDropped)
{
    FakeLookup lookup = knowing({1});
    const ReturnResult r = readRetornoBrasil(
        fileOf({kItau.header(), kItau.batch(41), segAFornecedor("1"), segAFornecedor("T301"), kItau.batchTrailer(), kItau.fileTrailer()}),
        lookup, 0);
    EXPECT_EQ(r.rows.size(), 1u);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].line, 4);
    EXPECT_TRUE(r.warnings[0].message.contains(QStringLiteral("A transferência 301"))) << r.warnings[0].message.toStdString();
}

namespace {

// Two batches of one payment each (batch numbers 1 and 2, forms 41 and 3).
std::vector<std::string> twoBatches()
{
    const auto inBatch = [](Line l, int batch) { return l.num(4, 4, batch); };
    std::vector<std::string> out{kItau.header().str(), kItau.batch(41).str(), segAFornecedor("D1").str(),
                                 kItau.batchTrailer().num(18, 6, 3).num(24, 18, 100).str(),
                                 inBatch(kItau.batch(3), 2).str(), inBatch(segAFornecedor("D2"), 2).str(),
                                 inBatch(kItau.batchTrailer(), 2).num(18, 6, 3).num(24, 18, 100).str(),
                                 kItau.fileTrailer().num(18, 6, 2).num(24, 6, 8).str()};
    return out;
}

} // namespace

TEST(ReturnFileChecks, ADamagedFileIsRefusedNamingTheLineAndTheField)
{
    std::vector<std::string> swapped = twoBatches();
    std::swap(swapped[1], swapped[4]);
    std::vector<std::string> noHeader = twoBatches();
    noHeader[4] = segAFornecedor("D3").num(4, 4, 2).str();  // the second batch's header lost
    std::vector<std::string> agency = twoBatches();
    agency[2][25] = '\x01';  // position 26, inside the branch (24-28)
    std::vector<std::string> bareCr = twoBatches();
    bareCr[5][49] = '\r';    // position 50, inside the name
    std::vector<std::string> nul = twoBatches();
    nul[2][0] = '\0';
    std::vector<std::string> code = twoBatches();
    code[5].replace(230, 2, "0\xE9");  // "0é" in Windows-1252
    std::vector<std::string> lowerCode = twoBatches();
    lowerCode[2].replace(232, 2, "bd");
    std::vector<std::string> agencyLetter = twoBatches();
    agencyLetter[2][25] = 'A';
    std::vector<std::string> serviceLetter = twoBatches();
    serviceLetter[4][10] = 'X';  // the service (10-11) of the second batch header
    std::vector<std::string> bradesco500 = {Line(500).at(1, "0").at(68, "2").at(106, "1").str(),
                                            Line(500).at(1, "1").alpha(120, 16, "D77").at(400, "\t").str(),
                                            Line(500).at(1, "9").num(2, 6, 3).str()};

    struct Case {
        const char* what;
        ReaderFunction read;
        std::vector<std::string> lines;
        int line;
        std::vector<const char*> says;
    } cases[] = {
        {"swapped batch headers", readRetornoCNAB240, swapped, 3, {"lote '0001' (posições 4 a 7)", "lote aberto é o 0002", "linha 2"}},
        {"swapped batch headers, Banco do Brasil", readRetornoBrasil, swapped, 3, {"lote '0001'", "linha 2"}},
        {"a batch without its header", readRetornoBrasil, noHeader, 5, {"não há lote aberto"}},
        {"control byte in the agency", readRetornoCNAB240, agency, 3, {"posição 26", "caractere de controle (código 1"}},
        {"bare CR inside a line", readRetornoItau, bareCr, 6, {"posição 50", "CR no meio da linha"}},
        {"NUL at the start of a line", readRetornoHSBC, nul, 3, {"posição 1", "código 0)"}},
        {"tab in a 500-position file", readRetornoBradesco, bradesco500, 2, {"posição 400", "código 9)"}},
        {"bad occurrence code", readRetornoCNAB240, code, 6, {"'0é' (posições 231 a 232)"}},
        {"a letter in the agency", readRetornoCNAB240, agencyLetter, 3, {"a agência '00A01' (posições 24 a 28) não é um número"}},
        {"a letter in the batch's service", readRetornoCNAB240, serviceLetter, 5, {"'2X'", "posições 10 a 11"}},
        {"lower-case occurrence code", readRetornoCNAB240, lowerCode, 3, {"'bd' (posições 233 a 234)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReturnFileError e = errorOf(c.read, bytesOf(c.lines));
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Linha %1 do arquivo de retorno").arg(c.line))) << e.what();
        for (const char* part : c.says)
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(part))) << e.what();
    }

    // Control bytes after the last record are padding, not records.
    FakeLookup lookup = knowing({1, 2});
    const ReturnResult r = readRetornoCNAB240(
        ReturnFile::fromBytes(bytesOf(twoBatches()) + "\x1A", QStringLiteral("retorno.ret")), lookup, 0, nullptr);
    EXPECT_EQ(r.rows.size(), 2u);
    EXPECT_TRUE(r.warnings.empty());
}

TEST(ReturnFileChecks, WhatARecordDoesNotSayRightIsANoticeNamingTheLineAndField)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> damage;
        std::size_t rows;
        int line;
        std::vector<const char*> says;
    };
    const Case cases[] = {
        {"effective amount of 600.000.000.899,90 for 899,90 sent",
         [](auto& l) {
             l[2].replace(119, 15, "000000000089990");
             l[2].replace(162, 15, "060000000089990");
             l[3].replace(23, 18, "000000000000089990");
         },
         2, 3, {"valor efetivado (posições 163 a 177) diz 600.000.000.899,90", "valor enviado (posições 120 a 134) diz 899,90"}},
        {"a batch record of type 4",
         [](auto& l) { l.insert(l.begin() + 3, kItau.detail('A').at(8, "4").str()); }, 2, 4,
         {"registro do tipo '4'", "não foi considerada"}},
        {"a complement with no payment before it",
         [](auto& l) { l.insert(l.begin() + 2, kItau.detail('B').str()); }, 2, 3, {"segmento 'B'", "não há pagamento antes"}},
        {"a payment without its number", [](auto& l) { l[2].replace(73, 20, std::string(20, ' ')); }, 1, 3,
         {"não traz o número do pagamento"}},
        {"a code the bank's table does not have", [](auto& l) { l[5].replace(230, 2, "ZZ"); }, 2, 6,
         {"'ZZ' (posições 231 a 232)", "tabela de ocorrências do banco 001"}},
        {"a stated total no amount can hold", [](auto& l) { l[3].replace(23, 18, "800000000001131900"); }, 2, 4,
         {"O valor total do lote (posições 24 a 41) diz '800000000001131900' e os registros somam 1,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = twoBatches();
        c.damage(lines);
        FakeLookup lookup = knowing({1, 2});
        lookup.occurrenceTables[1] = {QStringLiteral("00"), QStringLiteral("BD")};
        ReturnResult r;
        try {
            r = readRetornoCNAB240(ReturnFile::fromBytes(bytesOf(lines), QStringLiteral("retorno.ret")), lookup, 0, nullptr);
        } catch (const ReturnFileError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_EQ(r.rows.size(), c.rows);
        std::vector<ReturnWarning> told;
        for (const ReturnWarning& w : r.warnings)
            if (w.line == c.line)
                told.push_back(w);
        ASSERT_EQ(told.size(), 1u) << (r.warnings.empty() ? std::string() : r.warnings[0].message.toStdString());
        for (const char* part : c.says)
            EXPECT_TRUE(told[0].message.contains(QString::fromUtf8(part))) << told[0].message.toStdString();
    }

    // A 500-position record without its payment number is told too.
    {
        FakeLookup lookup = knowing({77});
        const Line header = Line(500).at(1, "0").at(68, "2").at(106, "1");
        const Line blank = Line(500).at(1, "1").at(166, "20240605").num(195, 10, 1205).num(205, 15, 1205)
                               .at(264, "01").at(266, "20240610").alpha(279, 10, "BW");
        const ReturnResult r = readRetornoBradesco(
            fileOf({header, blank, Line(500).at(1, "9").num(2, 6, 3).num(8, 17, 1205)}), lookup, 0);
        EXPECT_TRUE(r.rows.empty());
        ASSERT_EQ(r.warnings.size(), 1u);
        EXPECT_EQ(r.warnings[0].line, 2);
        EXPECT_TRUE(r.warnings[0].message.contains(QStringLiteral("não traz o número do pagamento")));
    }

    // A sound file of both batches gives no notice; a bank without a table has its codes unchecked.
    for (const bool table : {true, false}) {
        FakeLookup lookup = knowing({1, 2});
        if (table)
            lookup.occurrenceTables[1] = {QStringLiteral("00")};
        std::vector<std::string> lines = twoBatches();
        if (!table)
            lines[5].replace(230, 2, "ZZ");
        const ReturnResult r =
            readRetornoCNAB240(ReturnFile::fromBytes(bytesOf(lines), QStringLiteral("retorno.ret")), lookup, 0, nullptr);
        EXPECT_EQ(r.rows.size(), 2u);
        EXPECT_TRUE(r.warnings.empty()) << r.warnings[0].message.toStdString();
    }
}
