// The administration road to the stand-in's dictionary (OracleDialect.h): users, roles and
// the companies a user may work in, for the demo, the tests and torka-sql.
#include "platform/db/dialect/OracleAccounts.h"
#include "platform/db/dialect/OracleDialect.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/dialect/OracleSession.h"

#include <cstdio>

namespace torka::db::oracle {

namespace {

// The dictionary of a session of the stand-in, for the administration road.
OracleSession& dictionaryOf(EngineSession& session)
{
    OracleSession* state = OracleDialect::stateOf(session);
    if (!state)
        throw DatabaseError(QStringLiteral("A sessão não é do dialeto Oracle: não tem usuários nem papéis"));
    return *state;
}

} // namespace

void createUser(EngineSession& session, const QString& user, const QString& password)
{
    const QString salt = newSalt();
    runDictionary(dictionaryOf(session),
                  "INSERT INTO ora_users (username, user_id, salt, password_hash) "
                  "VALUES (?1, (SELECT coalesce(max(user_id), 100) + 1 FROM ora_users), ?2, ?3) "
                  "ON CONFLICT (username) DO UPDATE SET salt = excluded.salt, password_hash = excluded.password_hash",
                  {accountName(user), salt.toStdString(), hashPassword(salt, password).toStdString()});
}

void createRole(EngineSession& session, const QString& role, const QString& password)
{
    const QString salt = newSalt();
    const std::string hash = password.isEmpty() ? std::string() : hashPassword(salt, password).toStdString();
    runDictionary(dictionaryOf(session),
                  "INSERT INTO ora_roles (role, role_id, salt, password_hash) "
                  "VALUES (?1, (SELECT coalesce(max(role_id), 1000) + 1 FROM ora_roles), ?2, nullif(?3, '')) "
                  "ON CONFLICT (role) DO UPDATE SET salt = excluded.salt, password_hash = excluded.password_hash",
                  {accountName(role), salt.toStdString(), hash});
}

void grantRole(EngineSession& session, const QString& user, const QString& role)
{
    runDictionary(dictionaryOf(session), "INSERT OR IGNORE INTO ora_role_grants (grantee, role) VALUES (?1, ?2)",
                  {accountName(user), accountName(role)});
}

void grantCompany(EngineSession& session, const QString& user, double company, int noInsert, int noUpdate,
                  int noDelete)
{
    char number[64];
    std::snprintf(number, sizeof number, "%.15g", company);
    runDictionary(dictionaryOf(session),
                  "INSERT OR REPLACE INTO ora_user_companies (username, codigo_empresa, no_insert, no_update, no_delete) "
                  "VALUES (?1, CAST(?2 AS NUMERIC), ?3, ?4, ?5)",
                  {accountName(user), number, std::to_string(noInsert), std::to_string(noUpdate), std::to_string(noDelete)});
}

} // namespace torka::db::oracle
