// The Safra payment file of the demo's batch 8 (a TED, a cheque, a boleto paid
// late and a DOC to the company's own account) against its golden file and the
// positions its three detail variants and its trailer fix; the variant chosen
// by the whole modality code; an existing file never overwritten.
#include "GoldenFields.h"

#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentLayouts.h"

using namespace torka;
using namespace torka::payments;
using namespace torka::payments::testing;

namespace {

using SafraFile = PaymentLayoutsTest;

Classifier safraClassifier() { return [](std::string_view line) { return safra::recordOf(line); }; }

} // namespace

TEST_F(SafraFile, CreditChequeBoletoAndTransfer)
{
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoSafra, 8);
    ASSERT_EQ(lines.size(), 6u);
    for (const std::string& l : lines)
        EXPECT_EQ(l.size(), 400u);
    expectSameFields(lines, QStringLiteral("safra_ted_cheque_boleto_doc.REM"), safraClassifier());

    EXPECT_EQ(field(lines[0], 1, 46), "01REMESSA11PAGTOS FORNECED00012345S  0000505  ");
    EXPECT_EQ(field(lines[0], 77, 100), "422SAFRA          161226");
    EXPECT_EQ(field(lines[0], 388, 400), "S000108000001");

    // TED: the account-credit variant, person code at 107, the payment value at 127-139.
    const std::string& ted = lines[1];
    EXPECT_EQ(field(ted, 1, 37), "1021122233300018100012345   0000505  ");
    EXPECT_EQ(field(ted, 38, 62), "D000000000000000000000208");
    EXPECT_EQ(field(ted, 107, 142), "2C0300000011081812260000000108400TED");
    EXPECT_EQ(field(ted, 143, 165), "237" "0002372" "000" "0000445566");
    EXPECT_EQ(field(ted, 209, 216), "60746948");
    EXPECT_EQ(field(ted, 361, 400), "181226" "0000000108400" "R$  " + std::string(8, ' ') + "8  000002");

    // Cheque: zeros and blanks only; "12-34/5" loses its first "-" and "/".
    const std::string& chq = lines[2];
    EXPECT_EQ(field(chq, 80, 89), "12345     ");
    EXPECT_EQ(field(chq, 107, 107), " ");
    EXPECT_EQ(field(chq, 143, 165), std::string(23, '0'));

    // Boleto paid two days late: nominal 600.00 at 127-139, no deductions,
    // charges 5.00, payment 605.00.
    const std::string& cob = lines[3];
    EXPECT_EQ(field(cob, 127, 142), "0000000060000COB");
    EXPECT_EQ(field(cob, 193, 208), "0000000000012345");
    EXPECT_EQ(field(cob, 248, 263), "237" "0000000000000");
    EXPECT_EQ(field(cob, 304, 379), "23793166400000600002372090000123456789012345" "0000000000500" "181226" "0000000060500");

    // Transfer: begins with "T", no title number.
    EXPECT_EQ(field(lines[4], 38, 38) + field(lines[4], 111, 120), "T0000000000");

    // Trailer: the total twice, the deductions total ending at 263 and the
    // charges total at 360 (where the details carry them), the line number.
    const std::string& t = lines[5];
    EXPECT_EQ(field(t, 125, 139), "000000000316400");
    EXPECT_EQ(field(t, 249, 263), std::string(15, '0'));
    EXPECT_EQ(field(t, 346, 360), "000000000000500");
    EXPECT_EQ(field(t, 365, 379), "000000000316400");
    EXPECT_EQ(field(t, 395, 400), "000006");
    EXPECT_DOUBLE_EQ(password.TotalGerado(), password.TotalPagar());
}

TEST_F(SafraFile, TheVariantIsChosenByTheWholeModalityCode)
{
    // "C" occurs within "CC, DOC, TED" but is no credit code: it pays a bar code.
    exec("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = 'C' WHERE ID_TITULO_PAGAR_MODALIDADE = 9108");
    const std::vector<std::string> lines = write(GeraPagamentoEletronicoSafra, 8);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(safra::recordOf(lines[1]), &safra::DetalheCodigoBarras);
    EXPECT_EQ(field(lines[1], 107, 107), " ");
}

TEST_F(SafraFile, AnExistingFileIsNeverOverwritten)
{
    const QString taken = QDir(folder).filePath(QStringLiteral("PG161200.REM"));
    {
        QFile f(taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    // The same name chosen again is refused again; then the user gives up.
    password.answers = {taken, std::nullopt};
    EXPECT_FALSE(run(GeraPagamentoEletronicoSafra, 8));
    EXPECT_EQ(password.proposals.size(), 2u);
    QFile f(taken);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("anterior"));
    EXPECT_EQ(files().size(), 1);
}

TEST_F(SafraFile, TransfersAreValidatedLikeTitles)
{
    exec("UPDATE TORKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA SET MODALIDADE_PAGAMENTO = NULL WHERE ID_ITEM_PAGAMENTO_TRANSF = 303");
    EXPECT_FALSE(run(GeraPagamentoEletronicoSafra, 8));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(value("SELECT OBSERVACAO FROM TORKA_FIN.LOG_REMESSA_PAGFOR WHERE SEQUENCIAL_PAGAMENTO = 8"),
              QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
}
