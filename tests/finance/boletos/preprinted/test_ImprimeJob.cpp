// torka-host's imprime job on an on-disk copy of the demo database, as a user runs it:
// the page buffer or the raw duplicata written to the file, the titles marked, read back
// by a second connection after the host process ended; the print and the boleto run
// numbering titles of one account.
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "SourceDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace torka;

namespace {

class ImprimeJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = dir.filePath(QStringLiteral("torka.db"));
        test::demoSeedModel().copyTo(banco);
    }
    int host(const QStringList& job, QString* erro = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("TORKA_TEST_PAUSE_AT"));
        // The boleto run's private folder.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
        QDir().mkpath(dir.filePath(QStringLiteral("run")));
        QFile::setPermissions(dir.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(TORKA_HOST_PATH), QStringList{QStringLiteral("--database"), banco} + job);
        EXPECT_TRUE(p.waitForFinished(180000));
        const QString e = QString::fromUtf8(p.readAllStandardError()) + QString::fromUtf8(p.readAllStandardOutput());
        if (erro)
            *erro = e;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString valor(const QString& sql)
    {
        auto session = db::EngineSession::open(banco);
        db::Database database(QStringLiteral("Check_Base"));
        database.SetHandle(session);
        db::Query q(QStringLiteral("Check_Base"));
        q.SQL().SetText(sql);
        q.Open();
        const QString v = q.Eof() ? QString() : q.Fields(0).AsString();
        q.Close();
        database.SetHandle(nullptr);
        return v;
    }
    QByteArray conteudo(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    QString banco;
};

TEST_F(ImprimeJob, BoletoFormPagesAreWrittenAndTheTitlesNumbered)
{
    const QString arquivo = dir.filePath(QStringLiteral("bb.txt"));
    QString erro;
    ASSERT_EQ(host({QStringLiteral("imprime"), QStringLiteral("ex_imprime_boletos_nota_saida_banco_do_brasil"),
                    QStringLiteral("6101"), arquivo}, &erro), 0) << erro.toStdString();
    const QList<QByteArray> paginas = conteudo(arquivo).split('\f');
    ASSERT_EQ(paginas.size(), 2);   // the two installments of invoice 46001
    const QList<QByteArray> linhas = paginas[0].split('\n');
    EXPECT_EQ(linhas.value(5).mid(72, 8), "  600,00");
    EXPECT_EQ(linhas.value(4).mid(1, 10), "16/12/2026");
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7102")), u"I");
    const QString primeiro = valor(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7101"));
    const QString segundo = valor(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7102"));
    EXPECT_EQ(segundo.toLongLong(), primeiro.toLongLong() + 1);
}

// Two prints for invoices of one bank, the second while the first may still run: each title
// gets a bank number of its own, and the bank's counter stands at the last one given.
TEST_F(ImprimeJob, TwoPrintsOfOneBankNeverGiveTwoTitlesOneNumber)
{
    QProcess primeiro, segundo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    int n = 0;
    for (auto [p, nota] : {std::pair{&primeiro, "6101"}, std::pair{&segundo, "6103"}}) {
        p->setProcessEnvironment(env);
        p->start(QString::fromUtf8(TORKA_HOST_PATH),
                 {QStringLiteral("--database"), banco, QStringLiteral("imprime"),
                  QStringLiteral("ex_imprime_boletos_nota_saida_banco_do_brasil"), QString::fromLatin1(nota),
                  dir.filePath(QStringLiteral("p%1.txt").arg(++n))});
    }
    for (QProcess* p : {&primeiro, &segundo}) {
        ASSERT_TRUE(p->waitForFinished(180000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    // Invoices 46001 (two installments) and 46003 (one), all of bank 237.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(DISTINCT NUMERO_TITULO_BANCO) FROM TORKA_FIN.TITULO_RECEBER "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER IN (7101, 7102, 7105)")),
              u"3");
    // Bank 237 numbers per account: the titles' account (the bank's default one) counts them.
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO_BOLETO FROM TORKA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 3")), u"3");
}

// The boleto run and the pre-printed print draw from one source, in either order: on bank
// 237 (numbered per account) the four titles get four numbers, and the account's counter
// stands at the last.
TEST_F(ImprimeJob, ThePrintAndTheBoletoRunNeverGiveTwoTitlesOneNumber)
{
    for (bool boletosPrimeiro : {true, false}) {
        SCOPED_TRACE(boletosPrimeiro ? "boletos, depois imprime" : "imprime, depois boletos");
        const QString ordem = boletosPrimeiro ? QStringLiteral("bi") : QStringLiteral("ib");
        const QStringList boletos{QStringLiteral("boletos"), QStringLiteral("1003,1004"), dir.filePath(ordem)};
        const QStringList imprime{QStringLiteral("imprime"), QStringLiteral("ex_imprime_boletos_nota_saida_banco_do_brasil"),
                                  QStringLiteral("6101"), dir.filePath(ordem + QStringLiteral(".txt"))};
        QFile::remove(banco);
        SetUp();
        for (const QStringList& job : boletosPrimeiro ? QList<QStringList>{boletos, imprime} : QList<QStringList>{imprime, boletos}) {
            QString erro;
            ASSERT_EQ(host(job, &erro), 0) << job.front().toStdString() << ": " << erro.toStdString();
        }
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(DISTINCT NUMERO_TITULO_BANCO) || '/' || COUNT(*) FROM TORKA_FIN.TITULO_RECEBER "
                                       "WHERE SEQUENCIAL_TITULO_RECEBER IN (1003, 1004, 7101, 7102)")),
                  u"4/4");
        EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO_BOLETO FROM TORKA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 3")), u"4");
    }
}

// The form numbers a print's titles one after the other: titles whose numbers come from two
// accounts are refused, and nothing is numbered or marked.
TEST_F(ImprimeJob, TitlesOfTwoAccountsAreRefusedAndNothingIsNumbered)
{
    {
        auto session = db::EngineSession::open(banco);
        session->execute(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 11 "
                                        "WHERE SEQUENCIAL_TITULO_RECEBER = 7102"));
    }
    QString erro;
    EXPECT_EQ(host({QStringLiteral("imprime"), QStringLiteral("ex_imprime_boletos_nota_saida_banco_do_brasil"),
                    QStringLiteral("6101"), dir.filePath(QStringLiteral("bb.txt"))}, &erro), 1);
    EXPECT_TRUE(erro.contains(QStringLiteral("Os títulos destas notas tiram o nosso número de contas diferentes "
                                             "(o título 7102 recebeu o número 1, e não 2)"))) << erro.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN "
                                   "(7101, 7102) AND (NUMERO_TITULO_BANCO IS NOT NULL OR SITUACAO = 'I')")),
              u"0");
    EXPECT_EQ(valor(QStringLiteral("SELECT NVL(MAX(NUMERO_BOLETO), 0) FROM TORKA_FIN.CONTA_CORRENTE "
                                   "WHERE SEQUENCIAL_CONTA_CORRENTE IN (3, 11)")),
              u"0");
}

TEST_F(ImprimeJob, TheRawDuplicataIsWrittenAndTheDuplicatasMarked)
{
    const QString arquivo = dir.filePath(QStringLiteral("Dup.txt"));
    QString erro;
    ASSERT_EQ(host({QStringLiteral("imprime"), QStringLiteral("ex_impressao_duplicata_grandvelle"), QStringLiteral("6101"),
                    arquivo}, &erro), 0) << erro.toStdString();
    const QByteArray bruto = conteudo(arquivo);
    EXPECT_TRUE(bruto.startsWith(QByteArray("\x1b\x0f\r\n", 4)));
    EXPECT_TRUE(bruto.endsWith(QByteArray("\x1b\x12\r\n", 4)));
    EXPECT_TRUE(bruto.contains("SEISCENTOS REAIS"));
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO_DUPLICATA FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7101")), u"I");
}

// The Ostrevina duplicata is one print job per title: every job of the run reaches the file,
// and each title marked printed has its duplicata there.
TEST_F(ImprimeJob, EveryOstrevinaDuplicataOfTheRunIsWritten)
{
    const QString arquivo = dir.filePath(QStringLiteral("ostrevina.txt"));
    QString erro;
    ASSERT_EQ(host({QStringLiteral("imprime"), QStringLiteral("ex_impressao_duplicata_ostrevina"), QStringLiteral("6101"),
                    arquivo}, &erro), 0) << erro.toStdString();
    const QByteArray texto = conteudo(arquivo);
    EXPECT_TRUE(texto.contains("600,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("634,50")) << texto.toStdString();
    EXPECT_LT(texto.indexOf("600,00"), texto.indexOf("634,50"));
    for (const char* titulo : {"7101", "7102"})
        EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO_DUPLICATA FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                            .arg(QLatin1String(titulo))),
                  u"I") << titulo;
}

TEST_F(ImprimeJob, AWrongCommandLineIsRefused)
{
    for (const QStringList& args : {QStringList{QStringLiteral("imprime"), QStringLiteral("ex_gera_boleto_pdf"), QStringLiteral("1"), dir.filePath(QStringLiteral("x"))},
                                    QStringList{QStringLiteral("imprime"), QStringLiteral("ex_impressao_boleto_lerimbo"), QStringLiteral("1;2"), dir.filePath(QStringLiteral("x"))}})
        EXPECT_EQ(host(args), 2) << args.join(u' ').toStdString();
}

} // namespace
