// The cheque receipts read back from their PDF (the spaced title "R E C I B O" reads as one word): a cheque paying two titles of one supplier
// gives one receipt with the sums of both payments, the amount in words and the titles; a
// cheque without titles gets a receipt of its own value and payee; with the bank switch on,
// a title without a paying bank is left out; the date line is the company's city in capitals.
#include "ChequesFixture.h"

#include "finance/treasury/ReciboCheque.h"
#include "platform/report/PdfTools.h"
#include "platform/ui/Application.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace torka::treasury::testing {
namespace {

class Recibos : public ChequesFixture {
protected:
    void SetUp() override
    {
        ui::Application::Instance();
        ChequesFixture::SetUp();
        Executa(QStringLiteral("UPDATE TORKA_FIN.PAGAMENTO_TITULO SET VALOR_BRUTO = VALOR + 5, ACRESCIMO1 = 0, ACRESCIMO2 = 0, "
                               "DESCONTO1 = 5, DESCONTO2 = 0"));
        Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET ORIGEM = 'M', CODIGO_BANCO = 1"));
        Executa(QStringLiteral("UPDATE TORKA_MAT.FORNECEDOR SET ENDERECO = 'Rodovia SP 300', NUMERO = 'km 450', "
                               "CIDADE = 'Lins', UF = 'SP', CGC = '12345678000190'"));
        // The configuration row is the administrator's: the owner makes it.
        db::EngineSession::open(arquivo)->execute(QStringLiteral("INSERT INTO TORKA.CONFIG_TORKA (OBRIGATORIO_BANCO_PAGAR) VALUES (0)"));
    }
    QStringList Texto(const QList<double>& movimentos)
    {
        const QString pdf = pasta.filePath(QStringLiteral("recibos.pdf"));
        QFile::remove(pdf);
        ImprimeReciboCheques(movimentos, 100, nullptr, pdf);
        const QString capturas = qEnvironmentVariable("TORKA_CAPTURA_TELAS");
        if (!capturas.isEmpty()) {
            QFile::remove(QDir(capturas).filePath(QStringLiteral("recibos_cheque.pdf")));
            QFile::copy(pdf, QDir(capturas).filePath(QStringLiteral("recibos_cheque.pdf")));
        }
        QStringList linhas;
        const QString texto =
            torka::testing::PdfText(pdf).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
        for (const QString& l : texto.split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty())
                linhas << l.trimmed();
        return linhas;
    }
};

TEST(ReciboCheque, TheDateLineHasTheCityAndMonthInCapitals)
{
    EXPECT_EQ(LinhaDataRecibo(QStringLiteral("Promissão"), DateTime::fromDate(2024, 3, 5)),
              QStringLiteral("PROMISSÃO, 05 de MARÇO de 2024"));
    EXPECT_EQ(LinhaDataRecibo(QStringLiteral("Lins"), DateTime::fromDate(2023, 12, 31)), QStringLiteral("LINS, 31 de DEZEMBRO de 2023"));
}

TEST_F(Recibos, OneReceiptPerChequeWithTheSumsOfItsTitles)
{
    Executa(QStringLiteral("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = '10' WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = '11' WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 5"));
    const QStringList t = Texto({1, 5});
    const QString tudo = t.join(QLatin1Char('\n'));
    EXPECT_EQ(t.count(QStringLiteral("RECIBO")), 2) << tudo.toStdString();
    for (const char* esperado :
         {"NUMERO DO CHEQUE: 10 Banco: 1 - Banco do Brasil", "VALOR............... R$ 110,00", "DESCONTOS........... R$ 10,00",
          "LÍQUIDO............. R$ 100,00", "Recebemos de FRIGORÍFICO MATRIZ", "A Importância de : CEM REAIS",
          "Referente a: DUP-1001, NF-88812", "PROMISSÃO, 05 de MARÇO de 2024", "Agropecuária Boa Vista Ltda",
          "Rodovia SP 300 km 450 - Lins - SP", "CNPJ/CPF 12345678000190",
          // The cheque without titles: its own value and payee.
          "NUMERO DO CHEQUE: 11 Banco: 1 - Banco do Brasil", "VALOR............... R$ 10,00", "A Importância de : DEZ REAIS",
          "Estância Santa Rita", "PROMISSÃO, 07 de MARÇO de 2024"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << tudo.toStdString();
    EXPECT_LT(tudo.indexOf(QStringLiteral("CHEQUE: 10")), tudo.indexOf(QStringLiteral("CHEQUE: 11"))) << "em ordem de número";
}

TEST_F(Recibos, WithTheBankSwitchATitleWithoutAPayingBankIsLeftOut)
{
    db::EngineSession::open(arquivo)->execute(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET OBRIGATORIO_BANCO_PAGAR = 1"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET CODIGO_BANCO = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 502"));
    const QStringList t = Texto({1});
    EXPECT_TRUE(t.contains(QStringLiteral("VALOR............... R$ 65,00"))) << t.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("LÍQUIDO............. R$ 60,00")));
    db::EngineSession::open(arquivo)->execute(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET OBRIGATORIO_BANCO_PAGAR = 0"));
    EXPECT_TRUE(Texto({1}).contains(QStringLiteral("LÍQUIDO............. R$ 100,00")));
}

// A receipt title of kind "REC" is not listed unless the title came from the invoices ("F").
TEST_F(Recibos, ReceiptTitlesCountOnlyWhenTheyComeFromInvoices)
{
    Executa(QStringLiteral("UPDATE TORKA_FIN.ESPECIE_TITULO SET CODIGO_ESPECIE = 'REC' WHERE SEQUENCIAL_ESPECIE_TITULO = 2"));
    EXPECT_TRUE(Texto({1}).contains(QStringLiteral("LÍQUIDO............. R$ 60,00")));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET ORIGEM = 'F' WHERE SEQUENCIAL_TITULO_PAGAR = 502"));
    EXPECT_TRUE(Texto({1}).contains(QStringLiteral("LÍQUIDO............. R$ 100,00")));
}

// The database's list of the titles a movement paid: the bank's number unless it is empty,
// "." or "-".
TEST_F(Recibos, TheTitlesPaidAreNamedByTheBanksNumberWhenThereIsOne)
{
    EXPECT_EQ(TextoVersoMovimento(1), QStringLiteral("DUP-1001, NF-88812"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET NUMERO_TITULO_BANCO = '.' WHERE SEQUENCIAL_TITULO_PAGAR = 502"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET NUMERO_TITULO_BANCO = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 501"));
    EXPECT_EQ(TextoVersoMovimento(1), QStringLiteral("DUP-1001, NF-1002"));
    EXPECT_EQ(TextoVersoMovimento(5), QString()) << "sem títulos";
}

} // namespace
} // namespace torka::treasury::testing
