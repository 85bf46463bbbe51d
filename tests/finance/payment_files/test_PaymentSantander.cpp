// The Santander payment file of the demo's batch 7 (a credit, a boleto with
// its payer and drawer, an identified OCT, a utility bill, and the taxes DARF
// paid late, GPS, DARF Simples, GARE and vehicle licensing) against its golden
// file, the fields the FEBRABAN CNAB 240 structure fixes, and the modalities
// and values the layout cannot carry, refused at validation.
#include "GoldenFields.h"

#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"

using namespace torka;
using namespace torka::payments;
using namespace torka::payments::testing;

namespace {

class SantanderFile : public PaymentLayoutsTest {
protected:
    QString logged()
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("SELECT OBSERVACAO FROM TORKA_FIN.LOG_REMESSA_PAGFOR WHERE SEQUENCIAL_PAGAMENTO = 7"));
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << q.Fields(0).AsString();
        return rows.join(u'\n');
    }
};

} // namespace

TEST_F(SantanderFile, CreditBoletoOctBillAndTaxes)
{
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoSantander, 7);
    ASSERT_EQ(lines.size(), 36u);
    for (const std::string& l : lines)
        EXPECT_EQ(l.size(), 240u);
    expectSameFields(lines, QStringLiteral("santander_credito_boleto_oct_tributos.TXT"),
                     byBatchModality(santander::recordOf));
    EXPECT_TRUE(files().front().endsWith(QStringLiteral(".TXT")));

    // File header: the agreement is the bank, the agency and the company's
    // identification zero-filled to 12; then agency, account and digit.
    const std::string& h = lines[0];
    EXPECT_EQ(field(h, 1, 18), "03300000         2");
    EXPECT_EQ(field(h, 19, 32), "11222333000181");
    EXPECT_EQ(field(h, 33, 52), "0" "033" "0404" "000000012345");
    EXPECT_EQ(field(h, 53, 72), "00404" "0" "000000044444" "4" " ");
    EXPECT_EQ(field(h, 103, 171), "Banco Santander" + std::string(15, ' ') + std::string(10, ' ') + "1" "16122026" "102030"
                                      "000107" "060" "00000");

    // Batch headers: service, modality and version by the modality.
    const std::vector<std::pair<std::size_t, std::string>> headers{
        {1, "2001031"}, {5, "2031030"}, {9, "2035030"}, {12, "2211010"}, {15, "2216010"},
        {19, "2217010"}, {23, "2218010"}, {27, "2222010"}, {31, "2226010"}};
    for (const auto& [index, start] : headers) {
        EXPECT_EQ(field(lines[index], 8, 8), "1") << index;
        EXPECT_EQ(field(lines[index], 10, 16), start) << index;
    }

    // Credit: segment A pays the amount due twice (payment and real value); B follows.
    EXPECT_EQ(field(lines[2], 9, 14) + field(lines[3], 9, 14), "00001A00002B");
    EXPECT_EQ(field(lines[2], 18, 43), "018" "237" "02372" " " "000000445566" "7 ");
    EXPECT_EQ(field(lines[2], 94, 134), "18122026" "BRL" + std::string(15, '0') + "000000000107350");
    EXPECT_EQ(field(lines[2], 163, 177), "000000000107350");
    EXPECT_EQ(field(lines[3], 226, 230), "01830");
    EXPECT_EQ(field(lines[4], 18, 41), "000004000000000000107350");

    // Boleto: J then J-52 with the next sequence number and the account's bank as N 3.
    EXPECT_EQ(field(lines[6], 18, 61), "23793166400000600002372090000123456789012345");
    EXPECT_EQ(field(lines[7], 1, 20), "0330002300002J 00522");
    EXPECT_EQ(field(lines[7], 21, 35), "011222333000181");
    EXPECT_EQ(field(lines[7], 132, 147), "1" "000012345678909");

    // OCT: segment I, 240 positions, the agreement's last nine digits.
    EXPECT_EQ(field(lines[10], 14, 14), "I");
    EXPECT_EQ(field(lines[10], 113, 135), "000000000035000" "18122026");
    EXPECT_EQ(field(lines[10], 176, 184), "000012345");

    // Bill: segment O with its own amount at 108-122.
    EXPECT_EQ(field(lines[13], 108, 122), "000000000021500");

    // DARF paid late: the amount due in the common part, the charges as
    // interest, and segment B with the due date, the nominal value and the fine.
    EXPECT_EQ(field(lines[16], 96, 134), "000000000099080" "0561  " "01" "11222333000181" "16");
    EXPECT_EQ(field(lines[16], 190, 212), "000000000001080" "16122026");
    EXPECT_EQ(field(lines[17], 128, 150), "16122026" "000000000098000");
    EXPECT_EQ(field(lines[17], 196, 214), "000000000000980" "1020");

    // DARF Simples: revenue 10000.00 and 450.00 of it, 4.5 % as 0000450.
    EXPECT_EQ(field(lines[24], 143, 164), "000000001000000" "0000450");
    // Licensing: "5" and "1" at 162-163, the new RENAVAM after them.
    EXPECT_EQ(field(lines[32], 133, 175), "26" "2026" "123456789" "SP" "71072" "ABC1D23" "5" "1" "000123456789");

    // File trailer: batches and records.
    EXPECT_EQ(field(lines[35], 1, 29), "03399999         000009000036");
    EXPECT_DOUBLE_EQ(password.TotalGerado(), password.TotalPagar());
}

TEST_F(SantanderFile, ModalitiesAndValuesTheLayoutCannotCarryAreRefused)
{
    struct Case {
        const char* name;
        const char* fix;
        const char* message;
    };
    const Case cases[] = {
        {"IPVA 25", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '25' WHERE ID_TITULO_PAGAR_MODALIDADE = 9508",
         "Modalidade de pagamento 25 não é aceita no arquivo do Banco Santander!"},
        {"DPVAT 27", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '27' WHERE ID_TITULO_PAGAR_MODALIDADE = 9508",
         "Modalidade de pagamento 27 não é aceita no arquivo do Banco Santander!"},
        {"13 sem linha digitável", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '13' WHERE ID_TITULO_PAGAR_MODALIDADE = 9503",
         "\"Pagamento\" obriga que seja informado a linha digitável do boleto!\n"
         "Modalidade de pagamento 13 não é aceita no arquivo do Banco Santander!"},
        {"19 com linha digitável", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '19', LINHA_DIGITAVEL_BOLETO = '8364' WHERE ID_TITULO_PAGAR_MODALIDADE = 9503",
         "Modalidade de pagamento 19 não é aceita no arquivo do Banco Santander!"},
        {"28", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '28', LINHA_DIGITAVEL_BOLETO = '8364' WHERE ID_TITULO_PAGAR_MODALIDADE = 9503",
         "Modalidade de pagamento 28 não é aceita no arquivo do Banco Santander!"},
        {"sem modalidade", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = ' ' WHERE ID_TITULO_PAGAR_MODALIDADE = 9502",
         "Modalidade/Lançamento de pagamento inválida ou não preenchida!\nModalidade de pagamento inválida ou não preenchida!"},
        {"sem tipo de serviço", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET FINALIDADE_DOC = NULL WHERE ID_TITULO_PAGAR_MODALIDADE = 9502",
         "\"Tipo de Serviço\" inválido ou não preenchido!"},
        {"câmara com letra", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_COMPENSACAO = '01X' WHERE ID_TITULO_PAGAR_MODALIDADE = 9107",
         "Segmento A, campo codigo_camara (posições 18-20)"},
        {"nosso número com letras", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET NOSSO_NUMERO = 'NN-12' WHERE ID_TITULO_PAGAR_MODALIDADE = 9107",
         "Segmento A, campo nosso_numero (posições 135-154)"},
        {"receita zero", "UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET VALOR_RECEITA_BRUTA_ACUMULADA = 0 WHERE ID_TITULO_PAGAR_MODALIDADE = 9506",
         "Pagamento 706: o DARF Simples não tem a receita bruta acumulada"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        exec(QString::fromUtf8(c.fix));
        EXPECT_FALSE(run(GeraPagamentoEletronicoSantander, 7));
        EXPECT_TRUE(files().isEmpty());
        EXPECT_TRUE(logged().contains(QString::fromUtf8(c.message))) << logged().toStdString();
    }
}
