// The Itaú SISPAG payment file of the demo's batch 5 against its golden file:
// credits at Itaú and at another bank, a PIX transfer to a key, a PIX payment
// of a QR code, a boleto, a utility bill, and one tax of each form of segment N
// with its segment B and the tax batch trailer; the fields checked against
// the SISPAG layout, and the items the validation refuses.
#include "GoldenFields.h"

#include "finance/payment_files/Cnab240Writing.h"
#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"

using namespace torka;
using namespace torka::payments;
using namespace torka::payments::testing;

namespace {

class ItauFile : public PaymentLayoutsTest {
protected:
    QStringList logged()
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("SELECT OBSERVACAO FROM TORKA_FIN.LOG_REMESSA_PAGFOR WHERE SEQUENCIAL_PAGAMENTO = 5"));
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << q.Fields(0).AsString();
        return rows;
    }
};

std::string kinds(const std::vector<std::string>& lines)
{
    std::string t;
    for (const std::string& l : lines)
        t += l[7] == '3' ? (l[13] == 'J' && l.substr(17, 2) == "52" ? std::string("j") : l.substr(13, 1)) : l.substr(7, 1);
    return t;
}

} // namespace

TEST_F(ItauFile, EveryModalityFamilyAndTaxForm)
{
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoItau, 5);
    ASSERT_EQ(lines.size(), 52u);
    expectSameFields(lines, QStringLiteral("itau_credito_pix_boleto_tributos.REM"), byBatchModality(itau::recordOf));
    // Batches in the order of service and modality; each segment has its own number.
    EXPECT_EQ(kinds(lines), "0" "1ABAB5" "1O5" "1JjB5" "1AB5" "1ABJj5" "1NBNB5" "1NB5" "1NB5" "1NB5" "1NB5" "1NB5" "9");

    // Headers: layout 080 of the file, 040 of the batches; the company's CNPJ, agency and account.
    EXPECT_EQ(field(lines[0], 1, 17), "34100000      080");
    EXPECT_EQ(field(lines[0], 18, 72), "211222333000181" + std::string(20, ' ') + "00202 000000022222 2");
    EXPECT_EQ(field(lines[0], 103, 157), "BANCO ITAU SA                           116122026102030");
    EXPECT_EQ(field(lines[1], 1, 17), "34100011C2001040 ");
    EXPECT_EQ(field(lines[1], 173, 177), "00000");

    // Credit at another bank: agency (5), account (12) and a one-character digit after a blank.
    EXPECT_EQ(field(lines[2], 9, 43), "00001A000" "000237" "02372 000000445566 7");
    // Credit at Itaú: agency (4) and account (5) in the bank's own form.
    EXPECT_EQ(field(lines[4], 9, 43), "00003A000" "000341" "00202 000000012345 6");
    EXPECT_EQ(field(lines[4], 94, 134), "18122026009000000000000000000000000025000");
    EXPECT_EQ(field(lines[6], 18, 59), "000006000000000000130250" + std::string(18, '0'));

    // PIX transfer to a key: clearing 009, no bank or account, the payee bank's ISPB, the key in segment B.
    const std::string& pix = lines[16];
    EXPECT_EQ(field(pix, 18, 43), "009" + std::string(23, ' '));
    EXPECT_EQ(field(pix, 102, 134), "00960746948" "0400000" "000000000018000");
    EXPECT_EQ(field(lines[17], 15, 18), "02 2");
    EXPECT_EQ(field(lines[17], 128, 159), "FINANCEIRO@CURTUMESAOJOSE.COM.BR");

    // PIX QR code: A, B, J without a bar code, J-52 with the payload and the key.
    EXPECT_EQ(field(lines[22], 18, 61), std::string(44, '0'));
    EXPECT_EQ(field(lines[22], 100, 114), "000000000009550");
    EXPECT_EQ(field(lines[23], 18, 19), "52");
    EXPECT_EQ(field(lines[23], 132, 208),
              "pix.example.com.br/qr/v2/9d36b84f-c70b-478f-b95c-12729b90ca25" + std::string(16, ' '));
    EXPECT_EQ(field(lines[23], 209, 240), "pix@embalagenspaulista.com.br   ");
    EXPECT_EQ(field(lines[24], 24, 41), "000000000000009550");

    // Boleto paid two days late: title value 600, fine and interest 5, amount paid 605.
    const std::string& j = lines[11];
    EXPECT_EQ(field(j, 18, 61), "2379316640000060000" "2372090000123456789012345");
    EXPECT_EQ(field(j, 100, 167), "000000000060000" + std::string(15, '0') + "000000000000500" "18122026" "000000000060500");
    EXPECT_EQ(field(lines[12], 132, 147), "2011444777000161");  // the drawer
    EXPECT_EQ(field(lines[14], 24, 41), "000000000000060500");

    // Utility bill by its digitable line, paid late: value 210, amount paid 215.
    EXPECT_EQ(field(lines[8], 18, 65), "836400000020150001910002000000000000123456789012");
    EXPECT_EQ(field(lines[8], 66, 136), "Companhia de Energia          " "16122026REA000000000021000000000000021500");
    EXPECT_EQ(field(lines[9], 24, 56), "000000000000021500000000000021500");

    // DARF (form 02) of two items, GPS (01), DARF Simples (03) at 4.5 %, GARE (05) paid late, IPVA (07), DPVAT (08).
    EXPECT_EQ(field(lines[26], 18, 38), "02" "0561" "2" "11222333000181");
    EXPECT_EQ(field(lines[26], 64, 135), "00000000098000" + std::string(14, '0') + std::string(14, '0') +
                                             "00000000098000" "18122026" "18122026");
    EXPECT_EQ(field(lines[30], 18, 79), "000006" "00000000102500" + std::string(14, '0') + std::string(14, '0') +
                                            "00000000102500");
    EXPECT_EQ(field(lines[32], 18, 107), "01" "2100" "112026" "11222333000181" "00000000132000" + std::string(28, '0') +
                                             "00000000132000" "18122026");
    EXPECT_EQ(field(lines[34], 38, 51), "00000000132000");  // GPS: the batch total again
    EXPECT_EQ(field(lines[36], 47, 63), "001000000" "0450" "    ");
    EXPECT_EQ(field(lines[40], 18, 82), "05" "0462" "2" "11222333000181" "110042490114" + std::string(13, '0') +
                                            "112026" + std::string(13, '0'));
    EXPECT_EQ(field(lines[40], 83, 138), "00000000074950" "00000000000100" "00000000000400" "00000000075450");
    EXPECT_EQ(field(lines[41], 128, 166), "           " "00000000000500" "00000000000000");
    EXPECT_EQ(field(lines[42], 52, 79), "00000000000500" "00000000075450");
    // Vehicle taxes: the plate keeps its letters; the rebate of the IPVA reaches the trailer, that of the DPVAT not.
    EXPECT_EQ(field(lines[44], 18, 108), "07    2" "11222333000181" "2026" "123456789" "SP" "71072" "ABC1D23" "1"
                                             "00000000115000" "00000000005000" "00000000110000");
    EXPECT_EQ(field(lines[46], 38, 51), "00000000005000");
    EXPECT_EQ(field(lines[48], 18, 19), "08");
    EXPECT_EQ(field(lines[48], 81, 94), "00000000000500");
    EXPECT_EQ(field(lines[50], 38, 51), std::string(14, '0'));
    // Tax segment B: the contributor's address only.
    EXPECT_EQ(field(lines[33], 15, 32), std::string(18, ' '));
    EXPECT_EQ(field(lines[33], 118, 127), "13010000SP");

    // File trailer: eleven batches, 52 records; the amounts agree with the payment's total.
    EXPECT_EQ(field(lines[51], 1, 29), "34199999         000011000052");
    EXPECT_DOUBLE_EQ(password.TotalGerado(), password.TotalPagar());
}

TEST_F(ItauFile, ItemsThatCannotBeWrittenAreRefusedWithTheirReason)
{
    struct Case {
        const char* name;
        const char* fix;
        const char* message;
    };
    const Case cases[] = {
        {"QR code longo",
         "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET PIX_QRCODE = RPAD('000201', 120, '7') WHERE ID_TITULO_PAGAR_MODALIDADE = 9303",
         "Pagamento 503: o QR Code PIX tem 120 caracteres e o arquivo do Itaú aceita até 77!"},
        {"chave do QR code longa",
         "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET CHAVE_PIX = '123e4567-e12b-12d1-a456-426655440000' WHERE ID_TITULO_PAGAR_MODALIDADE = 9303",
         "Pagamento 503: a chave PIX tem 36 caracteres e o arquivo do Itaú aceita até 32!"},
        {"sem chave", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET CHAVE_PIX = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 9302",
         "Pagamento 502: a chave PIX não foi informada!"},
        {"receita zero", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET VALOR_RECEITA_BRUTA_ACUMULADA = 0 WHERE ID_TITULO_PAGAR_MODALIDADE = 9308",
         "Pagamento 508: o DARF Simples não tem a receita bruta acumulada"},
        {"percentual de 100%", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET VALOR_RECEITA_BRUTA_ACUMULADA = 450 WHERE ID_TITULO_PAGAR_MODALIDADE = 9308",
         "Pagamento 508: o percentual da receita bruta do DARF Simples (100.00%) não cabe"},
        {"modalidade desconhecida", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '99' WHERE ID_TITULO_PAGAR_MODALIDADE = 9301",
         "Modalidade de pagamento 99 não é aceita no arquivo do Itaú!"},
        {"conta Itaú longa", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET CONTA_CORRENTE = '123456' WHERE ID_TITULO_PAGAR_MODALIDADE = 9301",
         "campo agencia_conta_favorecido"},
        {"linha digitável", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET LINHA_DIGITAVEL_BOLETO = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 9305",
         "\"Pagamento\" obriga que seja informado a linha digitável do boleto!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        exec(QString::fromUtf8(c.fix));
        EXPECT_FALSE(run(GeraPagamentoEletronicoItau, 5));
        EXPECT_TRUE(files().isEmpty());
        const QStringList rows = logged();
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const QString& r) { return r.contains(QString::fromUtf8(c.message)); }))
            << rows.join(u'|').toStdString();
    }
}

TEST_F(ItauFile, ATitleWithoutModalityLogsBothMessages)
{
    exec("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 9301");
    EXPECT_FALSE(run(GeraPagamentoEletronicoItau, 5));
    const QStringList rows = logged();
    EXPECT_TRUE(rows.contains(QStringLiteral("Modalidade/Lançamento de pagamento inválida ou não preenchida!")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!")));
}

TEST_F(ItauFile, AnEmptyBatchIsNotWrittenAndEachTrailerTakesItsBatchsForm)
{
    // A modality row of the batch whose title the item statement does not find:
    // the batch list names (20, 41), the items hold none of it.
    exec("INSERT INTO TORKA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
         "MODALIDADE_PAGAMENTO, FINALIDADE_DOC, CODIGO_BANCO_MODALIDADE, VALOR) VALUES (9399, 9999, '41', '20', 341, 10)");
    exec("INSERT INTO TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, "
         "ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_PAGAMENTO) VALUES (599, 9999, 9399, 5)");
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoItau, 5);
    ASSERT_EQ(lines.size(), 52u);
    expectSameFields(lines, QStringLiteral("itau_credito_pix_boleto_tributos.REM"), byBatchModality(itau::recordOf));
    // The boleto batch's J is followed by the PIX batch, whose trailer has the credit form.
    EXPECT_EQ(kinds(lines).substr(10, 9), "1JjB5" "1AB5");
    EXPECT_EQ(field(lines[18], 1, 8), "34100045");
    EXPECT_EQ(field(lines[51], 18, 23), "000011");
}

TEST(RevenuePercent, HundredthsOfAPerCentRoundedHalfToEven)
{
    struct Case {
        long long amountCents, revenueCents, expected;
    };
    const Case cases[] = {
        {45000, 1000000, 450},  // 4.5 %
        {1, 20000, 0},          // 0.5 hundredths: to the even 0
        {3, 20000, 2},          // 1.5: to 2
        {5, 20000, 2},          // 2.5: to 2
        {45000, 45000, 10000},  // 100 %
    };
    for (const Case& c : cases)
        EXPECT_EQ(cnab240::revenuePercent(Currency::fromCents(c.amountCents), Currency::fromCents(c.revenueCents)),
                  c.expected)
            << c.amountCents << "/" << c.revenueCents;
    EXPECT_FALSE(cnab240::revenuePercent(Currency::fromCents(100), Currency()));
}
