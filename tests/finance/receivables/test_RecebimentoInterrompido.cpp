// A receipt whose process is killed half-way (a screen closed by force, a power cut):
// the bank, cheque and conversion receipts each run in a process of their own on the
// on-disk database, stop inside their transaction with part of their rows written, and
// are killed there; a second process then finds the database as it was before.
#include "RecebimentoFixture.h"
#include "ProcessFiles.h"

#include "finance/receivables/receipts/ConversaoTitulos.h"
#include "finance/receivables/receipts/RecebimentoBanco.h"
#include "finance/receivables/receipts/RecebimentoCheque.h"

#include <QProcess>
#include <QThread>
#include <cstdio>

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

// Stops the child where a test wants it, until it is killed.
void para()
{
    std::fprintf(stderr, "RECEBIMENTO PARADO\n");
    std::fflush(stderr);
    for (;;)
        QThread::msleep(50);
}

// The receipt of the child process, by kind: three titles of two companies through the
// bank stopped at the second receipt row; two titles by one cheque stopped after their
// first receipt row; two titles converted into one note stopped after the first origin.
TEST(RecebimentoFilho, RecebeAteSerInterrompido)
{
    const QByteArray arquivo = qgetenv(kVariavelFilho);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho do teste de interrupção";
    const QByteArray tipo = qgetenv("TORKA_RECEBIMENTO_TIPO");
    db::Database database(QStringLiteral("Data_Base"));
    database.Params().Assign(QStringList{"PATH=" + QString::fromUtf8(arquivo), "SERVER NAME=" + QString::fromUtf8(arquivo),
                                         QStringLiteral("USER NAME=JOAO"), QStringLiteral("PASSWORD=Segredo1")});
    database.Open();
    const QDate base(2026, 3, 10);
    TipoBaixaLido lido;
    int passos = 0;
    if (tipo == "cheque") {
        ASSERT_TRUE(LeTipoBaixa(3, lido));
        PreparaLiquidacao(lido, {500, 501}, 1, base);
        RecebimentoCheque r(3, 1, base);
        ChequeRecebido c = r.NovoCheque();
        c.banco = Variant(341);
        c.numero = QStringLiteral("000101");
        r.Adiciona(c, base);
        r.Confirma(QStringLiteral("12345"), [](const char* passo) {
            if (QByteArray(passo) == "recebimento")
                para();
        });
    } else if (tipo == "conversao") {
        ASSERT_TRUE(LeTipoBaixa(4, lido));
        PreparaLiquidacao(lido, {500, 501}, 1, base);
        ConversaoTitulos c;
        NovoTitulo n = c.Novo();
        n.vencimento = QDate(2026, 4, 10);
        c.Adiciona(n);
        c.Confirma([](const char* passo) {
            if (QByteArray(passo) == "origem")
                para();
        });
    } else {
        ASSERT_TRUE(LeTipoBaixa(2, lido));
        PreparaLiquidacao(lido, {500, 501, 502}, 1, base);
        DadosRecebimentoBanco d;
        d.conta = QStringLiteral("12345");
        d.historico = QStringLiteral("10");
        d.especie = QStringLiteral("DEP");
        d.documento = QStringLiteral("DIVERSOS");
        d.data = QDate(2026, 3, 11);
        ConfirmaRecebimentoBanco(d, 2, 1, [&](const char* passo) {
            if (QByteArray(passo) == "recebimento" && ++passos == 2)
                para();
        });
    }
    FAIL() << "a execução deveria ter sido interrompida";
}

TEST_F(RecebimentoTest, AReceiptKilledHalfWayLeavesNothingHalfWritten)
{
    const QString retratoSql = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER) || ' ' || "
        "(SELECT SUM(NVL(VALOR_PAGO, 0)) FROM TORKA_FIN.TITULO_RECEBER) || ' ' || "
        "(SELECT COUNT(DATA_BAIXA) FROM TORKA_FIN.TITULO_RECEBER) || ' ' || "
        "(SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO) || ' ' || (SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_TITULO) || ' ' || "
        "(SELECT COUNT(*) FROM TORKA_FIN.CHEQUE_PRE) || ' ' || (SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_TITULO_CHEQUE) || ' ' || "
        "(SELECT COUNT(*) FROM TORKA_FIN.LINK_RECEBIMENTO_CHEQUE) || ' ' || (SELECT COUNT(*) FROM TORKA_FIN.CONVERSAO_TITULO_RECEBER) || ' ' || "
        "(SELECT COUNT(*) FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER) || ' ' || (SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_FATURA) "
        "FROM DUAL");
    const QString antes = probe(arquivo, retratoSql);
    // Six titles, none paid or settled, no receipt of any kind.
    ASSERT_EQ(antes, QStringLiteral("6 0 0 0 0 0 0 0 0 0 0"));
    for (const char* tipo : {"banco", "cheque", "conversao"}) {
        QProcess filho;
        test::startTestChild(filho, QStringLiteral("RecebimentoFilho.*"),
                             {{QString::fromLatin1(kVariavelFilho), arquivo},
                              {QStringLiteral("TORKA_RECEBIMENTO_TIPO"), QString::fromLatin1(tipo)}});
        QByteArray saida;
        ASSERT_TRUE(test::waitForMarker(filho, "RECEBIMENTO PARADO", saida))
            << tipo << ": o filho não parou no recebimento:\n" << saida.toStdString();
        filho.kill();  // SIGKILL: the transaction is neither committed nor rolled back by the child
        filho.waitForFinished();
        // A second process sees nothing of the receipt.
        EXPECT_EQ(probe(arquivo, retratoSql), antes) << tipo;
    }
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
