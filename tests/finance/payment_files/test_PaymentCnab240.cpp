// The FEBRABAN CNAB 240 payment files: the generic writer on the demo's batch
// 10 (Sicoob: credit, TED, two boletos, an FGTS bill and the federal taxes)
// and the Bradesco Multipag writer on batch 11 (credit, TED, DOC, PIX by key
// and by QR code, a boleto, DARJ and GARE-SP), against their golden files,
// the positions of the public FEBRABAN layout and Bradesco's Multipag 240
// layout, the generic CNAB 240 return reader (the bank's answer to the file),
// and what the run refuses.
#include "GoldenFields.h"

#include "finance/payment_files/Cnab240Writing.h"
#include "finance/payment_files/PaymentFileCheck.h"
#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"
#include "finance/return_files/ReturnFile.h"
#include "finance/return_files/ReturnLookups.h"
#include "finance/return_files/ReturnReaders.h"
#include "platform/values/DateTime.h"

#include <map>
#include <set>

using namespace torka;
using namespace torka::payments;
using namespace torka::payments::testing;

namespace {

class Cnab240File : public PaymentLayoutsTest {
protected:
    // The bank's answer to a written file: the header marked as a return, and
    // every payment detail paid on its date with its amount and code "00".
    static QByteArray bankAnswer(const std::vector<std::string>& written)
    {
        QByteArray out;
        for (std::string line : written) {
            if (line[7] == '0')
                line[142] = '2';
            if (line[7] == '3') {
                if (line[13] == 'A')
                    line.replace(154, 23, line.substr(93, 8) + line.substr(119, 15));
                line.replace(230, 10, "00        ");
            }
            out += QByteArray::fromStdString(line) + "\r\n";
        }
        return out;
    }
};

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

} // namespace

// The detail records' dates: DDMMYYYY as QDate writes it, from the first year
// to the last, leap days and the turns of the centuries included; nothing for
// an invalid date.
TEST(Cnab240Dates, DatesAreWrittenAsQDateWritesThem)
{
    EXPECT_EQ(cnab240::ddmmyyyy(QDate()), QString());
    for (const QDate& d : {QDate(1, 1, 1), QDate(1600, 2, 29), QDate(1900, 2, 28), QDate(1900, 3, 1), QDate(2000, 2, 29),
                           QDate(2026, 12, 18), QDate(9999, 12, 31)})
        EXPECT_EQ(cnab240::ddmmyyyy(d), d.toString(QStringLiteral("ddMMyyyy"))) << d.toString(Qt::ISODate).toStdString();
    for (qint64 day = QDate(1, 1, 1).toJulianDay(); day <= QDate(9999, 12, 31).toJulianDay(); day += 997) {
        const QDate d = QDate::fromJulianDay(day);
        ASSERT_EQ(cnab240::ddmmyyyy(d), d.toString(QStringLiteral("ddMMyyyy"))) << day;
    }
}

TEST(Cnab240PostalCodes, FiveDigitsAndTheComplementOfEveryWriting)
{
    struct Case {
        const char* text;
        long long number5;
        const char* complement;
    };
    // Masks and letters drop, leading zeros go and eight digits come back;
    // digits past the eighth are left out.
    const Case cases[] = {
        {"12345-678", 12345, "678"}, {"01310-100", 1310, "100"}, {"98.765-432", 98765, "432"},
        {"123456789", 12345, "678"}, {"4321", 4, "321"},           {"", 0, "000"},
        {"abc", 0, "000"},           {"00000-009", 0, "009"},       {"99999-999", 99999, "999"},
    };
    for (const Case& c : cases) {
        const cnab240::PostalCode code = cnab240::postalCodeOf(QString::fromLatin1(c.text));
        EXPECT_EQ(code.number5, c.number5) << c.text;
        EXPECT_EQ(code.complement, QString::fromLatin1(c.complement)) << c.text;
        EXPECT_TRUE(code.digits5.isEmpty()) << c.text;
    }
}

TEST(Cnab240Tables, RecordTablesAreSound)
{
    for (auto tables : {febraban::all(), multipag::all()})
        for (const RecordLayout* layout : tables)
            EXPECT_EQ(layouts::describeLayoutFaults(*layout), "") << layout->name;
}

TEST_F(Cnab240File, GenericFileOfEveryFamily)
{
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoCNAB240, 10);
    // 1 header, 8 batches (header and trailer each), 2+2 A/B, 2+2 J/J-52, O+W, 3 N, 1 trailer.
    ASSERT_EQ(lines.size(), 1u + 16u + 13u + 1u);
    expectSameFields(lines, QStringLiteral("cnab240_credito_boleto_fgts_tributos.REM"), byBatchModality(febraban::recordOf));
    for (const std::string& l : lines)
        EXPECT_EQ(l.size(), 240u);

    // File header: bank 756, company, agreement, account, bank name, version and density of the registry.
    const std::string& h = lines[0];
    EXPECT_EQ(field(h, 1, 18), "75600000         2");
    EXPECT_EQ(field(h, 19, 32), "11222333000181");
    EXPECT_EQ(field(h, 53, 72), "00707 0000000777777 ");
    EXPECT_EQ(field(h, 73, 102), "FRIGORIFICO DEMONSTRACAO LTDA ");
    EXPECT_EQ(field(h, 103, 132), "SICOOB" + blanks(24));
    EXPECT_EQ(field(h, 143, 171), "1" "16122026" "102030" "000110" "089" "01600");
    EXPECT_EQ(field(h, 172, 240), blanks(69));

    // Batches in the order of service and modality, each with its layout version and payment form.
    struct BatchHeader {
        std::size_t index;
        const char* start;  // 4-16: batch, type, operation, service, modality, version
        const char* form;   // 223-224
    };
    const BatchHeader headers[] = {
        {1, "00011C2001045", "01"}, {5, "00021C2030040", "  "}, {9, "00031C2031040", "  "},
        {13, "00041C2041045", "01"}, {17, "00051C2211012", "  "}, {21, "00061C2216012", "  "},
        {24, "00071C2217012", "  "}, {27, "00081C2218012", "  "}};
    for (const BatchHeader& bh : headers) {
        const std::string& b = lines[bh.index];
        EXPECT_EQ(field(b, 1, 16), std::string("756") + bh.start) << bh.index;
        EXPECT_EQ(field(b, 33, 52), "000000000" + blanks(11));
        EXPECT_EQ(field(b, 223, 224), bh.form) << bh.index;
    }

    // TED to a savings account: clearing, account, complement of the service, TED purpose, "PP".
    const std::string& a = lines[14];
    EXPECT_EQ(field(a, 8, 23), "300001A000018341");
    EXPECT_EQ(field(a, 24, 43), "002021000000998877" "6 ");
    EXPECT_EQ(field(a, 74, 134), "D1001" + blanks(15) + "18122026" "BRL" + zeros(15) + "000000000230000");
    EXPECT_EQ(field(a, 218, 230), "05" "00020" "PP" "   " "0");
    // Its segment B: the payee (a person) and the due date and value.
    const std::string& b = lines[15];
    EXPECT_EQ(field(b, 8, 32), "300002B   100012345678909");
    EXPECT_EQ(field(b, 128, 150), "18122026000000000230000");

    // Boleto of another bank: its own bar code, the discount to the payment date.
    const std::string& j = lines[10];
    EXPECT_EQ(field(j, 14, 61), "J000" "34191166800000389001091234567812345678900000");
    EXPECT_EQ(field(j, 18, 61)[4] - '0', barCodeDigit(field(j, 18, 61)));
    // Nominal 389.00 = 350.00 + 10 % (35.00) + 4 days of 1.00 from 18/12 to 22/12.
    EXPECT_EQ(field(j, 92, 182), "22122026" "000000000038900" "000000000003900" + zeros(15) + "18122026"
                                     "000000000035000" + zeros(15));
    EXPECT_EQ(field(j, 183, 224), "D1002" + blanks(35) + "09");
    const std::string& j52 = lines[11];
    EXPECT_EQ(field(j52, 14, 35), "J 0052" "2" "011222333000181");
    EXPECT_EQ(field(j52, 132, 147), "1" "000012345678909");
    EXPECT_EQ(field(j52, 148, 187), "JOAO DA CONCEICAO" + blanks(23));
    // Boleto of the paying bank whose bar code carries no value: written as the boleto's.
    EXPECT_EQ(field(lines[6], 18, 61), "75699166400000000001070700012345678900010001");

    // FGTS bill: O and then W with the next number.
    EXPECT_EQ(field(lines[18], 9, 14) + field(lines[19], 9, 16), "00001O00002W11");
    EXPECT_EQ(field(lines[18], 92, 142), "18122026" "18122026" "000000000081240" "D1004" + blanks(15));
    EXPECT_EQ(field(lines[19], 177, 227), "01" "0115  " "01" "11222333000181" "1234567890123456" "123456789" "01");

    // Taxes: the common part, then each tax's own.
    EXPECT_EQ(field(lines[22], 18, 134), "D1005" + blanks(35) + "FRIGORIFICO DEMONSTRACAO LTDA " "18122026"
                                              "000000000098000" "0561  " "01" "11222333000181" "16");
    EXPECT_EQ(field(lines[22], 135, 212), "30112026" "0" + blanks(16) + "000000000098000" + zeros(30) + "18122026");
    EXPECT_EQ(field(lines[25], 133, 185), "17" "112026" "000000000132000" "000000000012000" + zeros(15));
    EXPECT_EQ(field(lines[28], 143, 164), "000000001000000" "0000450");

    // Trailers: every batch's records and amount, the file's batches and lines.
    EXPECT_EQ(field(lines[4], 1, 65), "75600015" + blanks(9) + "000004" "000000000000110500" + zeros(18) + "000000");
    EXPECT_EQ(field(lines[16], 18, 41), "000004" "000000000000230000");
    EXPECT_EQ(field(lines.back(), 1, 35), "75699999" + blanks(9) + "000008" "000031" "000000");
    EXPECT_DOUBLE_EQ(password.TotalGerado(), password.TotalPagar());
}

TEST_F(Cnab240File, OnlyThePayingAccountAdvancesAndTheBatchIsMarked)
{
    ASSERT_TRUE(run(GeraPagamentoEletronicoCNAB240, 10));
    EXPECT_EQ(value("SELECT SEQUENCIAL_PAGA_ELETRONICO FROM TORKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE = 10"),
              QStringLiteral("1"));
    EXPECT_EQ(value("SELECT SUM(SEQUENCIAL_PAGA_ELETRONICO) FROM TORKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_CONTA_CORRENTE <> 10"),
              QStringLiteral("0"));
    EXPECT_EQ(value("SELECT SITUACAO || NOME_ARQUIVO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 10"),
              QStringLiteral("EPG161200"));
    EXPECT_TRUE(dialogs.saw(QStringLiteral("Arquivo %1 gerado !").arg(QDir(folder).filePath(QStringLiteral("PG161200.REM")))));
}

TEST_F(Cnab240File, GenericFileReadsBackThroughTheReturnReader)
{
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoCNAB240, 10);
    returns::DbItemLookup lookup(session);
    const returns::ReturnResult r =
        returns::readRetornoCNAB240(returns::ReturnFile::fromBytes(bankAnswer(lines), QStringLiteral("PG161200.RET")), lookup, 0);
    // One row per payment: segments A, J, O and N (B, J-52 and W are not payments).
    std::map<QString, Currency> paid;
    for (const returns::ReturnRow& row : r.rows) {
        EXPECT_EQ(row.situacao, QStringLiteral("OK")) << row.numeroPagamento.toStdString();
        EXPECT_EQ(row.dataPagamento, QDate(2026, 12, 18));
        EXPECT_EQ(row.codigoBanco, 756);
        paid[row.numeroTitulo] = row.valorPagamento.value_or(Currency());
    }
    const std::map<QString, Currency> sent{
        {"1110", Currency::fromCents(110500)}, {"1911", Currency::fromCents(230000)},
        {"1912", Currency::fromCents(35000)},  {"1913", Currency::fromCents(12500)},
        {"1914", Currency::fromCents(81240)},  {"1915", Currency::fromCents(98000)},
        {"1916", Currency::fromCents(132000)}, {"1917", Currency::fromCents(45000)}};
    EXPECT_EQ(paid, sent);
    EXPECT_EQ(r.rows.size(), sent.size());
}

TEST_F(Cnab240File, MultipagFileWithPixAndStateTaxes)
{
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoBradescoCNAB240, 11);
    // 1 header, 8 batches, A+B for 01, 03, 41; A+B+J+J-52 for 45 and 47; J+J-52; N, N; 1 trailer.
    ASSERT_EQ(lines.size(), 1u + 16u + 6u + 8u + 2u + 2u + 1u);
    expectSameFields(lines, QStringLiteral("multipag_credito_pix_boleto_tributos.REM"), byBatchModality(multipag::recordOf));

    const std::string& h = lines[0];
    EXPECT_EQ(field(h, 1, 3), "237");
    EXPECT_EQ(field(h, 33, 52), "123456789" + blanks(11));
    EXPECT_EQ(field(h, 53, 72), "02372" "8" "000000088888" "8" " ");
    EXPECT_EQ(field(h, 103, 132), "BANCO BRADESCO" + blanks(16));
    EXPECT_EQ(field(h, 164, 191), "089" "01600" "PIX" + blanks(17));

    // Batches: (service, modality) in order, version by modality, "01" in 223-224 for every one.
    const std::vector<std::pair<std::size_t, std::string>> headers{
        {1, "0001C0103045"}, {5, "0002C2001045"}, {9, "0003C2031040"}, {13, "0004C2041045"},
        {17, "0005C2045045"}, {23, "0006C2047045"}, {29, "0007C2221012"}, {32, "0008C2222012"}};
    for (const auto& [index, start] : headers) {
        const std::string& b = lines[index];
        EXPECT_EQ(field(b, 4, 7) + field(b, 9, 16), start) << index;
        EXPECT_EQ(field(b, 33, 52), "123456789" + blanks(11)) << index;
        EXPECT_EQ(field(b, 223, 224), "01") << index;
    }

    // DOC to another bank: clearing 700, purpose in 218-219, "PP".
    EXPECT_EQ(field(lines[2], 18, 43), "700" "341" "00202" "1" "000000112233" "4 ");
    EXPECT_EQ(field(lines[2], 218, 226), "01" "     " "PP");
    // Credit to a Bradesco account: clearing 000, no purpose.
    EXPECT_EQ(field(lines[6], 18, 23), "000237");
    EXPECT_EQ(field(lines[6], 218, 226), blanks(9));
    EXPECT_EQ(field(lines[7], 227, 240), blanks(14));
    // TED to another bank: clearing 018, TED purpose in 220-224, "CC".
    EXPECT_EQ(field(lines[14], 18, 23), "018341");
    EXPECT_EQ(field(lines[14], 218, 226), "  " "00020" "CC");

    // PIX by key: A without account, B with key type, address, PIX information and key, J without bar code, J-52 "01".
    const std::string info = "11444777000161" "60701190" "CC";
    EXPECT_EQ(field(lines[18], 9, 43), "00001A000009" + blanks(23));
    EXPECT_EQ(field(lines[18], 178, 217), info + blanks(16));
    EXPECT_EQ(field(lines[19], 9, 32), "00002B03 211444777000161");
    EXPECT_EQ(field(lines[19], 33, 62), "AVENIDA DAS INDUSTRIAS, 200   ");
    EXPECT_EQ(field(lines[19], 63, 127), info + blanks(41));
    EXPECT_EQ(field(lines[19], 128, 240), "11444777000161" + blanks(85) + blanks(14));
    EXPECT_EQ(field(lines[20], 9, 61), "00003J000" + zeros(44));
    EXPECT_EQ(field(lines[21], 9, 19), "00004J 0152");
    EXPECT_EQ(field(lines[21], 132, 240), blanks(109));
    // PIX by QR code: the QR text in B 33-62 and in J-52 132-210, the key in 211-240.
    EXPECT_EQ(field(lines[24], 18, 20), "009");
    EXPECT_EQ(field(lines[25], 15, 17) + field(lines[25], 33, 62), "04 " "00020126BR.GOV.BCB.PIX0114    ");
    EXPECT_EQ(field(lines[27], 132, 240), "00020126BR.GOV.BCB.PIX0114" + blanks(53) + "7d9f0335-8dcc-4054-9bf9-0dbd61");

    // Bradesco boleto: its own bar code.
    EXPECT_EQ(field(lines[10], 18, 61), "23793166400000600002372090000123456789012345");

    // DARJ: state registration, document of origin, amounts, due date, period.
    EXPECT_EQ(field(lines[30], 111, 240), "0313  " "01" "11222333000181" "12345678" "0000020260001234"
                                              "000000000051230" + zeros(15) + zeros(15) + zeros(15) + "18122026"
                                              "112026" + blanks(10));
    // GARE-SP: empty active-debt and instalment numbers as zeros.
    EXPECT_EQ(field(lines[33], 133, 240), "22" "18122026" "110042490114" + zeros(13) + "112026" + zeros(13) +
                                              "000000000075450" + zeros(14) + zeros(14) + " " + blanks(10));

    // The PIX batch counts its four records per item; the file its lines.
    EXPECT_EQ(field(lines[22], 18, 41), "000006" "000000000000043000");
    EXPECT_EQ(field(lines.back(), 1, 35), "23799999" + blanks(9) + "000008" "000036" "000000");
}

TEST_F(Cnab240File, MultipagFileReadsBackThroughTheReturnReader)
{
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoBradescoCNAB240, 11);
    returns::DbItemLookup lookup(session);
    const returns::ReturnResult r = returns::readRetornoBradescoCNAB240(
        returns::ReturnFile::fromBytes(bankAnswer(lines), QStringLiteral("PG161200.RET")), lookup, 0);
    std::set<QString> titles;
    for (const returns::ReturnRow& row : r.rows) {
        EXPECT_EQ(row.situacao, QStringLiteral("OK")) << row.numeroPagamento.toStdString();
        EXPECT_EQ(row.codigoBanco, 237);
        titles.insert(row.numeroTitulo);
    }
    EXPECT_EQ(titles, (std::set<QString>{"1111", "1921", "1922", "1923", "1924", "1925", "1926", "1927"}));
}

TEST_F(Cnab240File, TheCheckRefusesAMisstatedTrailer)
{
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoBradescoCNAB240, 11);
    const QString path = QDir(folder).filePath(files().front());
    struct Case {
        const char* name;
        std::size_t line;
        int from;
        const char* text;
    };
    const Case cases[] = {
        {"registros do lote", 4, 18, "000005"},
        {"valor do lote", 4, 24, "000000000000000001"},
        {"lotes do arquivo", lines.size() - 1, 18, "000009"},
    };
    CheckSubject s;
    s.path = path;
    s.bank = 237;
    s.leiaute = QStringLiteral("CNAB 240");
    EXPECT_EQ(checkPaymentFile(s), QStringList());  // the file as written passes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> changed = lines;
        changed[c.line].replace(static_cast<std::size_t>(c.from - 1), std::strlen(c.text), c.text);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const std::string& l : changed)
            f.write((l + "\r\n").c_str());
        f.close();
        EXPECT_FALSE(checkPaymentFile(s).isEmpty());
    }
}

TEST_F(Cnab240File, ItemsTheFileCannotCarryAreRefusedNamingTheItem)
{
    struct Case {
        const char* name;
        Generator writer;
        double lote;
        const char* fix;
        const char* message;
    };
    const Case cases[] = {
        {"modalidade sem detalhe (genérico 44)", GeraPagamentoEletronicoCNAB240, 10,
         "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '44' WHERE ID_TITULO_PAGAR_MODALIDADE = 9911",
         "Pagamento D1001: a modalidade de pagamento 44 não é aceita neste arquivo!"},
        {"modalidade sem detalhe (Bradesco 05)", GeraPagamentoEletronicoBradescoCNAB240, 11,
         "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '05' WHERE ID_TITULO_PAGAR_MODALIDADE = 9111",
         "Pagamento D211: a modalidade de pagamento 05 não é aceita neste arquivo!"},
        {"receita bruta zero", GeraPagamentoEletronicoCNAB240, 10,
         "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET VALOR_RECEITA_BRUTA_ACUMULADA = 0 WHERE ID_TITULO_PAGAR_MODALIDADE = 9917",
         "Pagamento D1007: o DARF Simples não tem a receita bruta acumulada"},
        {"valor nominal negativo", GeraPagamentoEletronicoCNAB240, 10,
         "UPDATE TORKA_FIN.TITULO_PAGAR SET MULTA = 900, DESCONTO = 0, DESCONTO_DIARIO = 0 WHERE SEQUENCIAL_TITULO_PAGAR = 1912",
         "Pagamento D1002: o valor nominal ficaria negativo"},
        {"QR Code longo", GeraPagamentoEletronicoBradescoCNAB240, 11,
         "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET PIX_QRCODE = '00020126580014BR.GOV.BCB.PIX0136123e4567' WHERE ID_TITULO_PAGAR_MODALIDADE = 9924",
         "Pagamento D1104: Segmento B (PIX QR Code), campo pix_qrcode (posições 33-62)"},
        {"chave PIX longa", GeraPagamentoEletronicoBradescoCNAB240, 11,
         "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET CHAVE_PIX = '7d9f0335-8dcc-4054-9bf9-0dbd61aa' WHERE ID_TITULO_PAGAR_MODALIDADE = 9924",
         "Pagamento D1104: Segmento J-52 (PIX), campo chave_pix (posições 211-240)"},
        {"boleto sem dígito", GeraPagamentoEletronicoCNAB240, 10,
         "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET DIGITO_CODIGO_BARRA = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 9913",
         "A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"},
        {"sem finalidade", GeraPagamentoEletronicoCNAB240, 10,
         "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET FINALIDADE_DOC = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 9915",
         "Pagamento D1005: finalidade (serviço) do pagamento não preenchida"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        exec(QString::fromUtf8(c.fix));
        EXPECT_FALSE(run(c.writer, c.lote));
        EXPECT_TRUE(files().isEmpty());
        const QStringList rows = logged(static_cast<int>(c.lote));
        EXPECT_TRUE(rows.join(u'\n').contains(QString::fromUtf8(c.message))) << rows.join(u'\n').toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT SITUACAO FROM TORKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = %1").arg(c.lote)),
                  QStringLiteral("A"));
    }
}

TEST_F(Cnab240File, AnIncompleteBankRegistryIsLoggedPerItemAndTheReportShowsThisRunOnly)
{
    exec("UPDATE TORKA_FIN.BANCO SET DENSIDADE_GRAVACAO_PAGFOR = NULL WHERE CODIGO_BANCO = 756");
    exec("INSERT INTO TORKA_FIN.LOG_REMESSA_PAGFOR (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) "
         "VALUES (1, 1001, 501, 'Título já está liquidado!')");
    EXPECT_FALSE(run(GeraPagamentoEletronicoCNAB240, 10));
    EXPECT_TRUE(files().isEmpty());
    const QStringList rows = logged(10);
    EXPECT_EQ(rows.size(), 8);
    EXPECT_EQ(rows.filter(QStringLiteral("não estão preenchidos corretamente no Cadastro do Banco 756")).size(), 8);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports.front().contains(QStringLiteral("Título já está liquidado!")));
    EXPECT_TRUE(reports.front().contains(QStringLiteral("Número Pagamento: 10")));
    EXPECT_TRUE(dialogs.saw(kMensagemCancelado));
}

TEST_F(Cnab240File, EmptyDatesAreTheLayoutsZeros)
{
    exec("UPDATE TORKA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = NULL WHERE SEQUENCIAL_TITULO_PAGAR IN (1914, 1915)");
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoCNAB240, 10);
    ASSERT_GT(lines.size(), 22u);
    EXPECT_EQ(field(lines[18], 92, 99), "00000000");
    EXPECT_EQ(field(lines[22], 205, 212), "00000000");
}

TEST(PaymentItemDates, ADateThatCameAsTheDatabasesTextIsRead)
{
    // A date column whose first rows are empty reaches the item as the stored text.
    auto columns = std::make_shared<PaymentItem::Columns>();
    columns->insert(QStringLiteral("DATA_DESCONTO1"), 0);
    const PaymentItem item(columns, {Variant(QStringLiteral("2026-12-20 00:00:00"))});
    EXPECT_EQ(item.date(QStringLiteral("DATA_DESCONTO1")), QDate(2026, 12, 20));
    const PaymentItem typed(columns, {Variant(DateTime::fromQDate(QDate(2026, 12, 20)))});
    EXPECT_EQ(typed.date(QStringLiteral("DATA_DESCONTO1")), QDate(2026, 12, 20));
}
