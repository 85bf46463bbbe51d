// Test fixture: an in-memory database built from db/schema (a copy of the schema model,
// DatabaseModel.h) plus the few rows a test needs, registered under an alias so that
// queries find it by name.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "SourceDir.h"

#include <QString>
#include <memory>

namespace torka::test {

class DatabaseModel;

// The rows of a query run as the schema owner on the database file: each row's columns
// joined by blanks (null as empty), the rows by ";".
QString LinhasDono(const QString& arquivo, const QString& sql);

class TestDatabase {
public:
    // withSchema: run every file of db/schema first.
    explicit TestDatabase(const QString& alias = QStringLiteral("Data_Base"), bool withSchema = true);
    // A private copy of the model's database.
    explicit TestDatabase(DatabaseModel& model, const QString& alias = QStringLiteral("Data_Base"));
    ~TestDatabase();

    db::Database& database() { return *database_; }
    db::EngineSession& session() { return *session_; }
    const std::shared_ptr<db::EngineSession>& handle() const { return session_; }
    // Runs a script of statements separated by ';' through the dialect.
    void exec(const QString& script);
    // The first column of the first row of a query, for checks.
    Variant value(const QString& sql);

private:
    std::shared_ptr<db::EngineSession> session_;
    std::unique_ptr<db::Database> database_;
};

} // namespace torka::test
