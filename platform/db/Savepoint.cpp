#include "platform/db/Savepoint.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"

#include <atomic>

namespace torka::db {

namespace {
std::atomic<unsigned> nextSavepoint{1};
}

Savepoint::Savepoint(Database& database) : database_(database)
{
    if (!database_.InTransaction())
        throw DatabaseError(QStringLiteral("Não há transação ativa"));
    name_ = QStringLiteral("torka_sp%1").arg(nextSavepoint++);
    EngineSession& session = database_.session();
    session.finishCursors();
    session.exec("SAVEPOINT " + name_.toStdString());
}

Savepoint::~Savepoint()
{
    if (!open_)
        return;
    try {
        RollbackTo();
    } catch (...) {
        // The transaction went away under the savepoint (its owner rolled it back): nothing to undo.
    }
}

void Savepoint::Release()
{
    if (!open_)
        return;
    open_ = false;
    EngineSession& session = database_.session();
    session.finishCursors();
    session.exec("RELEASE " + name_.toStdString());
}

void Savepoint::RollbackTo()
{
    if (!open_)
        return;
    open_ = false;
    EngineSession& session = database_.session();
    session.finishCursors();
    session.exec("ROLLBACK TO " + name_.toStdString() + "; RELEASE " + name_.toStdString());
}

void EmUmaTransacao(Database& database, const std::function<void()>& trabalho)
{
    if (database.InTransaction()) {
        Savepoint savepoint(database);
        try {
            trabalho();
        } catch (...) {
            savepoint.RollbackTo();
            throw;
        }
        savepoint.Release();
        return;
    }
    database.StartTransaction();
    try {
        trabalho();
        database.Commit();
    } catch (...) {
        if (database.InTransaction())
            database.Rollback();
        throw;
    }
}

} // namespace torka::db
