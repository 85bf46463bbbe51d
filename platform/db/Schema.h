// Creating the embedded database from the schema files: one file per Oracle
// schema (torka.sql, torka_fin.sql, ...), each a script of statements ended by
// ';' (a PL/SQL unit or block ends with a line holding only '/').
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace torka::db {

class EngineSession;

// Splits a script into statements (without their terminators); comments stay
// with the statement they precede, empty statements are dropped.
QStringList splitScript(const QString& script);

// Runs each statement of the script through the session's dialect.
void runScript(EngineSession& session, const QString& script);
void runScriptFile(EngineSession& session, const QString& path);

// Runs every *.sql file of seedDir, by name, each in a transaction of its own
// (inside the caller's, when one is open): a seed goes in whole or not at all,
// and a database file is synced once per seed rather than once per row.
void runSeedScripts(EngineSession& session, const QString& seedDir);

// The Oracle schema a schema file belongs to, by the start of its name
// ("torka_fin.sql", "TORKA_FIN_retorno_pagamentos.sql": TORKA_FIN); empty when none.
QString schemaOfFile(const QString& fileName);

// Runs every schema file of schemaDir on the session: the files of TORKA first,
// then the others by name (the dialect is told each file's schema first), then
// grants.sql, the privileges on their objects (GRANT ... TO role); last the
// dialect is told that the schemas are complete.
extern const char* const grantsFile;  // "grants.sql"
void createSchemas(EngineSession& session, const QString& schemaDir);

// Creates (or completes) the database at path from the schema files and
// returns its session; ":memory:" gives a private in-memory database.
std::shared_ptr<EngineSession> createDatabase(const QString& path, const QString& schemaDir);

} // namespace torka::db
