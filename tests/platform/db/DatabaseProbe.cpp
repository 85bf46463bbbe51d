// torka_db_probe: opens a database file in a process of its own, as a second
// program on the same file does, for the tests of the on-disk database.
//
//   torka_db_probe FILE STATEMENT           runs one statement through the Oracle
//                                           stand-in; prints its rows, tab-separated
//   torka_db_probe FILE --repeat N BLOCK    runs a statement N times; prints how many
//                                           failed, then the first error
// With TORKA_PROBE_WAIT_MS set, a wait for another workstation's write lock (or row lock)
// gives up after that many milliseconds instead of the usual thirty seconds.
// An error of opening or of the single statement goes to standard error (exit 1).
#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/LockHolder.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

using namespace torka;
using namespace torka::db;

namespace {

void printRows(EngineSession& session, const QString& statement)
{
    auto translation = session.translate(statement);
    ParameterValues none;
    if (translation->run) {
        translation->run(session, none);
        return;
    }
    EngineStatement st(session, translation->sqliteText);
    while (st.step()) {
        QStringList values;
        for (int c = 0; c < st.columnCount(); ++c)
            values << (st.isNull(c) ? QStringLiteral("<null>") : QString::fromStdString(st.text(c)));
        std::printf("%s\n", values.join(u'\t').toUtf8().constData());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (const int limit = qEnvironmentVariableIntValue("TORKA_PROBE_WAIT_MS"); limit > 0)
        SetLockWaitHandler([limit](const LockWait& wait) { return wait.elapsedMs < limit; });
    try {
        if (args.size() == 5 && args[2] == QLatin1String("--repeat")) {
            auto session = EngineSession::open(args[1]);
            const int times = args[3].toInt();
            int failed = 0;
            QString first;
            for (int i = 0; i < times; ++i) {
                try {
                    session->execute(args[4]);
                } catch (const DatabaseError& error) {
                    if (failed++ == 0)
                        first = error.Message();
                }
            }
            std::printf("%d\n%s\n", failed, first.toUtf8().constData());
            return 0;
        }
        if (args.size() != 3) {
            std::fputs("usage: torka_db_probe FILE STATEMENT | FILE --repeat N STATEMENT\n", stderr);
            return 2;
        }
        auto session = EngineSession::open(args[1]);
        printRows(*session, args[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
