// An in-memory engine session with the Oracle stand-in, and helpers that run a
// statement through the dialect and give its rows as texts ("<null>" for Null).
#pragma once

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/Packages.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QString>
#include <vector>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace torka::db::oracle::testing {

using Rows = std::vector<std::vector<QString>>;

inline Rows runRows(EngineSession& session, const QString& sql, ParameterValues params = {})
{
    auto translation = session.translate(sql);
    if (translation->run) {
        translation->run(session, params);
        return {};
    }
    sqlite3_stmt* st = session.acquireStatement(translation->sqliteText);
    struct Release {
        EngineSession& s;
        sqlite3_stmt* st;
        ~Release() { s.releaseStatement(st); }
    } release{session, st};
    bindParameters(st, params);
    Rows rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<QString> row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            row.push_back(t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QStringLiteral("<null>"));
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        session.raiseEngineError(rc);
    return rows;
}

// The message of the error a statement raises ("" when it runs).
inline QString errorOf(EngineSession& session, const QString& sql, ParameterValues params = {})
{
    try {
        auto translation = session.translate(sql);
        if (translation->run) {
            translation->run(session, params);
        } else {
            runRows(session, sql, params);
        }
    } catch (const torka::Exception& e) {
        return e.Message();
    }
    return {};
}

class DialectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        session = EngineSession::open(QStringLiteral(":memory:"));
        state = OracleDialect::stateOf(*session);
        ASSERT_NE(state, nullptr);
        PackageRegistry::instance().resetTestHooks();
    }

    void exec(const QString& sql, ParameterValues params = {}) { session->execute(sql, params); }
    Rows rows(const QString& sql, ParameterValues params = {}) { return runRows(*session, sql, std::move(params)); }
    QString value(const QString& sql, ParameterValues params = {})
    {
        Rows r = rows(sql, std::move(params));
        return r.empty() || r[0].empty() ? QStringLiteral("<no row>") : r[0][0];
    }
    QString error(const QString& sql, ParameterValues params = {}) { return errorOf(*session, sql, std::move(params)); }

    std::shared_ptr<EngineSession> session;
    OracleSession* state = nullptr;
};

} // namespace torka::db::oracle::testing
