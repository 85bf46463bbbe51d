// The payment files of the demo's batches against golden files, compared field
// by field through the layouts' record tables (a difference names the record,
// the line and the field), and the fields whose values the banks' published
// layouts and the writers' rules fix, checked by hand.
#include "PaymentFixture.h"

#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"

#include <functional>

using namespace torka;
using namespace torka::payments;
using namespace torka::payments::testing;
using layouts::Field;
using layouts::RecordLayout;

namespace {

using Classifier = std::function<const RecordLayout*(std::string_view line)>;

std::string field(const std::string& line, int from, int to)
{
    return line.size() >= static_cast<std::size_t>(to) ? line.substr(static_cast<std::size_t>(from - 1),
                                                                      static_cast<std::size_t>(to - from + 1))
                                                        : std::string("<linha curta>");
}

// Compares a written file with its golden file record by record and field by field.
void expectSameFields(const std::vector<std::string>& written, const QString& goldenName, const Classifier& classify)
{
    const QString goldenPath = sourcePath("tests/finance/payment_files/golden/") + goldenName;
    if (qEnvironmentVariableIsSet("TORKA_WRITE_GOLDEN")) {
        QFile f(goldenPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const std::string& l : written)
            f.write((l + "\r\n").c_str());
    }
    QFile f(goldenPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << goldenPath.toStdString();
    std::vector<std::string> golden;
    for (const QByteArray& l : f.readAll().split('\n')) {
        std::string s(l.constData(), static_cast<std::size_t>(l.size()));
        if (!s.empty() && s.back() == '\r')
            s.pop_back();
        if (!s.empty())
            golden.push_back(s);
    }
    ASSERT_EQ(written.size(), golden.size()) << "linhas do arquivo " << goldenName.toStdString();
    for (std::size_t i = 0; i < golden.size(); ++i) {
        const RecordLayout* layout = classify(golden[i]);
        ASSERT_NE(layout, nullptr) << "linha " << i + 1 << " sem registro";
        EXPECT_EQ(classify(written[i]), layout) << "linha " << i + 1;
        EXPECT_EQ(written[i].size(), golden[i].size()) << layout->name << ", linha " << i + 1;
        for (const Field& f : layout->fields)
            EXPECT_EQ(field(written[i], f.pos, f.last()), field(golden[i], f.pos, f.last()))
                << layout->name << ", linha " << i + 1 << ", campo " << f.name << " (" << f.pos << "-" << f.last() << ")";
    }
}

Classifier brasilClassifier()
{
    auto modality = std::make_shared<std::string>();
    return [modality](std::string_view line) {
        if (line.size() > 13 && line[7] == '1')
            *modality = std::string(line.substr(11, 2));
        return brasil::recordOf(line, *modality);
    };
}

// The general check digit of a 44-digit bar code (FEBRABAN): modulo 11 with
// weights 2 to 9 from the right over the other 43 digits; 0, 1 and 10 give 1.
int barCodeDigit(const std::string& code)
{
    std::string rest = code.substr(0, 4) + code.substr(5);
    int sum = 0, weight = 2;
    for (auto it = rest.rbegin(); it != rest.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int digit = 11 - sum % 11;
    return digit == 0 || digit == 1 || digit > 9 ? 1 : digit;
}

class PaymentLayoutsTest : public PaymentFixture {
protected:
    std::vector<std::string> write(Generator generator, double lote)
    {
        EXPECT_TRUE(run(generator, lote));
        EXPECT_EQ(files().size(), 1);
        return files().isEmpty() ? std::vector<std::string>{} : linesOf(QDir(folder).filePath(files().front()));
    }
};

} // namespace

TEST(PaymentLayoutTables, EveryRecordCoversItsPositionsOnce)
{
    std::vector<const RecordLayout*> all;
    for (auto set : {brasil::all(), citibank::all(), bradesco::all()})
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
