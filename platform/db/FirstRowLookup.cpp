#include "platform/db/FirstRowLookup.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"

#include <sqlite3.h>

namespace torka::db {

std::optional<std::vector<Variant>> FirstRowLookup::run(EngineSession& session, const ParameterValues& params)
{
    if (sqliteText_.empty()) {
        const std::shared_ptr<const Translation> translation = session.translate(statement_);
        if (translation->run || !translation->returnsRows)
            throw DatabaseError(QStringLiteral("O comando não é uma consulta: %1").arg(statement_));
        sqliteText_ = translation->sqliteText;
    }
    struct Taken {
        EngineSession& session;
        sqlite3_stmt* statement;
        ~Taken() { session.releaseStatement(statement); }
    } taken{session, session.acquireStatement(sqliteText_)};
    bindParameters(taken.statement, params);
    const int rc = sqlite3_step(taken.statement);
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW)
        session.raiseEngineError(rc);
    std::vector<Variant> row(static_cast<std::size_t>(sqlite3_column_count(taken.statement)));
    for (std::size_t c = 0; c < row.size(); ++c)
        row[c] = columnValue(taken.statement, static_cast<int>(c));
    return row;
}

} // namespace torka::db
