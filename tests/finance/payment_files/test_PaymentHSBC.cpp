// The HSBC payment file of the demo's batch 4 (a credit, a TED paid late, a
// boleto paid late, a social-security payment) against its golden file, the
// fields the FEBRABAN CNAB 240 structure fixes, the amounts the bank is asked
// to pay, and the items the validation refuses.
#include "GoldenFields.h"

#include "finance/payment_files/PaymentFileCheck.h"
#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"

using namespace torka;
using namespace torka::payments;
using namespace torka::payments::testing;

namespace {

class HsbcFile : public PaymentLayoutsTest {
protected:
    bool hasLog(const QString& text)
    {
        return value(QStringLiteral("SELECT COUNT(1) FROM TORKA_FIN.LOG_REMESSA_PAGFOR WHERE SEQUENCIAL_PAGAMENTO = 4 "
                                    "AND OBSERVACAO LIKE '%") + text + QStringLiteral("%'")) != QLatin1String("0");
    }
};

} // namespace

TEST_F(HsbcFile, CreditTedBoletoAndSocialSecurity)
{
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoHSBC, 4);
    ASSERT_EQ(lines.size(), 18u);
    expectSameFields(lines, QStringLiteral("hsbc_credito_ted_boleto_inss.REM"), byBatchModality(hsbc::recordOf));

    // FEBRABAN structure: bank, batch, record type at 1-8 of every line.
    const std::string types = [&] {
        std::string t;
        for (const std::string& l : lines)
            t += l.substr(7, 1) + (l[7] == '3' ? l.substr(13, 1) : "");
        return t;
    }();
    EXPECT_EQ(types, "0" "13A3B5" "13A3B5" "13J5" "13A3B3D5" "9");
    for (const std::string& l : lines)
        EXPECT_EQ(field(l, 1, 3), "399");

    // File header: company by CNPJ and HSBC's own code, account, names, date and time, the file's number.
    const std::string& h = lines[0];
    EXPECT_EQ(field(h, 18, 38), "211222333000181012345");
    EXPECT_EQ(field(h, 53, 72), "00101 0000000111111 ");
    EXPECT_EQ(field(h, 73, 102), "FRIGORIFICO DEMONSTRACAO LTDA ");
    EXPECT_EQ(field(h, 103, 132), "HSBC                          ");
    EXPECT_EQ(field(h, 143, 180), "116122026102030000104020" "01600CPGY2K   ");

    // Batch headers: service and modality; a boleto batch is written with service 01.
    EXPECT_EQ(field(lines[1], 4, 16), "00011C2001020");
    EXPECT_EQ(field(lines[9], 4, 16), "00031C0131020");
    EXPECT_EQ(field(lines[12], 4, 16), "00041C2234020");
    EXPECT_EQ(field(lines[1], 213, 223), "01310100SPN");

    // The TED paid three days late: segment A asks for the amount due
    // (808.00), the same amount the batch total and the payment's total add.
    const std::string& ted = lines[6];
    EXPECT_EQ(field(ted, 9, 14), "00001A");
    EXPECT_EQ(field(ted, 18, 43), "01839900123 0000123456789 ");
    EXPECT_EQ(field(ted, 74, 89), "401             ");
    EXPECT_EQ(field(ted, 94, 104), "15122026R$ ");
    EXPECT_EQ(field(ted, 122, 135), "0000000080800N");
    EXPECT_EQ(field(lines[8], 18, 41), "000004   000000000080800");

    // Boleto: the bar code's parts, the title's value, its charges and the amount paid.
    const std::string& j = lines[10];
    EXPECT_EQ(field(j, 18, 61), "2379716610000050000" "2372090000123456789012345");
    EXPECT_EQ(field(j, 92, 99), "15122026");
    EXPECT_EQ(field(j, 102, 114), "0000000050000");
    EXPECT_EQ(field(j, 117, 129), "0000000000000");
    EXPECT_EQ(field(j, 132, 144), "0000000001600");
    EXPECT_EQ(field(j, 145, 152), "18122026");
    EXPECT_EQ(field(j, 155, 167), "0000000051600");
    EXPECT_EQ(field(lines[11], 18, 57), "000003   000000000051600 000000000000000");

    // Modality 34: A, B and D with one item number; D carries the month and year and the amount.
    EXPECT_EQ(field(lines[13], 9, 14) + field(lines[14], 9, 14) + field(lines[15], 9, 14), "00001A00001B00001D");
    EXPECT_EQ(field(lines[13], 24, 42), "00000 0000000000000");
    EXPECT_EQ(field(lines[15], 40, 108), "11222333000181" "2100" "122026" "000000000030000" + std::string(15, '0') +
                                             std::string(15, '0'));
    EXPECT_EQ(field(lines[16], 18, 23), "000005");

    // File trailer: four batches, eighteen records.
    EXPECT_EQ(field(lines[17], 1, 29), "39999999         000004000018");
    EXPECT_DOUBLE_EQ(password.TotalGerado(), password.TotalPagar());
}

TEST_F(HsbcFile, ItemsThatCannotBeWrittenAreRefusedAtValidation)
{
    struct Case {
        const char* name;
        const char* fix;
        const char* message;
    };
    const Case cases[] = {
        // Charges above the amount due would put a sign in a numeric field.
        {"negativo", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET VALOR = 10 WHERE ID_TITULO_PAGAR_MODALIDADE = 9202",
         "campo valor_nominal (posições 102-114): o valor \"-600\" é negativo"},
        {"nosso número", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET NOSSO_NUMERO = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 9201",
         "para títulos com modalidade pagamento 03!"},
        {"dígito do código de barras", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET DIGITO_CODIGO_BARRA = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 9202",
         "Dígito do código de barras do boleto não informado!"},
        {"conta longa", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET CONTA_CORRENTE = '1234567890123' WHERE ID_TITULO_PAGAR_MODALIDADE = 9201",
         "campo conta_favorecido (posições 30-41)"},
        {"sem serviço", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET FINALIDADE_DOC = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 9203",
         "ficaria fora do arquivo do HSBC!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        exec(QString::fromUtf8(c.fix));
        EXPECT_FALSE(run(GeraPagamentoEletronicoHSBC, 4));
        EXPECT_TRUE(files().isEmpty());
        EXPECT_TRUE(hasLog(QString::fromUtf8(c.message).replace(u'\'', QStringLiteral("''"))));
    }
}

TEST_F(HsbcFile, TheCheckReadsTheBanksOwnAmountPositions)
{
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoHSBC, 4);
    ASSERT_EQ(lines.size(), 18u);
    const QString path = QDir(folder).filePath(files().front());
    CheckSubject subject;
    subject.path = path;
    subject.bank = 399;
    subject.leiaute = QStringLiteral("CNAB 240");
    EXPECT_TRUE(checkPaymentFile(subject).isEmpty()) << checkPaymentFile(subject).join(u'|').toStdString();

    // A batch trailer whose total misstates the segments' amounts is refused.
    std::vector<std::string> changed = lines;
    changed[8].replace(26, 15, "000000000080000");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const std::string& l : changed)
        f.write((l + "\r\n").c_str());
    f.close();
    EXPECT_TRUE(checkPaymentFile(subject).contains(
        QStringLiteral("O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!")));
}
