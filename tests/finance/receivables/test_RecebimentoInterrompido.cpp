// A bank receipt whose process is killed half-way (a screen closed by force, a power
// cut): the receipt runs in a process of its own on the on-disk database, stops
// inside its transaction after the movement and the first receipt row, and is killed
// there; a second process then finds the database as it was before the receipt.
#include "RecebimentoFixture.h"

#include "finance/receivables/receipts/RecebimentoBanco.h"

#include <QProcess>
#include <QThread>
#include <cstdio>
#include <filesystem>

namespace torka::receivables::testing {
namespace {

using namespace receipts;

const char* const kVariavelFilho = "TORKA_RECEBIMENTO_FILHO";

QString probe(const QString& arquivo, const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral(TORKA_DB_PROBE), {arquivo, sql});
    if (!p.waitForFinished(60000))
        return QStringLiteral("<timeout>");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError()).trimmed();
}

// The receipt of the child process: three titles of two companies through the bank,
// stopped at the second receipt row until it is killed.
TEST(RecebimentoFilho, RecebeAteSerInterrompido)
{
    const QByteArray arquivo = qgetenv(kVariavelFilho);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho do teste de interrupção";
    db::Database database(QStringLiteral("Data_Base"));
    database.Params().Assign(QStringList{"PATH=" + QString::fromUtf8(arquivo), "SERVER NAME=" + QString::fromUtf8(arquivo),
                                         QStringLiteral("USER NAME=JOAO"), QStringLiteral("PASSWORD=Segredo1")});
    database.Open();
    TipoBaixaLido tipo;
    ASSERT_TRUE(LeTipoBaixa(2, tipo));
    PreparaLiquidacao(tipo, {500, 501, 502}, 1, QDate(2026, 3, 10));
    DadosRecebimentoBanco d;
    d.conta = QStringLiteral("12345");
    d.historico = QStringLiteral("10");
    d.especie = QStringLiteral("DEP");
    d.documento = QStringLiteral("DIVERSOS");
    d.data = QDate(2026, 3, 11);
    int recebidos = 0;
    ConfirmaRecebimentoBanco(d, 2, 1, [&](const char* passo) {
        if (QByteArray(passo) == "recebimento" && ++recebidos == 2) {
            std::fprintf(stderr, "RECEBIMENTO PARADO\n");
            std::fflush(stderr);
            for (;;)
                QThread::msleep(50);
        }
    });
    FAIL() << "a execução deveria ter sido interrompida";
}

TEST_F(RecebimentoTest, AReceiptKilledHalfWayLeavesNothingHalfWritten)
{
    const QString antes = probe(arquivo, QStringLiteral("SELECT COUNT(*) || ' ' || SUM(NVL(VALOR_PAGO, 0)) || ' ' || "
                                                        "COUNT(DATA_BAIXA) FROM TORKA_FIN.TITULO_RECEBER"));
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kVariavelFilho), arquivo);
    env.insert(QStringLiteral("GTEST_FILTER"), QStringLiteral("RecebimentoFilho.*"));
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    filho.setProcessEnvironment(env);
    filho.setReadChannel(QProcess::StandardError);
    filho.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()), {});
    QByteArray saida;
    while (!saida.contains("RECEBIMENTO PARADO")) {
        if (!filho.waitForReadyRead(60000)) {
            filho.kill();
            filho.waitForFinished();
            FAIL() << "o filho não parou no recebimento:\n"
                   << (saida + filho.readAllStandardError() + filho.readAllStandardOutput()).toStdString();
        }
        saida += filho.readAllStandardError();
    }
    filho.kill();  // SIGKILL: the transaction is neither committed nor rolled back by the child
    filho.waitForFinished();

    // A second process sees nothing of the receipt, and may write at once.
    EXPECT_EQ(probe(arquivo, QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO")), QStringLiteral("0"));
    EXPECT_EQ(probe(arquivo, QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_TITULO")), QStringLiteral("0"));
    EXPECT_EQ(probe(arquivo, QStringLiteral("SELECT COUNT(*) || ' ' || SUM(NVL(VALOR_PAGO, 0)) || ' ' || "
                                            "COUNT(DATA_BAIXA) FROM TORKA_FIN.TITULO_RECEBER")),
              antes);
    // This process, reconnected, receives the same titles in full.
    Conecta(QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
    PreparaLiquidacao(tipo(2), {500, 501, 502}, 1, base());
    DadosRecebimentoBanco d;
    d.conta = QStringLiteral("12345");
    d.historico = QStringLiteral("10");
    d.especie = QStringLiteral("DEP");
    d.data = QDate(2026, 3, 11);
    EXPECT_EQ(ConfirmaRecebimentoBanco(d, 2, 1).size(), 2u);
    EXPECT_EQ(probe(arquivo, QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_TITULO")), QStringLiteral("3"));
}

} // namespace
} // namespace torka::receivables::testing
