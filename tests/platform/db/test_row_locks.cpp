// SELECT ... FOR UPDATE keeps Oracle's meaning between workstations: the rows stay locked by
// the session that selected them until its commit, rollback or death; another session's
// NOWAIT is refused with ORA-00054, its plain FOR UPDATE waits. The rows are locked without
// the file's write lock, so everybody else goes on writing. The other workstation is a
// process of its own.
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/LockHolder.h"
#include "platform/db/Query.h"
#include "platform/db/RowLocks.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace torka;
using namespace torka::db;

namespace {

const QString lockOne = QStringLiteral("SELECT NUMERO FROM NOTA WHERE NUMERO = 1 FOR UPDATE");

class RowLocksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("estacoes.db"));
        session = EngineSession::open(path);
        session->execute(QStringLiteral("CREATE TABLE NOTA (NUMERO NUMBER(10), SITUACAO VARCHAR2(1))"));
        for (int i = 1; i <= 3; ++i)
            session->execute(QStringLiteral("INSERT INTO NOTA (NUMERO, SITUACAO) VALUES (%1, 'A')").arg(i));
    }
    void TearDown() override
    {
        SetLockWaitHandler({});
        if (holder > 0) {
            ::kill(holder, SIGKILL);
            ::waitpid(holder, nullptr, 0);
        }
    }

    // Starts a process that locks row 1 (no transaction of the file open) and, told to, commits.
    void startHolder(const QString& locking = lockOne)
    {
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(release), 0);
        holder = ::fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            auto own = EngineSession::open(path);
            own->execute(locking);
            (void)!::write(ready[1], "x", 1);
            char c = 0;
            if (::read(release[0], &c, 1) == 1)
                own->commit();
            (void)!::write(ready[1], "x", 1);
            for (;;)
                ::pause();
        }
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
    }

    bool refusedAtOnce(EngineSession& other, const QString& statement, QString& message)
    {
        try {
            other.execute(statement);
        } catch (const DatabaseError& error) {
            message = error.Message();
            return true;
        }
        return false;
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<EngineSession> session;
    pid_t holder = 0;
    int ready[2] = {-1, -1};
    int release[2] = {-1, -1};
};

TEST_F(RowLocksTest, NowaitIsRefusedWhileAnotherProcessHoldsTheRowAndOthersGoOn)
{
    startHolder();
    int asked = 0;
    SetLockWaitHandler([&](const LockWait&) {
        ++asked;
        return false;
    });
    QString message;
    ASSERT_TRUE(refusedAtOnce(*session, lockOne + QStringLiteral(" NOWAIT"), message));
    EXPECT_TRUE(message.startsWith(QLatin1String("ORA-00054"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("processo %1").arg(holder))) << message.toStdString();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(rowLockCount(*session), 0);

    // Another row, and writes to the file, are nobody's business of the holder's.
    session->execute(QStringLiteral("SELECT NUMERO FROM NOTA WHERE NUMERO = 2 FOR UPDATE NOWAIT"));
    EXPECT_EQ(rowLockCount(*session), 1);
    EXPECT_EQ(session->execute(QStringLiteral("UPDATE NOTA SET SITUACAO = 'B' WHERE NUMERO = 3")), 1);
    session->commit();
    EXPECT_EQ(rowLockCount(*session), 0);

    // WAIT n gives up after its seconds.
    ASSERT_TRUE(refusedAtOnce(*session, lockOne + QStringLiteral(" WAIT 1"), message));
    EXPECT_TRUE(message.startsWith(QLatin1String("ORA-00054"))) << message.toStdString();

    // Killed, the holder leaves no lock.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    holder = 0;
    Database database(QStringLiteral("Reserva_Base"));
    database.SetHandle(session);
    Query q(QStringLiteral("Reserva_Base"));
    q.SQL().SetText(lockOne + QStringLiteral(" NOWAIT"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
    EXPECT_EQ(rowLockCount(*session), 1);
    q.Close();
    database.Rollback();
    EXPECT_EQ(rowLockCount(*session), 0);
}

// A plain FOR UPDATE waits (asking the wait handler, as a write does) and gets the row once
// the holder commits.
TEST_F(RowLocksTest, APlainForUpdateWaitsForTheHoldersCommit)
{
    startHolder();
    int asked = 0;
    SetLockWaitHandler([&](const LockWait& wait) {
        if (asked++ == 0) {
            EXPECT_EQ(wait.holder.pid, holder);
            (void)!::write(release[1], "x", 1);
        }
        return true;
    });
    session->execute(lockOne);
    EXPECT_GT(asked, 0);
    EXPECT_EQ(rowLockCount(*session), 1);
}

// Two sessions of one process are two sessions: the second is refused until the first ends
// its transaction, and a session that goes releases what it held.
TEST_F(RowLocksTest, SessionsOfOneProcessAreToldApart)
{
    auto second = EngineSession::open(path);
    session->execute(lockOne);
    session->execute(lockOne);  // its own row again
    QString message;
    EXPECT_TRUE(refusedAtOnce(*second, lockOne + QStringLiteral(" NOWAIT"), message)) << "a second session took the row";
    session->rollback();
    second->execute(lockOne + QStringLiteral(" NOWAIT"));
    EXPECT_TRUE(refusedAtOnce(*session, lockOne + QStringLiteral(" NOWAIT"), message));
    second.reset();
    session->execute(lockOne + QStringLiteral(" NOWAIT"));
    EXPECT_EQ(rowLockCount(*session), 1);
}

// A SELECT ... INTO ... FOR UPDATE of a PL/SQL block locks its rows as the statement does: the
// block that only locks leaves them locked for its session until it commits, with no lock of
// the file; another process's block is refused under NOWAIT (its handler sees ORA-00054),
// takes another row, writes the file meanwhile, and its plain FOR UPDATE waits for the
// holder's commit. A block that locks and writes is its own transaction: its rows go with it.
TEST_F(RowLocksTest, ForUpdateInsideAPlSqlBlockLocksTheRowsAsTheStatementDoes)
{
    const auto bloco = [](int numero, const char* espera) {
        return QStringLiteral("DECLARE n NUMBER; BEGIN SELECT NUMERO INTO n FROM NOTA WHERE NUMERO = %1 FOR UPDATE%2; END;")
            .arg(numero)
            .arg(QLatin1String(espera));
    };
    startHolder(bloco(1, ""));
    EXPECT_FALSE(session->inTransaction());
    QString message;
    ASSERT_TRUE(refusedAtOnce(*session, bloco(1, " NOWAIT"), message));
    EXPECT_TRUE(message.contains(QLatin1String("ORA-00054"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("processo %1").arg(holder))) << message.toStdString();
    EXPECT_EQ(rowLockCount(*session), 0);
    ParameterValues params;
    params[QStringLiteral("erro")] = Variant(QString());
    session->execute(QStringLiteral("DECLARE n NUMBER; BEGIN SELECT NUMERO INTO n FROM NOTA WHERE NUMERO = 1 FOR UPDATE "
                                    "NOWAIT; EXCEPTION WHEN OTHERS THEN :erro := SQLCODE; END;"),
                     params);
    EXPECT_EQ(params[QStringLiteral("erro")].AsString(), QStringLiteral("-54"));

    // Another row; the file is free for writes meanwhile.
    session->execute(bloco(2, " NOWAIT"));
    EXPECT_EQ(rowLockCount(*session), 1);
    EXPECT_FALSE(session->inTransaction());
    EXPECT_EQ(session->execute(QStringLiteral("UPDATE NOTA SET SITUACAO = 'B' WHERE NUMERO = 3")), 1);
    session->commit();
    EXPECT_EQ(rowLockCount(*session), 0);

    // Locked and written in one block: released with the block's own commit.
    session->execute(QStringLiteral("DECLARE n NUMBER; BEGIN SELECT NUMERO INTO n FROM NOTA WHERE NUMERO = 2 FOR UPDATE "
                                    "NOWAIT; UPDATE NOTA SET SITUACAO = 'C' WHERE NUMERO = 2; END;"));
    EXPECT_EQ(rowLockCount(*session), 0);
    EXPECT_FALSE(session->inTransaction());

    // The plain FOR UPDATE waits, asking the wait handler, until the holder commits.
    int asked = 0;
    SetLockWaitHandler([&](const LockWait& wait) {
        if (asked++ == 0) {
            EXPECT_EQ(wait.holder.pid, holder);
            (void)!::write(release[1], "x", 1);
        }
        return true;
    });
    session->execute(bloco(1, ""));
    EXPECT_GT(asked, 0);
    EXPECT_EQ(rowLockCount(*session), 1);
}

TEST_F(RowLocksTest, AQueryOverMoreThanOneTableIsRefusedClearly)
{
    session->execute(QStringLiteral("CREATE TABLE ITEM (NUMERO NUMBER(10))"));
    EXPECT_THROW(session->execute(QStringLiteral("SELECT N.NUMERO FROM NOTA N, ITEM I WHERE N.NUMERO = I.NUMERO FOR UPDATE")),
                 DatabaseError);
    EXPECT_THROW(session->execute(QStringLiteral("SELECT DISTINCT NUMERO FROM NOTA FOR UPDATE")), DatabaseError);
}

} // namespace
