// A test's copy of a model database is the model alone: the log a killed program left
// beside an earlier file of the same name is not read into it.
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

using namespace torka;
using namespace torka::db;

namespace {

TEST(DatabaseCopy, LeavesTheLogOfAKilledProgramBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copia.db"));
    test::seedModel().copyTo(path);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writes into the log and dies without folding it back into the file.
        auto session = EngineSession::open(path);
        session->exec("PRAGMA wal_autocheckpoint = 0; CREATE TABLE deixada (x); INSERT INTO deixada VALUES (1)");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(QFileInfo(path + QStringLiteral("-wal")).size() > 0);

    test::seedModel().copyTo(path);
    auto session = EngineSession::open(path);
    EngineStatement left(session->handle(), "SELECT count(*) FROM sqlite_schema WHERE name = 'deixada'");
    ASSERT_TRUE(left.step());
    EXPECT_EQ(left.integer(0), 0);
    EngineStatement check(session->handle(), "PRAGMA quick_check");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.text(0), "ok");
}

} // namespace
