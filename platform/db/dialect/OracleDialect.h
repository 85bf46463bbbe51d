// The Oracle stand-in on the embedded engine: the Dialect that every engine
// session gets (installed when the platform library loads). It translates the
// library's Oracle SQL to SQLite, runs PL/SQL blocks, DDL the engine lacks and
// SET ROLE, and keeps the session's Oracle state (OracleSession.h).
//
// One database file holds every schema's tables (schema__table, marked by its
// user_version; a file of an older build, with schemas in side files, is refused
// at open) and the
// stand-in's dictionary: ora_sequences, ora_users (salted password hashes),
// ora_roles and ora_role_grants (with the views sys__user$ and sys__sysauth$ the
// data dictionary queries read), ora_user_companies (the companies and rights of
// each user, behind TORKA.EMPRESAS_PERMITIDAS and PKG_TORKA). No session's SQL
// reads or writes the dictionary (DictionaryAccess.h); the administration
// functions below are the road to it.
//
// A session whose parameters carry "USER NAME" logs in as that user and must give
// its "PASSWORD"; without a user name it is the schema owner TORKA (the local
// file's owner, as the host program that opens it).
#pragma once

#include "platform/db/Dialect.h"
#include "platform/db/dialect/OracleErrors.h"

#include <QString>
#include <memory>

namespace torka::db {
class EngineSession;
}

namespace torka::db::oracle {

class OracleSession;

class OracleDialect final : public Dialect {
public:
    OracleDialect();
    ~OracleDialect() override;
    void attach(EngineSession& session) override;
    std::shared_ptr<const Translation> translate(const QString& statement) override;
    QString describeError(int engineCode, const QString& engineMessage) override;
    // Guards the rows of every company-bound table (CompanyRows.h).
    void schemasCreated(EngineSession& session) override;

    // The Oracle state of a session that this dialect attached (nullptr otherwise).
    static OracleSession* stateOf(EngineSession& session);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Installs the Oracle stand-in as the default dialect of new engine sessions.
void installOracleDialect();

// Administration of the stand-in's dictionary (the demo, tests, torka-sql; OracleAdministration.cpp).
// Raise DatabaseError on failure.
void createUser(EngineSession& session, const QString& user, const QString& password);
void createRole(EngineSession& session, const QString& role, const QString& password);
void grantRole(EngineSession& session, const QString& user, const QString& role);
// Gives a user a company, with the rights PKG_TORKA reports (1 = forbidden).
void grantCompany(EngineSession& session, const QString& user, double company, int noInsert = 0,
                  int noUpdate = 0, int noDelete = 0);

} // namespace torka::db::oracle
