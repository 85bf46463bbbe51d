// The host's own session pieces that run before the library is loaded.
#include "host/HostSession.h"
#include "ProcessFiles.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "SourceDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace torka::host;

TEST(HostPassword, IsTakenOutOfTheEnvironmentSoChildrenDoNotInheritIt)
{
    qputenv("TORKA_PASSWORD", "s3gredo");
    EXPECT_EQ(TakePasswordFromEnvironment(), QStringLiteral("s3gredo"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("TORKA_PASSWORD"));

    // A program started afterwards (as xdg-open or lp would be) does not see it.
    QProcess child;
    child.start(QStringLiteral("env"), {});
    ASSERT_TRUE(child.waitForFinished(10000));
    const QByteArray environment = child.readAllStandardOutput();
    EXPECT_FALSE(environment.contains("TORKA_PASSWORD")) << environment.toStdString();
    EXPECT_FALSE(environment.contains("s3gredo"));

    EXPECT_EQ(TakePasswordFromEnvironment(), QString());  // not set: empty
}

// A running host logged in with TORKA_PASSWORD: the block /proc/PID/environ
// shows keeps the variable set beside it, but neither the password nor its
// name. The host opens the database only after it has taken the password, so
// the test reads the block once the file is among the host's open files.
TEST(HostPassword, IsGoneFromTheRunningHostsEnvironmentBlock)
{
    const QByteArray password = "s3gredo-do-host";
    QTemporaryDir dir;
    const QString path = dir.filePath("empresa.db");
    torka::test::seedModel().copyTo(path);
    {
        auto owner = torka::db::EngineSession::open(path);
        torka::db::oracle::createUser(*owner, "joao", QString::fromLatin1(password));
        torka::db::oracle::grantRole(*owner, "joao", "TORKA_USER");
        torka::db::oracle::grantCompany(*owner, "joao", 1);
    }

    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TORKA_PASSWORD", QString::fromLatin1(password));
    env.insert("TORKA_TESTE_VISIVEL", "sim");
    host.setProcessEnvironment(env);
    // No job: the main window, which stays up until the host is ended.
    host.start(QString::fromUtf8(TORKA_HOST_PATH), {"--database", path, "--user", "joao"});
    ASSERT_TRUE(host.waitForStarted(30000));
    ASSERT_TRUE(torka::test::waitUntilFileOpen(host, path)) << host.readAllStandardError().toStdString();

    QFile environ(QStringLiteral("/proc/%1/environ").arg(host.processId()));
    ASSERT_TRUE(environ.open(QIODevice::ReadOnly));
    const QByteArray block = environ.readAll();
    EXPECT_TRUE(block.contains("TORKA_TESTE_VISIVEL=sim"));
    EXPECT_FALSE(block.contains(password));
    EXPECT_FALSE(block.contains("TORKA_PASSWORD"));
    host.kill();
    host.waitForFinished(30000);
}

namespace {

long long handshakeRows(const QString& path)
{
    torka::db::Database database(QStringLiteral("Contagem_Base"));
    database.SetHandle(torka::db::EngineSession::open(path));
    torka::db::Query count(QStringLiteral("Contagem_Base"));
    count.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM TORKA.TORKA_SESSION"));
    count.Open();
    return count.Fields(0).AsInteger();
}

} // namespace

// The handshake's rows go in together: a row the table refuses leaves none of the
// others behind, on its own and inside a transaction of the caller's.
TEST(HostHandshake, RowsGoInTogetherOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("torka.db");
    torka::test::seedModel().copyTo(path);
    HostSession session(path, HostLogin{});

    const std::vector<std::pair<QString, QString>> refused{{"SERVER NAME", path}, {QString(200, u'X'), "longo demais"}};
    EXPECT_ANY_THROW(session.writeHandshake(refused));
    EXPECT_EQ(handshakeRows(path), 0);

    // In the caller's transaction the refused handshake is undone alone; the caller's
    // transaction goes on, and only its commit writes the good one.
    torka::db::Database* host = torka::db::Database::Find(kHostAlias);
    ASSERT_NE(host, nullptr);
    host->StartTransaction();
    EXPECT_ANY_THROW(session.writeHandshake(refused));
    ASSERT_TRUE(host->InTransaction());
    session.writeHandshake();
    EXPECT_EQ(handshakeRows(path), 0);
    host->Commit();
    EXPECT_EQ(handshakeRows(path), 4);
}

// A host that cannot start says why, with the file and where the password was to come from.
TEST(HostStart, ARefusedStartNamesTheFileAndThePasswordsSource)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("empresa.db");
    torka::test::seedModel().copyTo(path);
    {
        auto owner = torka::db::EngineSession::open(path);
        torka::db::oracle::createUser(*owner, "joao", QStringLiteral("certa"));
        torka::db::oracle::grantRole(*owner, "joao", "TORKA_USER");
        torka::db::oracle::grantCompany(*owner, "joao", 1);
    }
    struct Caso {
        const char* descricao;
        QString banco;
        const char* senha;  // nullptr: TORKA_PASSWORD not set
        QString esperado;
    };
    const Caso casos[] = {
        {"no password", path, nullptr,
         QStringLiteral("O usuário joao não pôde entrar no banco de dados %1: a senha vem da variável de ambiente "
                        "TORKA_PASSWORD, que não foi definida.").arg(path)},
        {"wrong password", path, "errada",
         QStringLiteral("Usuário ou senha inválidos: o usuário joao não pôde entrar no banco de dados %1 com a senha da "
                        "variável de ambiente TORKA_PASSWORD.").arg(path)},
        {"no database", dir.filePath("falta.db"), "certa",
         QStringLiteral("O banco de dados %1 não existe (o banco de demonstração é criado por %2).")
             .arg(dir.filePath("falta.db"),
                  QDir::cleanPath(QFileInfo(QString::fromUtf8(TORKA_HOST_PATH)).absolutePath() +
                                  QStringLiteral("/../tools/torka-demo")))},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("TORKA_PASSWORD");
        if (caso.senha)
            env.insert("TORKA_PASSWORD", QString::fromLatin1(caso.senha));
        host.setProcessEnvironment(env);
        host.start(QString::fromUtf8(TORKA_HOST_PATH), {"--database", caso.banco, "--user", "joao", "status"});
        ASSERT_TRUE(host.waitForFinished(60000));
        EXPECT_EQ(host.exitCode(), 1);
        const QString erro = QString::fromUtf8(host.readAllStandardError());
        EXPECT_TRUE(erro.contains(QStringLiteral("torka-host: ") + caso.esperado)) << erro.toStdString();
        EXPECT_FALSE(erro.contains(QLatin1String("ORA-01017"))) << erro.toStdString();
    }
}
