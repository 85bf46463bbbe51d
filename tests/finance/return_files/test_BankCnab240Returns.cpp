// HSBC, Itaú SISPAG, Real and Santander CNAB 240 returns: each bank's outcome,
// mode, caption and process-button rules on small files.
#include "SampleFiles.h"

#include "finance/return_files/ReturnReaders.h"

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::returns;
using namespace torka::returns::testing;

namespace {

Line segA(const Cnab240& f, const std::string& number, const std::string& codes,
          const std::string& scheduled = "20052024", const std::string& paid = "21052024")
{
    return f.detail('A')
        .num(21, 3, 1).num(24, 5, 42).at(29, "X").num(30, 12, 9876).at(42, "1")
        .alpha(44, 30, "FAVORECIDO").alpha(74, 20, number).at(94, scheduled)
        .num(120, 15, 100000).at(155, paid).num(163, 15, 99900).alpha(231, 10, codes);
}

ReturnFile cnabFile(const Cnab240& f, std::vector<Line> details, Line header, int service = 20)
{
    std::vector<Line> lines{header, f.batch(41, service)};
    for (auto& d : details)
        lines.push_back(d);
    lines.push_back(f.batchTrailer());
    lines.push_back(f.fileTrailer());
    return fileOf(lines);
}

FakeLookup items(std::initializer_list<std::int64_t> keys)
{
    FakeLookup l;
    for (auto k : keys)
        l.items[k] = PaymentItem{k + 1000, k + 2000};
    return l;
}

} // namespace

// ---- HSBC ----

TEST(HsbcReturn, ConsistencyReturnSchedulesAndDisablesProcessingWhenAllAccepted)
{
    const Cnab240 f{399};
    Line header = f.header().at(181, "1");
    FakeLookup lookup = items({11, 12});
    // Amount of A: units at 122-132 and hundredths at 133-134.
    Line a = segA(f, "11", "BD").num(122, 11, 12345).at(133, "67");
    ReturnResult r = readRetornoHSBC(cnabFile(f, {a}, header), lookup, 0);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.modoRetorno, 1);
    EXPECT_EQ(r.caption, kCaptionConsistencia);
    EXPECT_EQ(r.rows[0].situacao, "OK");
    EXPECT_EQ(r.rows[0].agendamento, 1);               // scheduled, not paid: for the date the bank gives
    EXPECT_TRUE(r.rows[0].dataPagamento.has_value());
    EXPECT_EQ(r.rows[0].valorPagamento, Currency::fromCents(1234567));
    EXPECT_EQ(r.rows[0].digitoAgencia, "");            // position 29 is not read
    EXPECT_EQ(r.rows[0].campoTotal, "1/00042-/9876-1");
    EXPECT_EQ(r.rows[0].ir[1], "");
    EXPECT_FALSE(r.processEnabled);

    lookup = items({11, 12});
    r = readRetornoHSBC(cnabFile(f, {a, segA(f, "12", "AG")}, header), lookup, 0);
    EXPECT_EQ(r.rows.at(1).situacao, "REJEITADO");
    EXPECT_TRUE(r.processEnabled);
}

TEST(HsbcReturn, PaymentConfirmationPaysOnlyCode00)
{
    const Cnab240 f{399};
    Line header = f.header().at(181, "2");
    FakeLookup lookup = items({11, 12});
    const ReturnResult r = readRetornoHSBC(cnabFile(f, {segA(f, "11", "00"), segA(f, "12", "BD")}, header), lookup, 0);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.caption, kCaptionPagamentos);
    EXPECT_EQ(r.rows[0].situacao, "OK");
    EXPECT_EQ(r.rows[0].dataPagamento, QDate(2024, 5, 20));  // HSBC pays on 94-101
    EXPECT_EQ(r.rows[1].situacao, "REJEITADO");
    EXPECT_TRUE(r.processEnabled);
}

TEST(HsbcReturn, TransferBatchMatchesTransferItems)
{
    const Cnab240 f{399};
    FakeLookup lookup = items({55});
    lookup.transfers.insert(55);
    const ReturnResult r = readRetornoHSBC(cnabFile(f, {segA(f, "55", "00")}, f.header().at(181, "0"), 50), lookup, 0);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].tipo, "T");
    EXPECT_EQ(r.rows[0].numeroTitulo, "55");
    EXPECT_EQ(r.rows[0].tipoDocumento, 50);
    EXPECT_EQ(r.rows[0].idTituloPagarModalidade, 0);
}

TEST(HsbcReturn, HeaderFlagMustBeADigit)
{
    const Cnab240 f{399};
    FakeLookup lookup;
    try {
        readRetornoHSBC(cnabFile(f, {}, f.header()), lookup, 0);
        FAIL();
    } catch (const ReturnFileError& e) {
        EXPECT_EQ(e.line(), 1);
    }
}

// ---- Itaú ----

TEST(ItauReturn, ModeAndButtonFollowTheCodesOfTheFile)
{
    const Cnab240 f{341};
    struct Case {
        std::vector<std::string> codes;
        int modo;
        QString caption;
        bool enabled;
    } cases[] = {
        {{"00"}, 0, kCaptionPagamentos, true},
        {{"BD", "BD"}, 1, kCaptionAgendamento, false},
        {{"BD", "AG"}, 1, kCaptionAgendamento, true},
        {{"00", "BD"}, 0, kCaptionAgendamento, true},  // the caption is the last segment's
        {{"AGBD00"}, 0, kCaptionPagamentos, true},     // "00" in IR3 counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes.front());
        FakeLookup lookup = items({1, 2});
        std::vector<Line> details;
        for (std::size_t i = 0; i < c.codes.size(); ++i)
            details.push_back(segA(f, std::to_string(i + 1), c.codes[i]));
        const ReturnResult r = readRetornoItau(cnabFile(f, details, f.header()), lookup, 0);
        EXPECT_EQ(r.modoRetorno, c.modo);
        EXPECT_EQ(r.caption, c.caption);
        EXPECT_EQ(r.processEnabled, c.enabled);
    }
}

TEST(ItauReturn, ScheduledSegmentsAreAcceptedForTheirPaymentDate)
{
    const Cnab240 f{341};
    FakeLookup lookup = items({1, 2, 3});
    const ReturnResult r = readRetornoItau(
        cnabFile(f, {segA(f, "1", "00"), segA(f, "2", "BD"), segA(f, "3", "AG")}, f.header()), lookup, 0);
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0].situacao, "OK");
    EXPECT_EQ(r.rows[0].dataPagamento, QDate(2024, 5, 21));
    EXPECT_EQ(r.rows[0].valorDocumento, Currency::fromCents(100000));
    EXPECT_EQ(r.rows[0].valorPagamento, Currency::fromCents(99900));
    EXPECT_EQ(r.rows[0].agendamento, 0);  // paid, not scheduled
    EXPECT_EQ(r.rows[1].situacao, "OK");
    EXPECT_EQ(r.rows[1].agendamento, 1);
    EXPECT_EQ(r.rows[1].dataPagamento, QDate(2024, 5, 21));
    EXPECT_EQ(r.rows[2].situacao, "REJEITADO");
    EXPECT_FALSE(r.rows[2].dataPagamento.has_value());
}

TEST(ItauReturn, SegmentNIsReadByItsTaxFormAndJ52UsesAnIdSilently)
{
    // SISPAG's segment N, by the form at 18-19: principal, total paid (both
    // 14 digits), due date and payment date; name 166-195, number 196-215.
    struct Case {
        const char* form;
        int principal, total, due, paid;
    } cases[] = {
        {"01", 44, 86, 100, 100},  // GPS: the date of collection only
        {"02", 64, 106, 120, 128}, // DARF
        {"03", 64, 106, 120, 128}, // DARF Simples
        {"05", 83, 125, 139, 147}, // GARE-SP
        {"07", 67, 95, 109, 117},  // IPVA
        {"08", 67, 95, 109, 117},  // DPVAT
    };
    const Cnab240 f{341};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Line segN = f.detail('N').at(18, c.form).num(c.principal, 14, 132000).num(c.total, 14, 135050)
                        .at(c.due, "20062024").at(c.paid, "01062024").alpha(166, 30, "CONTRIBUINTE")
                        .alpha(196, 20, "9").alpha(231, 10, "00");
        if (c.due == c.paid)
            segN.at(c.due, "01062024");
        Line j52 = f.detail('J').at(18, "52").alpha(148, 40, "SACADOR AVALISTA DO TITULO");
        FakeLookup lookup = items({9});
        const ReturnResult r = readRetornoItau(cnabFile(f, {j52, segN}, f.header()), lookup, 0);
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0].id, 2);
        EXPECT_EQ(r.rows[0].valorDocumento, Currency::fromCents(132000));
        EXPECT_EQ(r.rows[0].valorPagamento, Currency::fromCents(135050));
        EXPECT_EQ(r.rows[0].dataVencimento, c.due == c.paid ? QDate(2024, 6, 1) : QDate(2024, 6, 20));
        EXPECT_EQ(r.rows[0].dataPagamento, QDate(2024, 6, 1));
        EXPECT_EQ(r.rows[0].fornecedor, "CONTRIBUINTE");
        EXPECT_EQ(r.rows[0].banco, 341);
        EXPECT_TRUE(r.warnings.empty());
    }

    // A form the reader does not know (FGTS, 11) is read by the segment's general positions
    // (amounts of 15 digits at 44 and 86, one date at 100), with a notice naming the line and the form.
    // Position 100 is both the total's last digit and the date's first, as those positions have it.
    FakeLookup lookup = items({9});
    Line fgts = f.detail('N').at(18, "11").num(44, 15, 132000).num(86, 14, 13505).at(100, "01062024")
                    .alpha(166, 30, "CONTRIBUINTE").alpha(196, 20, "9").alpha(231, 10, "00");
    const ReturnResult r = readRetornoItau(cnabFile(f, {fgts}, f.header()), lookup, 0);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].valorDocumento, Currency::fromCents(132000));
    EXPECT_EQ(r.rows[0].valorPagamento, Currency::fromCents(135050));
    EXPECT_EQ(r.rows[0].dataPagamento, QDate(2024, 6, 1));
    EXPECT_EQ(r.rows[0].fornecedor, "CONTRIBUINTE");
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].line, 3);
    EXPECT_TRUE(r.warnings[0].message.contains(QStringLiteral("'11'"))) << r.warnings[0].message.toStdString();
}

// ---- Real ----

TEST(RealReturn, FirstCodeDecidesAndPaymentDateIsTheScheduledDate)
{
    const Cnab240 f{356};
    FakeLookup lookup = items({1, 2, 3});
    const ReturnResult r = readRetornoReal(
        cnabFile(f, {segA(f, "1", "00"), segA(f, "2", "BD"), segA(f, "3", "AG00")}, f.header()), lookup, 0);
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0].dataPagamento, r.rows[0].dataVencimento);
    EXPECT_EQ(r.rows[0].valorPagamento, Currency::fromCents(100000));
    EXPECT_EQ(r.rows[1].situacao, "OK");
    // Scheduled for its date; AGENDAMENTO 1 keeps the host from settling it.
    EXPECT_EQ(r.rows[1].agendamento, 1);
    EXPECT_EQ(r.rows[1].dataPagamento, r.rows[1].dataVencimento);
    EXPECT_EQ(r.rows[2].situacao, "REJEITADO");
    EXPECT_EQ(r.modoRetorno, 0);
    EXPECT_TRUE(r.processEnabled);
}

// ---- Santander ----

TEST(SantanderReturn, RefusesARemittanceFile)
{
    const Cnab240 f{33};
    FakeLookup lookup = items({1});
    const ReturnResult r = readRetornoSantander(cnabFile(f, {segA(f, "1", "00")}, f.header().at(143, "1")), lookup, 0);
    EXPECT_EQ(r.refusal, kRemessaRecusada);
    EXPECT_TRUE(r.rows.empty());
}

TEST(SantanderReturn, DigitsOfThePaymentNumberAndSegmentI)
{
    const Cnab240 f{33};
    Line segI = f.detail('I').alpha(33, 40, "NOME MUITO LONGO DO CONTRIBUINTE DO IMPOSTO")
                    .num(113, 15, 777).at(128, "03072024").alpha(136, 20, "00.012-3").alpha(231, 10, "00");
    Line j52 = f.detail('J').at(18, "52").alpha(183, 20, "4");
    FakeLookup lookup = items({4, 123});
    const ReturnResult r = readRetornoSantander(cnabFile(f, {j52, segI}, f.header()), lookup, 0);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].id, 1);  // the J-52 is skipped without an ID
    EXPECT_EQ(r.rows[0].numeroPagamento, "000123");
    EXPECT_EQ(r.rows[0].fornecedor, "NOME MUITO LONGO DO CONTRI");
    EXPECT_EQ(r.rows[0].campoTotal, "33/NOME MUITO LONGO DO CONTRI");
    EXPECT_EQ(r.rows[0].situacao, "OK");
}

TEST(SantanderReturn, WithoutPaidCodeTheFileIsASchedulingConfirmation)
{
    const Cnab240 f{33};
    FakeLookup lookup = items({1, 2});
    const ReturnResult r =
        readRetornoSantander(cnabFile(f, {segA(f, "1", "BD"), segA(f, "2", "AG")}, f.header()), lookup, 0);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].situacao, "OK");
    EXPECT_EQ(r.rows[0].agendamento, 1);
    EXPECT_EQ(r.rows[1].situacao, "REJEITADO");
    EXPECT_EQ(r.modoRetorno, 1);
    EXPECT_FALSE(r.caption.has_value());
    EXPECT_FALSE(r.processEnabled);
}
