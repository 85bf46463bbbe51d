// The Banco Real payment file of the demo's batch 6 (a credit, a boleto paid
// late with its bar code rebuilt, an FGTS bill with segment W, and the taxes
// DARF, GPS, DARF Simples, GARE and IPVA) against its golden file, the fields
// the FEBRABAN CNAB 240 structure fixes, and the run's own log.
#include "GoldenFields.h"

#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"

using namespace torka;
using namespace torka::payments;
using namespace torka::payments::testing;

namespace {

class RealFile : public PaymentLayoutsTest {
protected:
    // Every row of the batch's log, one per line.
    QString logged()
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("SELECT OBSERVACAO FROM TORKA_FIN.LOG_REMESSA_PAGFOR WHERE SEQUENCIAL_PAGAMENTO = 6"));
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << q.Fields(0).AsString();
        return rows.join(u'\n');
    }
};

} // namespace

TEST_F(RealFile, CreditBoletoFgtsAndTaxes)
{
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoReal, 6);
    ASSERT_EQ(lines.size(), 28u);
    expectSameFields(lines, QStringLiteral("real_credito_boleto_fgts_tributos.REM"), byBatchModality(real::recordOf));

    // File header: the agreement is the agency (4), the account (7) and "PG".
    const std::string& h = lines[0];
    EXPECT_EQ(field(h, 1, 18), "35600000         2");
    EXPECT_EQ(field(h, 33, 52), "03030033333PG       ");
    EXPECT_EQ(field(h, 53, 72), "00303 0000000333333 ");
    EXPECT_EQ(field(h, 103, 132), "ABN AMRO REAL S.A.            ");
    EXPECT_EQ(field(h, 158, 171), "000106" "040" "00000");

    // Batch versions: 030 for credits and boletos, 010 for bills and taxes.
    const std::vector<std::pair<std::size_t, std::string>> headers{
        {1, "20010301"}, {5, "20310302"}, {8, "22110103"}, {12, "22160104"},
        {15, "22170105"}, {18, "22180106"}, {21, "22220107"}, {24, "22250108"}};
    for (const auto& [index, start] : headers)
        EXPECT_EQ(field(lines[index], 10, 16) + field(lines[index], 7, 7), start) << index;

    // Boleto paid a day late: title value 97.50, charges 2.50, amount paid 100.00;
    // the bar code rebuilt from the due date's factor and the amount, with its check digit.
    const std::string& j = lines[6];
    const std::string barCode = field(j, 18, 61);
    EXPECT_EQ(barCode.substr(0, 5 - 1) + barCode.substr(5, 14), "2379" "1663" "0000010000");
    EXPECT_EQ(barCode[4] - '0', barCodeDigit(barCode));
    EXPECT_EQ(field(j, 92, 167), "17122026" "000000000009750" + std::string(15, '0') + "000000000000250" "18122026"
                                     "000000000010000");
    EXPECT_EQ(field(j, 203, 222), "00012345678         ");
    EXPECT_EQ(field(lines[7], 18, 41), "000003000000000000010000");

    // Credit: segment A pays the amount due; segment B the charges and deductions apart.
    EXPECT_EQ(field(lines[2], 18, 43), "018" "237" "02372" "8" "000000445566" "7 ");
    EXPECT_EQ(field(lines[2], 102, 134), "BRL000000000000000000000000106300");

    // FGTS bill: segment O, then W with its own sequence number.
    EXPECT_EQ(field(lines[9], 9, 14) + field(lines[10], 9, 16), "00001O00002W11");
    EXPECT_EQ(field(lines[9], 108, 122), "000000000081240");
    EXPECT_EQ(field(lines[10], 177, 227), "01" "0115  " "01" "11222333000181" "1234567890123456" "123456789" "01");

    // Taxes: common part, then the complement of each tax.
    EXPECT_EQ(field(lines[13], 88, 134), "18122026" "000000000098000" "0561  " "01" "11222333000181" "16");
    EXPECT_EQ(field(lines[13], 135, 212), "30112026" + std::string(17, '0') + "000000000098000" + std::string(30, '0') + "18122026");
    EXPECT_EQ(field(lines[16], 133, 170), "17" "112026" "000000000132000" + std::string(15, '0'));
    EXPECT_EQ(field(lines[19], 143, 164), "000000001000000" "0000450");
    EXPECT_EQ(field(lines[22], 135, 201), "18122026" "110042490114" + std::string(13, '0') + "112026" +
                                              std::string(13, '0') + "000000000075450");
    EXPECT_EQ(field(lines[25], 133, 163), "25" "2026" "123456789" "SP" "71072" "ABC1D23" "1" " ");

    EXPECT_EQ(field(lines[27], 1, 35), "35699999         000008000028000000");
    EXPECT_DOUBLE_EQ(password.TotalGerado(), password.TotalPagar());
}

TEST_F(RealFile, TheLogIsTheRunsOwn)
{
    // A row another batch's run left stays; this batch is written all the same.
    exec("INSERT INTO TORKA_FIN.LOG_REMESSA_PAGFOR (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) "
         "VALUES (1, 1001, 501, 'Título já está liquidado!')");
    EXPECT_TRUE(run(GeraPagamentoEletronicoReal, 6));
    EXPECT_EQ(files().size(), 1);
    EXPECT_EQ(value("SELECT COUNT(1) FROM TORKA_FIN.LOG_REMESSA_PAGFOR WHERE SEQUENCIAL_PAGAMENTO = 1"), QStringLiteral("1"));
}

TEST_F(RealFile, ModalitiesAndValuesTheLayoutCannotCarryAreRefused)
{
    struct Case {
        const char* name;
        const char* fix;
        const char* message;
    };
    const Case cases[] = {
        {"modalidade 19", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '19' WHERE ID_TITULO_PAGAR_MODALIDADE = 9403",
         "Modalidade de pagamento 19 não é aceita no arquivo do Banco Real!"},
        {"agência longa", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_AGENCIA_FORNECEDOR = '123456' WHERE ID_TITULO_PAGAR_MODALIDADE = 9106",
         "Segmento A, campo agencia_favorecido (posições 24-28)"},
        {"receita zero", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET VALOR_RECEITA_BRUTA_ACUMULADA = 0 WHERE ID_TITULO_PAGAR_MODALIDADE = 9405",
         "Pagamento 605: o DARF Simples não tem a receita bruta acumulada"},
        {"sem modalidade", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = ' ' WHERE ID_TITULO_PAGAR_MODALIDADE = 9404",
         "Modalidade/Lançamento de pagamento inválida ou não preenchida!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        exec(QString::fromUtf8(c.fix));
        EXPECT_FALSE(run(GeraPagamentoEletronicoReal, 6));
        EXPECT_TRUE(files().isEmpty());
        EXPECT_TRUE(logged().contains(QString::fromUtf8(c.message))) << logged().toStdString();
    }
}
