// Bradesco 500 positions, Unibanco and Safra: the bank-specific layouts.
#include "SampleFiles.h"

#include "finance/return_files/ReturnReaders.h"

#include <gtest/gtest.h>

#include <set>

using namespace torka;
using namespace torka::returns;
using namespace torka::returns::testing;

// ---- Bradesco 500 positions ----

namespace {

Line bradescoHeader(char kind, char remittance = '2')
{
    return Line(500).at(1, "0").at(68, std::string(1, kind)).at(106, std::string(1, remittance));
}

Line bradescoDetail(const std::string& number120, const std::string& codes, const std::string& modality = "01",
                    const std::string& paid = "20240610")
{
    return Line(500).at(1, "1").at(3, "012345678000199").alpha(18, 30, "FORNECEDOR BRADESCO")
        .num(96, 3, 237).num(99, 5, 1234).at(104, "5").num(105, 13, 55555).at(118, "06")
        .alpha(120, 16, number120).at(166, "20240605").num(195, 8, 12).at(203, "05")
        .num(205, 13, 12).at(218, "05").at(250, "03").at(264, modality).at(266, paid)
        .alpha(279, 10, codes).alpha(416, 35, "NF 123/1");
}

ReturnFile bradescoFile(Line header, std::vector<Line> details)
{
    std::vector<Line> lines{header};
    for (auto& d : details)
        lines.push_back(d);
    lines.push_back(Line(500).at(1, "9"));
    return fileOf(lines);
}

} // namespace

TEST(BradescoReturn, PaymentConfirmationFieldByField)
{
    FakeLookup lookup;
    lookup.items[77] = PaymentItem{10, 20};
    const ReturnResult r = readRetornoBradesco(bradescoFile(bradescoHeader('2'), {bradescoDetail("D77", "BW")}), lookup, 1);
    ASSERT_EQ(r.rows.size(), 1u);
    const ReturnRow& row = r.rows[0];
    EXPECT_EQ(row.cgc, "012345678000199");
    EXPECT_EQ(row.campoTotal, "237/01234-5/55555-06");
    EXPECT_EQ(row.numeroPagamento, "77");
    EXPECT_EQ(row.tipo, "D");
    EXPECT_EQ(row.valorDocumento, Currency::fromCents(1205));
    EXPECT_EQ(row.tipoDocumento, 3);
    EXPECT_EQ(row.formaPagamento, 1);
    EXPECT_EQ(row.numeroTitulo, "NF 123/1");
    EXPECT_EQ(row.idTituloPagarModalidade, 20);
    EXPECT_EQ(row.dataVencimento, QDate(2024, 6, 5));
    EXPECT_EQ(row.situacao, "OK");
    EXPECT_EQ(row.dataPagamento, QDate(2024, 6, 10));
    EXPECT_EQ(r.modoRetorno, 2);
    EXPECT_EQ(r.caption, kCaptionPagamentos);
    EXPECT_TRUE(r.processEnabled);
}

TEST(BradescoReturn, OutcomeRules)
{
    struct Case {
        char kind;
        const char* codes;
        const char* situacao;
        bool scheduled;
        bool enabled;
    } cases[] = {
        {'1', "BD", "OK", true, false},
        {'1', "HA", "OK", true, false},
        {'1', "XX", "REJEITADO", false, true},
        {'1', "HF", "OK", false, false},
        {'2', "BD", "REJEITADO", false, true},
        {'2', "HF", "OK", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes);
        FakeLookup lookup;
        lookup.items[5] = PaymentItem{1, 2};
        const ReturnResult r = readRetornoBradesco(bradescoFile(bradescoHeader(c.kind), {bradescoDetail("D5", c.codes)}), lookup, 0);
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0].situacao, c.situacao);
        EXPECT_EQ(r.rows[0].agendamento == 1, c.scheduled);
        // Accepted, paid or scheduled, for the date the bank gives.
        EXPECT_EQ(r.rows[0].dataPagamento.has_value(), std::string(c.situacao) == "OK");
        EXPECT_EQ(r.processEnabled, c.enabled);
    }
}

TEST(BradescoReturn, TrackingCodeTransferAndOtherKinds)
{
    FakeLookup lookup;
    lookup.trackingCodes[QStringLiteral("ABC123")] = 900;
    lookup.transfers.insert(8);
    lookup.items[1234567] = PaymentItem{3, 4};
    const ReturnResult r = readRetornoBradesco(
        bradescoFile(bradescoHeader('2'), {bradescoDetail("DABC123", "BW", "30"), bradescoDetail("T8", "BW"),
                                           bradescoDetail("1234567", "BW"), bradescoDetail("DXYZ", "BW", "30")}),
        lookup, 0);
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0].numeroPagamento, "0");  // the modality has no payment item
    EXPECT_EQ(r.rows[0].idTituloPagarModalidade, 900);
    EXPECT_EQ(r.rows[1].tipo, "T");
    EXPECT_EQ(r.rows[1].idTituloPagarModalidade, 0);
    EXPECT_EQ(r.rows[2].tipo, "X");
    EXPECT_EQ(r.rows[2].id, 3);
}

TEST(BradescoReturn, RefusesARemittanceFile)
{
    FakeLookup lookup;
    const ReturnResult r = readRetornoBradesco(bradescoFile(bradescoHeader('1', '0'), {}), lookup, 0);
    EXPECT_EQ(r.refusal, kRemessaRecusada);
}

// ---- Unibanco ----

namespace {

Line unibancoType2(char kind, const std::string& number, const std::string& status, const std::string& ir1,
                   const std::string& paid = "150624")
{
    Line l = Line(500).at(1, "2").at(44, "0409").at(48, "0123").at(52, "0000045678").at(65, std::string(1, kind))
                 .num(66, 13, 25000).alpha(106, 30, "FAVORECIDO UNIBANCO").at(253, "100624");
    if (kind == '9')
        l.alpha(231, 15, number).at(100, paid).alpha(378, 2, ir1);
    else if (kind == '6')
        l.alpha(13, 30, "CONTRIBUINTE").at(2, "0777").at(6, "000123").at(12, "4").at(334, "1")
            .at(351, "240620").alpha(357, 11, number).alpha(384, 2, ir1);
    else
        l.alpha(79, 15, number).at(324, "7").at(325, "8").at(351, paid).alpha(384, 2, ir1);
    return l.at(376, status);
}

ReturnFile unibancoFile(std::vector<Line> details)
{
    std::vector<Line> lines{Line(500).at(1, "0")};
    for (auto& d : details)
        lines.push_back(d);
    lines.push_back(Line(500).at(1, "9"));
    return fileOf(lines);
}

} // namespace

TEST(UnibancoReturn, OutcomeFromStatusAndFirstCode)
{
    FakeLookup lookup;
    for (int k = 1; k <= 6; ++k)
        lookup.items[k] = PaymentItem{k, k};
    Line type1 = Line(500).at(1, "1").alpha(165, 30, "TIPO UM").at(195, "0001").at(199, "000222").at(205, "3")
                     .at(215, "409").alpha(273, 10, "6").at(376, "22").at(378, "010724").at(399, "300624")
                     .num(405, 13, 100).num(488, 13, 90);
    const ReturnResult r = readRetornoUnibanco(
        unibancoFile({unibancoType2('1', "1", "52", ""), unibancoType2('1', "2", "52", "AB"),
                      unibancoType2('1', "3", "52", "AB", "000000"), unibancoType2('9', "4", "52", ""),
                      unibancoType2('6', "5", "52", ""), type1}),
        lookup, 1);
    ASSERT_EQ(r.rows.size(), 6u);
    EXPECT_EQ(r.rows[0].situacao, "OK");
    EXPECT_EQ(r.rows[0].dataPagamento, QDate(2024, 6, 15));
    EXPECT_EQ(r.rows[0].processar, 1);
    EXPECT_EQ(r.rows[0].campoTotal, "409/0123-7/45678-8");
    EXPECT_EQ(r.rows[1].situacao, "REJEITADO");
    EXPECT_EQ(r.rows[2].situacao, "");
    EXPECT_EQ(r.rows[3].dataPagamento, QDate(2024, 6, 15));  // kind 9 pays at 100-105
    EXPECT_EQ(r.rows[3].campoTotal, "409/FAVORECIDO UNIBANCO");
    EXPECT_EQ(r.rows[4].campoTotal, "409/DARF/CONTRIBUINTE");
    EXPECT_EQ(r.rows[4].dataPagamento, QDate(2024, 6, 20));  // YYMMDD
    EXPECT_EQ(r.rows[5].campoTotal, "409/0001/222-3/TIPO UM");
    EXPECT_EQ(r.rows[5].dataPagamento, QDate(2024, 7, 1));
    EXPECT_EQ(r.rows[5].valorPagamento, Currency::fromCents(90));
    EXPECT_EQ(r.rows[5].codigoBanco, 409);
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_TRUE(r.processEnabled);
    EXPECT_FALSE(r.modoRetorno.has_value());

    // A payment kind the layout does not have cannot be read: the file is
    // refused naming the line, not read without that payment.
    try {
        readRetornoUnibanco(unibancoFile({unibancoType2('1', "1", "52", ""), unibancoType2('5', "7", "52", "")}), lookup, 1);
        ADD_FAILURE() << "aceito";
    } catch (const ReturnFileError& e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("'5'"))) << e.Message().toStdString();
    }
}

// ---- Safra ----

namespace {

Line safraDetail(char item, long long number, char record, const std::string& occurrence,
                 const std::string& further = "")
{
    Line l = Line(400).at(1, "1").at(38, std::string(1, item)).num(39, 24, number).at(63, "12345678000190")
                 .alpha(80, 10, "12345").at(108, std::string(1, record)).at(109, occurrence)
                 .num(121, 15, number).at(147, "100625").alpha(166, 3, further.substr(0, std::min<std::size_t>(3, further.size())))
                 .alpha(296, 30, "FORNECEDOR SAFRA");
    if (further.size() > 3)
        l.alpha(169, 105, further.substr(3));
    if (record == 'L')
        l.num(153, 13, 10000).num(218, 13, 9950).at(247, "341").at(250, "0001234").at(260, "0000098765").at(385, "120625");
    if (record == 'C')
        l.num(127, 3, 1).num(153, 13, 500).at(346, "0000321").at(353, "0000000042");
    if (record == 'K')
        l.num(358, 13, 700).at(371, "130625");
    return l;
}

ReturnFile safraFile(std::vector<Line> details, char remittance = '2')
{
    std::vector<Line> lines{Line(400).at(1, "0").at(2, std::string(1, remittance))};
    for (auto& d : details)
        lines.push_back(d);
    lines.push_back(Line(400).at(1, "9"));
    return fileOf(lines);
}

} // namespace

TEST(SafraReturn, RecordLettersAndOutcomes)
{
    FakeLookup lookup;
    for (int k = 1; k <= 9; ++k)
        lookup.items[k] = PaymentItem{k, 50 + k};
    lookup.transfers.insert(9);
    const ReturnResult r = readRetornoSafra(
        safraFile({safraDetail('D', 1, 'L', "00"),
                   safraDetail('D', 2, 'L', "12", "AB"),        // rejection with one further code
                   safraDetail('D', 3, 'C', "00"),
                   safraDetail('D', 4, 'K', "11"),              // never matched
                   safraDetail('D', 5, 'A', "00"),              // never matched
                   safraDetail('T', 9, 'L', "00"),
                   safraDetail('D', 6, 'L', "47"),              // unknown to the reader
                   safraDetail('D', 7, 'K', "00")}),
        lookup, 0);
    ASSERT_EQ(r.rows.size(), 6u);
    EXPECT_EQ(r.rows[0].situacao, "OK");
    EXPECT_EQ(r.rows[0].dataPagamento, QDate(2025, 6, 12));
    EXPECT_EQ(r.rows[0].valorPagamento, Currency::fromCents(9950));
    EXPECT_EQ(r.rows[0].campoTotal, "341/0001234/98765");
    EXPECT_EQ(r.rows[0].dataVencimento, QDate(2025, 6, 10));
    EXPECT_EQ(r.rows[0].tipo, "D");
    EXPECT_EQ(r.rows[0].idTituloPagarModalidade, 51);
    EXPECT_EQ(r.rows[1].situacao, "REJEITADO");   // not "OK" because IR4 stayed "00"
    EXPECT_EQ(r.rows[1].ir[0], "12");
    EXPECT_EQ(r.rows[1].ir[1], "AB");
    EXPECT_EQ(r.rows[2].situacao, "");             // "C" has no payment date
    EXPECT_EQ(r.rows[2].valorDocumento, Currency::fromCents(500));
    EXPECT_EQ(r.rows[3].id, 6);
    EXPECT_EQ(r.rows[3].tipo, "X");                 // a transfer has no modality
    // An occurrence out of the bank's list keeps the codes "00": paid, with a notice.
    EXPECT_EQ(r.rows[4].situacao, "OK");
    EXPECT_EQ(r.rows[4].ir[0], "00");
    EXPECT_EQ(r.rows[4].dataPagamento, QDate(2025, 6, 12));
    EXPECT_EQ(r.rows[5].campoTotal, "/FORNECEDOR SAFRA");
    EXPECT_EQ(r.rows[5].dataPagamento, QDate(2025, 6, 13));
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].line, 8);
    EXPECT_TRUE(r.processEnabled);
}

// A damaged date spoils its row only: the due date left empty, the payment rejected, each
// named; the other rows are read.
TEST(SafraReturn, ADamagedDateSpoilsItsRowOnly)
{
    FakeLookup lookup;
    for (int k = 1; k <= 3; ++k)
        lookup.items[k] = PaymentItem{k, 50 + k};
    const ReturnResult r = readRetornoSafra(safraFile({safraDetail('D', 1, 'L', "00").at(385, "310225"),
                                                       safraDetail('D', 2, 'L', "00").at(147, "1X0625"),
                                                       safraDetail('D', 3, 'L', "00")}),
                                            lookup, 0);
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0].situacao, "REJEITADO");
    EXPECT_FALSE(r.rows[0].dataPagamento);
    EXPECT_EQ(r.rows[1].situacao, "OK");
    EXPECT_FALSE(r.rows[1].dataVencimento);
    EXPECT_EQ(r.rows[2].situacao, "OK");
    EXPECT_EQ(r.rows[2].dataPagamento, QDate(2025, 6, 12));
    ASSERT_EQ(r.warnings.size(), 2u);
    EXPECT_EQ(r.warnings[0].line, 2);
    EXPECT_TRUE(r.warnings[0].message.contains(QStringLiteral("385 a 390"))) << r.warnings[0].message.toStdString();
    EXPECT_EQ(r.warnings[1].line, 3);
    EXPECT_TRUE(r.warnings[1].message.contains(QStringLiteral("147 a 152"))) << r.warnings[1].message.toStdString();
}

TEST(SafraReturn, AmountThatIsNotANumberNamesTheLine)
{
    FakeLookup lookup;
    lookup.items[1] = PaymentItem{1, 1};
    try {
        readRetornoSafra(safraFile({safraDetail('D', 1, 'L', "00").at(218, "00000ABC00000")}), lookup, 0);
        FAIL();
    } catch (const ReturnFileError& e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_TRUE(e.Message().contains("218")) << e.what();
    }
}

TEST(SafraReturn, RemittanceRefusedAndModeOneKeepsTheButtonOff)
{
    FakeLookup lookup;
    lookup.items[1] = PaymentItem{1, 1};
    EXPECT_EQ(readRetornoSafra(safraFile({safraDetail('D', 1, 'L', "00")}, '1'), lookup, 0).refusal, kRemessaRecusada);
    EXPECT_FALSE(readRetornoSafra(safraFile({safraDetail('D', 1, 'L', "00")}), lookup, 1).processEnabled);
}

// ---- Lines that lost their trailing blanks ----

// Each bank's file with its lines' trailing blanks cut reads as the whole file
// does, every shortened line named in a notice.
TEST(BankReturns, LinesThatLostTheirTrailingBlanksReadAsTheWholeFile)
{
    FakeLookup lookup;
    for (int k = 1; k <= 9; ++k)
        lookup.items[k] = PaymentItem{k, 50 + k};
    lookup.transfers.insert(9);
    using Reader = ReturnResult (*)(const ReturnFile&, ItemLookup&, int, RowSink*);
    struct Case {
        const char* bank;
        Reader read;
        ReturnFile file;
    } cases[] = {
        {"Bradesco", readRetornoBradesco,
         bradescoFile(bradescoHeader('2'), {bradescoDetail("D7", "BW"), bradescoDetail("D8", "AB")})},
        {"Unibanco", readRetornoUnibanco,
         unibancoFile({unibancoType2('1', "1", "52", ""), unibancoType2('6', "5", "52", "")})},
        {"Safra", readRetornoSafra,
         safraFile({safraDetail('D', 1, 'L', "00"), safraDetail('T', 9, 'L', "00"), safraDetail('D', 7, 'K', "00")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        const ReturnResult expected = c.read(c.file, lookup, 0, nullptr);
        const ReturnFile cut = withoutTrailingBlanks(c.file);
        const ReturnResult r = c.read(cut, lookup, 0, nullptr);
        ASSERT_FALSE(expected.rows.empty());
        ASSERT_EQ(r.rows.size(), expected.rows.size());
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            EXPECT_EQ(r.rows[i].numeroPagamento, expected.rows[i].numeroPagamento);
            EXPECT_EQ(r.rows[i].campoTotal, expected.rows[i].campoTotal);
            EXPECT_EQ(r.rows[i].valorPagamento, expected.rows[i].valorPagamento);
            EXPECT_EQ(r.rows[i].situacao, expected.rows[i].situacao);
            EXPECT_EQ(r.rows[i].dataPagamento, expected.rows[i].dataPagamento);
            EXPECT_EQ(r.rows[i].ir, expected.rows[i].ir);
        }
        // Every record between header and trailer is named; no line of the
        // layout's length is.
        std::set<int> named;
        for (const auto& w : r.warnings)
            if (w.message.contains(QStringLiteral("completada com brancos")))
                named.insert(w.line);
        for (int line = 2; line < cut.lineCount(); ++line)
            EXPECT_TRUE(named.count(line)) << line;
        for (int line : named)
            EXPECT_LT(cut.line(line - 1).length(), c.file.line(line - 1).length()) << line;
        const std::size_t padded = named.size();
        EXPECT_EQ(r.warnings.size() - padded, expected.warnings.size());
    }
}

// A Bradesco record cut before its occurrence codes gives no outcome: read as
// blank, they would make a rejection of a payment the bank may have made.
TEST(BradescoReturn, ARecordCutBeforeItsCodesHasNoOutcome)
{
    FakeLookup lookup;
    lookup.items[7] = PaymentItem{10, 20};
    lookup.items[8] = PaymentItem{11, 21};
    const ReturnResult r = readRetornoBradesco(
        bradescoFile(bradescoHeader('2'), {bradescoDetail("D7", "BW").truncate(276), bradescoDetail("D8", "BW")}),
        lookup, 0);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].situacao, "");
    EXPECT_FALSE(r.rows[0].dataPagamento);
    EXPECT_EQ(r.rows[0].valorPagamento, Currency::fromCents(1205));
    EXPECT_EQ(r.rows[1].situacao, "OK");
    ASSERT_EQ(r.warnings.size(), 2u);
    EXPECT_EQ(r.warnings[0].line, 2);
    EXPECT_TRUE(r.warnings[0].message.contains(QStringLiteral("276 posições")));
    EXPECT_EQ(r.warnings[1].line, 2);
    EXPECT_TRUE(r.warnings[1].message.contains(QStringLiteral("279 a 288")));
}

// A Safra or Unibanco record cut before the payment date its outcome is read from gives no
// outcome, named in a notice: read as blanks, a paid record would become a refusal.
TEST(BankReturns, ARecordCutBeforeWhatDecidesItsOutcomeHasNone)
{
    FakeLookup lookup;
    for (int k = 1; k <= 9; ++k)
        lookup.items[k] = PaymentItem{k, 50 + k};
    using Reader = ReturnResult (*)(const ReturnFile&, ItemLookup&, int, RowSink*);
    struct Case {
        const char* bank;
        Reader read;
        ReturnFile file;
        const char* lost;
    } cases[] = {
        {"Safra", readRetornoSafra, safraFile({safraDetail('D', 1, 'L', "00").truncate(330), safraDetail('D', 2, 'L', "00")}),
         "a data de pagamento (posições 385 a 390)"},
        {"Unibanco", readRetornoUnibanco,
         unibancoFile({unibancoType2('1', "1", "52", "").truncate(340), unibancoType2('1', "2", "52", "")}),
         "a data de pagamento (posições 351 a 356)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        const ReturnResult r = c.read(c.file, lookup, 0, nullptr);
        ASSERT_EQ(r.rows.size(), 2u);
        EXPECT_EQ(r.rows[0].situacao, "");
        EXPECT_FALSE(r.rows[0].dataPagamento);
        EXPECT_EQ(r.rows[1].situacao, "OK");
        bool named = false;
        for (const auto& w : r.warnings)
            named = named || (w.line == 2 && w.message.contains(QString::fromUtf8(c.lost)));
        EXPECT_TRUE(named);
    }
}
