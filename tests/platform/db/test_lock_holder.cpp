// A workstation that waits for another's write lock learns who holds it, may give up, and is
// told so in its own words; a holder that dies leaves no lock and no stale name behind. The
// holder is a process of its own, holding a write transaction open.
#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/LockHolder.h"

#include <gtest/gtest.h>

#include <QSysInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace torka;
using namespace torka::db;

namespace {

class LockHolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("estacoes.db"));
        session = EngineSession::open(path);
        session->execute(QStringLiteral("CREATE TABLE NOTA (NUMERO NUMBER(10))"));
        session->execute(QStringLiteral("CREATE SEQUENCE SQ_NOTA START WITH 1"));
    }
    void TearDown() override
    {
        SetLockWaitHandler({});
        stopHolder();
    }

    // Starts a process that opens a write transaction and keeps it until it is killed.
    void startHolder()
    {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        holder = ::fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            ::close(ready[0]);
            auto own = EngineSession::open(path);
            own->startTransaction();
            own->execute(QStringLiteral("INSERT INTO NOTA (NUMERO) VALUES (1)"));
            (void)!::write(ready[1], "x", 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
    }
    void stopHolder()
    {
        if (holder <= 0)
            return;
        ::kill(holder, SIGKILL);
        int status = 0;
        ::waitpid(holder, &status, 0);
        holder = 0;
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<EngineSession> session;
    pid_t holder = 0;
};

TEST_F(LockHolderTest, TheWaitNamesTheHolderAndEndsWhenTheUserGivesUp)
{
    startHolder();
    const LockHolder named = currentWriter(path);
    EXPECT_EQ(named.pid, holder);
    EXPECT_EQ(named.host, QSysInfo::machineHostName());

    std::vector<LockWait> asked;
    SetLockWaitHandler([&](const LockWait& wait) {
        asked.push_back(wait);
        return false;
    });
    const QString process = QStringLiteral("processo %1").arg(holder);
    struct Case {
        const char* what;
        QString statement;
    };
    const Case cases[] = {
        {"a write", QStringLiteral("INSERT INTO NOTA (NUMERO) VALUES (2)")},
        {"a transaction", QString()},
        {"a number of a sequence", QStringLiteral("SELECT SQ_NOTA.NEXTVAL FROM DUAL")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            if (c.statement.isEmpty())
                session->startTransaction();
            else
                session->execute(c.statement);
            FAIL() << "the lock was granted";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.Message().startsWith(QLatin1String("ORA-00054"))) << error.Message().toStdString();
            EXPECT_TRUE(error.Message().contains(process)) << error.Message().toStdString();
            EXPECT_FALSE(error.Message().contains(QLatin1String("locked"))) << error.Message().toStdString();
        }
        EXPECT_FALSE(session->inTransaction());
    }
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().holder.pid, holder);
    EXPECT_EQ(asked.front().path, path);
}

TEST_F(LockHolderTest, AKilledHolderLeavesNeitherItsLockNorItsName)
{
    startHolder();
    stopHolder();
    EXPECT_FALSE(currentWriter(path).known());
    SetLockWaitHandler([](const LockWait&) { return false; });
    EXPECT_EQ(session->execute(QStringLiteral("INSERT INTO NOTA (NUMERO) VALUES (2)")), 1);
}

// While this process writes, another one reading the record sees this process; the record is
// the owner's alone; and it is cleared when the transaction ends.
TEST_F(LockHolderTest, TheRecordFollowsThisProcesssTransaction)
{
    session->startTransaction();
    EXPECT_EQ(currentWriter(path).pid, ::getpid());
    const pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    if (reader == 0)
        ::_exit(currentWriter(path).pid == ::getppid() ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(reader, &status, 0), reader);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    struct stat file {};
    ASSERT_EQ(::stat(QFile::encodeName(path + QStringLiteral("-writer")).constData(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    session->commit();
    EXPECT_FALSE(currentWriter(path).known());
}

} // namespace
