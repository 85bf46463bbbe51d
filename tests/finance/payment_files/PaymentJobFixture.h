// A copy of the demo database on disk and `torka-host` run on it as processes:
// one waited for, or several started together, or one stopped at a named point
// of its run (TORKA_TEST_PAUSE_AT) and killed there; a second connection reads
// and changes the database as another workstation would.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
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

#include <memory>
#include <vector>

namespace torka::payments::testing {

struct HostRun {
    int exitCode = -1;
    QString out;
    QString err;
    std::string text() const { return (out + err).toStdString(); }
};

class PaymentJobFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("torka.db"));
        Modelo().copyTo(path);
        // The host opens the file again: its schemas must come back with it.
        try {
            value(QStringLiteral("SELECT COUNT(1) FROM TORKA_FIN.PAGAMENTO_ELETRONICO"));
        } catch (const std::exception& e) {
            GTEST_SKIP() << "o banco reaberto não tem os esquemas dos arquivos de esquema: " << e.what();
        }
    }

    // The schema files with the demo's payment batches, made once for the program.
    static test::DatabaseModel& Modelo()
    {
        return test::seedModel({QStringLiteral("db/demo/demo.sql"), QStringLiteral("db/demo/pagamentos.sql")});
    }

    static QString source(const char* relative) { return torka::test::sourcePath(QString::fromLatin1(relative)); }

    // Starts `torka-host --database DB job...`; pauseAt names the run's test point.
    std::unique_ptr<QProcess> start(const QStringList& job, const QString& pauseAt = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("TORKA_TEST_PAUSE_AT"));
        if (!pauseAt.isEmpty())
            env.insert(QStringLiteral("TORKA_TEST_PAUSE_AT"), pauseAt);
        env.remove(QStringLiteral("TORKA_TEST_FALHA_ESCRITA"));
        if (!writeFault.isEmpty())
            env.insert(QStringLiteral("TORKA_TEST_FALHA_ESCRITA"), writeFault);
        process->setProcessEnvironment(env);
        process->start(QString::fromUtf8(TORKA_HOST_PATH), QStringList{QStringLiteral("--database"), path} + job);
        return process;
    }
    static HostRun finish(QProcess& process)
    {
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }
    HostRun host(const QStringList& job, const QString& pauseAt = {})
    {
        auto process = start(job, pauseAt);
        return finish(*process);
    }
    // Several runs started together, then waited for.
    std::vector<HostRun> together(const std::vector<QStringList>& jobs)
    {
        std::vector<std::unique_ptr<QProcess>> processes;
        for (const QStringList& job : jobs)
            processes.push_back(start(job));
        std::vector<HostRun> runs;
        for (auto& p : processes)
            runs.push_back(finish(*p));
        return runs;
    }
    // A run stopped at its point and killed there (as a power cut or a killed
    // workstation would stop it); false when it never reached the point.
    bool killedAt(const QStringList& job, const QString& point)
    {
        auto process = start(job, point);
        process->setReadChannel(QProcess::StandardError);
        QByteArray err;
        const QByteArray mark = "TORKA_TEST_PAUSE_AT " + point.toUtf8() + ' ';
        while (!err.contains(mark)) {
            if (!process->waitForReadyRead(60000)) {
                process->kill();
                process->waitForFinished();
                ADD_FAILURE() << "a execução não parou em " << point.toStdString() << ":\n"
                              << (process->readAllStandardOutput() + err + process->readAllStandardError()).toStdString();
                return false;
            }
            process->readAllStandardOutput();
            err += process->readAllStandardError();
        }
        process->kill();  // SIGKILL: nothing of the run goes on
        process->waitForFinished();
        return true;
    }

    QString value(const QString& sql)
    {
        auto session = db::EngineSession::open(path);
        db::Database database(QStringLiteral("Check_Base"));
        database.SetHandle(session);
        db::Query q(QStringLiteral("Check_Base"));
        q.SQL().SetText(sql);
        q.Open();
        return q.Eof() ? QString() : q.Fields(0).AsString();
    }
    void exec(const QString& sql)
    {
        auto session = db::EngineSession::open(path);
        db::Database database(QStringLiteral("Fix_Base"));
        database.SetHandle(session);
        database.Execute(sql);
    }
    // Every entry of a folder, hidden (temporary) files too.
    static QStringList entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString path;
    QString writeFault;  // TORKA_TEST_FALHA_ESCRITA of the runs started ("CAUSE:FOLDER")
};

} // namespace torka::payments::testing
