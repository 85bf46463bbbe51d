// A screen's write that must wait for another workstation: the screen keeps running, a dialog
// names the holder (a process of its own holding a write transaction), and "Desistir" ends the
// wait with an error that names it too.
#include "ScreenTest.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/ui/LockWaitDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace torka::ui::testing {
namespace {

class LockWaitTest : public ScreenTest {
protected:
    void TearDown() override
    {
        if (holder > 0) {
            ::kill(holder, SIGKILL);
            ::waitpid(holder, nullptr, 0);
        }
        ScreenTest::TearDown();
    }
    QTemporaryDir dir;
    pid_t holder = 0;
};

TEST_F(LockWaitTest, TheDialogNamesTheHolderAndDesistirEndsTheWait)
{
    const QString path = dir.filePath(QStringLiteral("estacoes.db"));
    auto session = db::EngineSession::open(path);
    session->exec("CREATE TABLE nota (numero)");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        auto other = db::EngineSession::open(path);
        other->startTransaction();
        other->exec("INSERT INTO nota VALUES (1)");
        (void)!::write(ready[1], "x", 1);
        for (;;)
            ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);

    QWidget screen;
    screen.show();
    // Runs while the write waits: the event loop keeps turning.
    int ticks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start(10);
    QString shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        LockWaitDialog* dialog = CurrentLockWaitDialog();
        if (!dialog || !dialog->isVisible())
            return;
        shown = dialog->findChild<QLabel*>()->text();
        QTest::mouseClick(dialog->Desistir(), Qt::LeftButton);
    });
    answer.start(50);
    try {
        session->exec("INSERT INTO nota VALUES (2)");
        ADD_FAILURE() << "the write went through under another station's lock";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.Message().startsWith(QLatin1String("ORA-00054"))) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(QStringLiteral("processo %1").arg(holder))) << error.Message().toStdString();
    }
    answer.stop();
    clock.stop();
    EXPECT_TRUE(shown.contains(QStringLiteral("processo %1").arg(holder))) << shown.toStdString();
    EXPECT_GT(ticks, 0);
    EXPECT_FALSE(session->inTransaction());

    // The holder ends: the same write goes through, and the dialog goes away.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    holder = 0;
    session->exec("INSERT INTO nota VALUES (2)");
    QTest::qWait(600);
    EXPECT_TRUE(!CurrentLockWaitDialog() || !CurrentLockWaitDialog()->isVisible());
}

} // namespace
} // namespace torka::ui::testing
