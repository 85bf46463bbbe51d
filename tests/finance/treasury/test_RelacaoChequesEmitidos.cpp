// The list of issued cheques read back from its PDF: a cheque paying two titles of one
// supplier gives two lines under that supplier with their sum; a cheque without titles is
// listed with its payee as the group name and 0 as account; the report's total sums both.
#include "ChequesFixture.h"

#include "finance/treasury/RelacaoChequesEmitidos.h"
#include "platform/report/PdfTools.h"
#include "platform/ui/Application.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace torka::treasury::testing {
namespace {

QString semEspacosRepetidos(QString texto)
{
    return texto.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

TEST_F(ChequesFixture, TheListOfIssuedChequesGroupsTheTitlesBySupplier)
{
    ui::Application::Instance();
    Executa(QStringLiteral("UPDATE TORKA_MAT.FORNECEDOR SET CODIGO_CONTA_CONTABIL = 2110 WHERE CODIGO_FORNECEDOR = 10"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = '10' WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = '11' WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 5"));
    const QString pdf = pasta.filePath(QStringLiteral("relacao.pdf"));
    ImprimeRelacaoChequesEmitidos({1, 5}, QStringLiteral("Banco do Brasil"), pdf);
    ASSERT_EQ(torka::testing::PdfPageCount(pdf), 1);
    const QString capturas = qEnvironmentVariable("TORKA_CAPTURA_TELAS");
    if (!capturas.isEmpty()) {
        QFile::remove(QDir(capturas).filePath(QStringLiteral("relacao_cheques.pdf")));
        QFile::copy(pdf, QDir(capturas).filePath(QStringLiteral("relacao_cheques.pdf")));
    }
    const QStringList linhas = semEspacosRepetidos(torka::testing::PdfText(pdf)).split(QLatin1Char('\n'));
    QStringList texto;
    for (const QString& l : linhas)
        if (!l.trimmed().isEmpty())
            texto << l.trimmed();
    const QStringList esperado{
        // The base's header: the bank on the left, the title on the right, one line.
        QStringLiteral("Banco: Banco do Brasil Relação Cheques Emitidos"),
        QStringLiteral("Cta. Contabil No. Título No. Tit. Banco Data Cheque Favorecido Valor"),
        QStringLiteral("Fornecedor Agropecuária Boa Vista Ltda"),
        QStringLiteral("2110 1001 - 05/03/2024 10 Agropecuária Boa Vista Ltda 60,00"),
        QStringLiteral("2110 1002 88812 05/03/2024 10 Agropecuária Boa Vista Ltda 40,00"),
        QStringLiteral("100,00"),
        QStringLiteral("Fornecedor Estância Santa Rita"),
        QStringLiteral("0 07/03/2024 11 Estância Santa Rita 10,00"),
        QStringLiteral("10,00"),
        QStringLiteral("Total 110,00"),
    };
    EXPECT_EQ(texto, esperado);
}

} // namespace
} // namespace torka::treasury::testing
