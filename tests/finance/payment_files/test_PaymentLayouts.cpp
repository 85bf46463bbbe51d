// The payment files of the demo's batches against golden files, compared field
// by field through the layouts' record tables (a difference names the record,
// the line and the field), and the fields whose values the banks' published
// layouts and the writers' rules fix, checked by hand.
#include "GoldenFields.h"

#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"

#include <algorithm>
#include <functional>

using namespace torka;
using namespace torka::payments;
using namespace torka::payments::testing;
using layouts::Field;
using layouts::RecordLayout;

namespace {

Classifier brasilClassifier() { return byBatchModality(brasil::recordOf); }

} // namespace

TEST(PaymentLayoutTables, EveryRecordCoversItsPositionsOnce)
{
    std::vector<const RecordLayout*> all;
    for (auto set : {brasil::all(), citibank::all(), bradesco::all(), hsbc::all(), itau::all(), real::all(),
                     santander::all(), safra::all()})
        all.insert(all.end(), set.begin(), set.end());
    for (const RecordLayout* layout : all)
        EXPECT_EQ(layouts::describeLayoutFaults(*layout), "") << layout->name;
}

TEST_F(PaymentLayoutsTest, BrasilCreditsTedBoletoBillAndDarf)
{
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoBrasil, 1);
    ASSERT_EQ(lines.size(), 22u);
    expectSameFields(lines, QStringLiteral("brasil_credito_ted_boleto_conta_darf.REM"), brasilClassifier());

    // File header: company block, bank name, file date and time, batch number, layout version.
    const std::string& h = lines[0];
    EXPECT_EQ(field(h, 1, 8), "00100000");
    EXPECT_EQ(field(h, 18, 32), "211222333000181");
    EXPECT_EQ(field(h, 33, 52), "0001234560126       ");
    EXPECT_EQ(field(h, 53, 58), "012345");
    EXPECT_EQ(field(h, 59, 72), "000000098765X ");
    EXPECT_EQ(field(h, 73, 102), "FRIGORIFICO DEMONSTRACAO LTDA ");
    EXPECT_EQ(field(h, 103, 132), "BANCO DO BRASIL               ");
    EXPECT_EQ(field(h, 143, 166), "116122026102030000101030");

    // Batches by service and modality, numbered in order; each starts its sequence at 1.
    const std::vector<std::pair<int, std::string>> batchHeaders{
        {1, "0010001 1C2001020"}, {7, "0010002 1C2003020"}, {11, "0010003 1C2216020"},
        {14, "0010004 1C9811020"}, {17, "0010005 1C9831020"}};
    for (const auto& [index, start] : batchHeaders) {
        const std::string& bh = lines[static_cast<std::size_t>(index)];
        EXPECT_EQ(field(bh, 1, 7) + " " + field(bh, 8, 16), start) << index;
        EXPECT_EQ(field(bh, 213, 222), "01310100SP");
        EXPECT_EQ(field(lines[static_cast<std::size_t>(index) + 1], 9, 13), "00001");
    }
    // Credit batch: a title and a transfer (A and B each), trailer with 6 records and their sum.
    EXPECT_EQ(field(lines[2], 14, 14) + field(lines[3], 14, 14) + field(lines[4], 14, 14) + field(lines[5], 14, 14), "ABAB");
    EXPECT_EQ(field(lines[5], 9, 13), "00004");
    EXPECT_EQ(field(lines[6], 1, 41), "00100015         000006000000000000400075");
    // Payee at Banco do Brasil: clearing code 000; a TED of 6000 through "018" keeps 018.
    EXPECT_EQ(field(lines[2], 18, 43), "000001043210000000112233" "4 ");
    EXPECT_EQ(field(lines[2], 120, 134), "000000000150075");
    EXPECT_EQ(field(lines[8], 18, 20), "018");
    EXPECT_EQ(field(lines[8], 21, 43), "34100202 0000009988776 ");  // modality 03: no agency digit
    // DARF: taxpayer block and reference.
    EXPECT_EQ(field(lines[12], 14, 14), "N");
    EXPECT_EQ(field(lines[12], 111, 134), "0005610111222333000181" + std::string("16"));
    // Boleto: bar code rebuilt from the due date (factor 1666 for 20/12/2026) and the amount.
    const std::string barCode = field(lines[18], 18, 61);
    EXPECT_EQ(barCode.substr(0, 4), "2379");
    EXPECT_EQ(barCode.substr(5, 4), "1666");
    EXPECT_EQ(barCode.substr(9, 10), "0000035000");
    EXPECT_EQ(barCode.substr(19), "1234567890123456789012345");
    EXPECT_EQ(barCode[4] - '0', barCodeDigit(barCode));
    EXPECT_EQ(field(lines[19], 14, 19), "J 0052");
    // Boleto batch trailer: six zeros at 60-65; file trailer: 5 batches, 22 records.
    EXPECT_EQ(field(lines[20], 60, 65), "000000");
    EXPECT_EQ(field(lines[21], 1, 35), "00199999         000005000022000000");
}

// A batch of credits only is read with the credit columns alone (the other
// segments' columns are not read) and writes the same records as the mixed
// batch, read with every column, writes for those items.
TEST_F(PaymentLayoutsTest, BrasilCreditBatchWritesTheRecordsOfTheWholeRead)
{
    const std::vector<std::string> golden =
        linesOf(sourcePath("tests/finance/payment_files/golden/brasil_credito_ted_boleto_conta_darf.REM"));
    ASSERT_EQ(golden.size(), 22u);
    exec(QStringLiteral("DELETE FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO IN (103, 104, 105)"));
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoBrasil, 1);
    ASSERT_EQ(lines.size(), 12u);
    // File header, the two credit batches (01 and 03) with their details and trailers.
    for (std::size_t i = 0; i < 11; ++i)
        EXPECT_EQ(lines[i], golden[i]) << "linha " << i + 1;
    EXPECT_EQ(field(lines[11], 1, 29), "00199999         000002000012");
    const QStringList read = queries->Q_Arquivo().ColumnsRead();
    EXPECT_TRUE(read.contains(QStringLiteral("CNPJ_FAVORECIDO")));
    EXPECT_FALSE(read.contains(QStringLiteral("CODIGO_BARRA_BOLETO")));
}

// An item whose modality carries a blank is a batch of its own, as the batch
// statement gives it, and every item is paid once: the items used to be matched
// blanks aside, so each of the two batches of "01" took both credits.
TEST_F(PaymentLayoutsTest, BrasilItemWithABlankInItsModalityIsPaidOnce)
{
    exec(QStringLiteral("DELETE FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO IN (103, 104, 105)"));
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '01 ', FINALIDADE_DOC = '20' "
                        "WHERE ID_TITULO_PAGAR_MODALIDADE = 9001"));
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoBrasil, 1);
    ASSERT_EQ(lines.size(), 14u);
    std::vector<std::string> batches, payees;
    for (const std::string& line : lines) {
        if (field(line, 8, 8) == "1")
            batches.push_back(field(line, 10, 13));
        if (field(line, 8, 8) == "3" && field(line, 14, 14) == "A")
            payees.push_back(field(line, 44, 73));
    }
    EXPECT_EQ(batches.size(), 3u);
    std::sort(payees.begin(), payees.end());
    EXPECT_EQ(payees, (std::vector<std::string>{"CURTUME SAO JOSE LTDA         ", "FRIGORIFICO DEMONSTRACAO LTDA ",
                                                "JOAO DA CONCEICAO             "}));
    EXPECT_EQ(field(lines[13], 1, 29), "00199999         000003000014");
}

TEST_F(PaymentLayoutsTest, CitibankPayRecordsAndTrailer)
{
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoCitiBank, 2);
    ASSERT_EQ(lines.size(), 3u);
    expectSameFields(lines, QStringLiteral("citibank_credito_transferencia.REM"),
                     [](std::string_view line) { return citibank::recordOf(line); });
    EXPECT_EQ(field(lines[0], 1, 22), "PAY0761234567890261218");
    EXPECT_EQ(field(lines[0], 41, 48), "00000002");
    EXPECT_EQ(field(lines[1], 41, 48), "00000003");
    EXPECT_EQ(field(lines[0], 313, 338), "2372372    000000000445566");
    EXPECT_EQ(field(lines[0], 434, 445), "000000000000");
    EXPECT_EQ(field(lines[0], 449, 498), std::string(50, '0'));
    // The trailer: the count twice and the sum of the amounts the PAY records carry.
    EXPECT_EQ(field(lines[2], 1, 63), "TRL000000000000002000000000182100000000000000000000000000000002");
}

// The PAY record carries the item's nominal value: a late title's amount due less its fine
// and interest, a discounted title's plus its discount; the trailer keeps the sum of the
// amounts due (title 1102: 1.021,00 due; the transfer: 800,00; paid on 18/12/2026).
struct CasoCitibank {
    const char* caso;
    const char* mudanca;
    const char* nominal;
};

class CitibankNominal : public PaymentLayoutsTest, public ::testing::WithParamInterface<CasoCitibank> {};

TEST_P(CitibankNominal, PaysTheNominalValueAndTotalsTheAmountsDue)
{
    const CasoCitibank& c = GetParam();
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO_ORIGINAL = TO_DATE('18/12/2026', 'DD/MM/YYYY'), "
                        "MULTA = 0, MORA_DIARIA = 0, DESCONTO = 0, DATA_DESCONTO = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 1102"));
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET %1 WHERE SEQUENCIAL_TITULO_PAGAR = 1102").arg(QLatin1String(c.mudanca)));
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoCitiBank, 2);
    ASSERT_EQ(lines.size(), 3u);
    std::string titulo, transferencia;
    for (const std::string& l : {lines[0], lines[1]})
        (field(l, 76, 90) == "000000000080000" ? transferencia : titulo) = field(l, 76, 90);
    EXPECT_EQ(titulo, c.nominal);
    EXPECT_EQ(transferencia, "000000000080000");
    EXPECT_EQ(field(lines[2], 19, 33), "000000000182100");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CitibankNominal,
    ::testing::Values(
        CasoCitibank{"EmDia", "MULTA = 0", "000000000102100"},
        // Ten days late, a fine of 20,00 and 1,00 a day: 1.021,00 - 20,00 - 10,00.
        CasoCitibank{"Atrasado", "DATA_VENCIMENTO_ORIGINAL = TO_DATE('08/12/2026', 'DD/MM/YYYY'), MULTA = 20, MORA_DIARIA = 1",
                     "000000000099100"},
        // A discount of 21,00 until 20/12/2026: 1.021,00 + 21,00.
        CasoCitibank{"ComDesconto", "DESCONTO = 21, TIPO_DESCONTO = 'V', DATA_DESCONTO = TO_DATE('20/12/2026', 'DD/MM/YYYY')",
                     "000000000104200"}),
    [](const ::testing::TestParamInfo<CasoCitibank>& i) { return std::string(i.param.caso); });

TEST_F(PaymentLayoutsTest, BradescoFirstVersionWritesTheFavouredParty)
{
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoBradesco, 3);
    ASSERT_EQ(lines.size(), 3u);
    expectSameFields(lines, QStringLiteral("bradesco_credito_favorecido.REM"),
                     [](std::string_view line) { return bradesco::recordOf(line); });
    EXPECT_EQ(field(lines[0], 1, 25), "0000123452011222333000181");
    EXPECT_EQ(field(lines[0], 495, 500), "000001");
    const std::string& d = lines[1];
    EXPECT_EQ(field(d, 2, 17), "2011444777000161");
    EXPECT_EQ(field(d, 18, 47), "CURTUME SAO JOSE LTDA         ");
    EXPECT_EQ(field(d, 48, 95), std::string(40, ' ') + "00000000");
    EXPECT_EQ(field(d, 96, 117), "2370237280000000445566");
    EXPECT_EQ(field(d, 118, 119), "7 ");
    EXPECT_EQ(field(d, 120, 135), "D203            ");
    EXPECT_EQ(field(d, 166, 189), "202612182026120100000000");
    EXPECT_EQ(field(d, 195, 249), "0000103150000000000103150" + std::string(30, '0'));
    EXPECT_EQ(field(d, 250, 265), "010000020031  01");
    EXPECT_EQ(field(d, 266, 273), "20261218");
    EXPECT_EQ(field(d, 479, 486), "10000001");
    EXPECT_EQ(field(d, 495, 500), "000002");
    EXPECT_EQ(field(lines[2], 1, 24), "900000300000000000103150");
    EXPECT_EQ(field(lines[2], 495, 500), "000003");
}

TEST_F(PaymentLayoutsTest, BradescoSecondVersionAlwaysWritesTheSupplier)
{
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoBradescoV2, 3);
    ASSERT_EQ(lines.size(), 3u);
    expectSameFields(lines, QStringLiteral("bradesco_v2_credito_fornecedor.REM"),
                     [](std::string_view line) { return bradesco::recordOf(line); });
    const std::string& d = lines[1];
    EXPECT_EQ(field(d, 2, 17), "2011444777000161");
    EXPECT_EQ(field(d, 48, 87), "AVENIDA DAS INDUSTRIAS, 200             ");
    EXPECT_EQ(field(d, 88, 95), "19060000");
}
