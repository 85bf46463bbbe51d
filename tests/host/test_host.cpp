// torka-host on a database of its own: it opens the database, hands its session
// to the library through DBSync and its status job reports the session.
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "SourceDir.h"

#include <QDir>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace torka;

namespace {

struct HostRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// A database made from the schema files, as the demo's.
QString NewDatabase(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("empresa.db");
    db::createDatabase(path, torka::test::sourcePath("db/schema"));
    return path;
}

HostRun RunHost(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(QString::fromUtf8(TORKA_HOST_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(Host, StatusReportsTheSession)
{
    QTemporaryDir dir;
    const QString path = NewDatabase(dir);
    {
        // A company given on the command line must be one of the database's.
        auto session = db::EngineSession::open(path);
        db::Database database("Fix_Base");
        database.SetHandle(session);
        database.Execute("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Filial')");
    }
    const HostRun run = RunHost({"--database", path, "--company", "2", "--language", "3", "status"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("Banco de dados: " + path)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8("Usuário: TORKA"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Empresa: 2")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Idioma: 3 (English)")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("[x] DBSync")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("[x] LibExit")) << run.out.toStdString();

    // The library consumed the handshake rows, and none of them held a password.
    auto session = db::EngineSession::open(path);
    db::Database database("Check_Base");
    database.SetHandle(session);
    db::Query query("Check_Base");
    query.SQL().SetText("SELECT COUNT(*) FROM TORKA.TORKA_SESSION");
    query.Open();
    EXPECT_EQ(query.Fields(0).AsInteger(), 0);
}

TEST(Host, RefusesAnUnknownJob)
{
    QTemporaryDir dir;
    const HostRun run = RunHost({"--database", NewDatabase(dir), "nao-existe"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("tarefa desconhecida")) << run.err.toStdString();
}

TEST(Host, AnswersHelpWithItsUsage)
{
    for (const char* option : {"--help", "-h", "help"}) {
        const HostRun run = RunHost({QString::fromLatin1(option)});
        EXPECT_EQ(run.exitCode, 0) << option << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith("uso: torka-host")) << option << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("retorno")) << option << run.out.toStdString();
    }
}

TEST(Host, HandshakeCarriesNoPassword)
{
    // The host's job that lists what it would write, without writing it.
    QTemporaryDir dir;
    const HostRun run = RunHost({"--database", NewDatabase(dir), "handshake"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("*BDE*USER NAME=TORKA")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("*BDE*LANGUAGE=1")) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("PASSWORD")) << run.out.toStdString();
}

TEST(Host, RefusesAMissingDatabase)
{
    QTemporaryDir dir;
    const HostRun run = RunHost({"--database", dir.filePath("nao-existe.db"), "status"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("não existe"))) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nao-existe.db")));
}

QString GoldenCobranca(const char* nome)
{
    return torka::test::sourcePath(QStringLiteral("tests/finance/collection_files/golden/") + QLatin1String(nome));
}

QByteArray Conteudo(const QString& caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

TEST(Host, CollectionRemittanceFromJsonTitles)
{
    QTemporaryDir dir;
    const QString database = NewDatabase(dir);
    const QString pasta = dir.filePath("remessas");
    QDir().mkpath(pasta);
    const QStringList args = {"--database", database, "cobranca", "remessa", "341", GoldenCobranca("titulos_341.json"),
                              pasta, "--data", "05/03/2024", "--numero", "7"};
    const HostRun run = RunHost(args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString arquivo = QDir(pasta).filePath("COB341_20240305_000007.REM");
    EXPECT_TRUE(run.out.contains("Arquivo remessa: " + arquivo)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8("Tipo ocorrência  : Registrar o título no banco"))) << run.out.toStdString();
    EXPECT_EQ(Conteudo(arquivo), Conteudo(GoldenCobranca("itau_341.rem")));
    // The same number again would replace the file: refused.
    const HostRun again = RunHost(args);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QString::fromUtf8("já existe"))) << again.err.toStdString();
}

TEST(Host, CollectionReturnListsTitlesAndReport)
{
    QTemporaryDir dir;
    const HostRun run = RunHost({"--database", NewDatabase(dir), "cobranca", "retorno", GoldenCobranca("caixa_104_240.ret")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8("Título 1: {"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\"NossoNumero\":\"14000000000000102\"")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QString::fromUtf8("Tipo ocorrência  : O título foi liquidado"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Layout do arquivo: CNAB240")) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("Aviso: Linha 5: registro que não é segmento T nem U"))) << run.err.toStdString();
}

TEST(Host, CollectionRefusalsExitNonZero)
{
    QTemporaryDir dir;
    const QString database = NewDatabase(dir);
    // A remittance given as a return.
    HostRun run = RunHost({"--database", database, "cobranca", "retorno", GoldenCobranca("itau_341.rem")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("não é um arquivo de retorno de cobrança com layout CNAB400")))
        << run.err.toStdString();
    // A title with a key the model does not have.
    QFile titulos(dir.filePath("t.json"));
    ASSERT_TRUE(titulos.open(QIODevice::WriteOnly));
    titulos.write(R"([{"NossoNumero": "1", "Sacado.Apelido": "x"}])");
    titulos.close();
    run = RunHost({"--database", database, "cobranca", "remessa", "104", titulos.fileName(), dir.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("Título 1: Campo desconhecido no título: Sacado.Apelido")))
        << run.err.toStdString();
    run = RunHost({"--database", database, "cobranca", "remessa", "104"});
    EXPECT_EQ(run.exitCode, 2);
}

} // namespace
