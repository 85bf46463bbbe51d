// Object privileges as an Oracle schema has them: per grantee (a user, a role or
// PUBLIC), per table or view, SELECT and UPDATE (of the whole row or of named
// columns), INSERT and DELETE, kept in the dictionary table ora_tab_privs and
// given by the owner's GRANT statements (db/schema/grants.sql):
//
//   GRANT SELECT, INSERT, UPDATE, DELETE ON TORKA_FIN.BANCO TO TORKA_USER
//   GRANT UPDATE (NOME, EMAIL) ON TORKA_RH.FUNCIONARIO TO TORKA_USER
//   GRANT SELECT (NOME, URL) ON TORKA_MAT.INTEGRACAO_API TO TORKA_USER
//   GRANT INSERT (ID, NOME) ON TORKA_RH.FUNCIONARIO TO TORKA_USER
//
// Oracle itself grants SELECT on whole tables only (a view would hide the other
// columns); the stand-in reads SELECT on named columns too, so that a table's
// secrets (a service password) are kept from a role that reads the rest of it.
//
// A session that logged in as another user than the owner TORKA has the
// privileges granted to it, to PUBLIC and to its enabled roles. Its roles: at login every role granted
// to it that has no password (Oracle's default roles); SET ROLE adds the one
// named, whose password only the application knows, so that a user who logs in
// with his own password alone gets none of the application role's rights.
//
// The dictionary's authorizer (DictionaryAccess.h) asks tablePrivilegeAllows
// for every table and column a statement of such a session reads or writes, and
// refuses with "ORA-01031: insufficient privileges". The user's own schema
// (JOAO.X), the session's TEMP tables and in-memory schemas are its own. Views
// read with the view's privilege; triggers of the stand-in (ora_...) with the
// owner's. The package stand-ins run with their owner's rights, as Oracle's
// definer-rights packages do (DefinerRights below, around every routine).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace torka::db::oracle {

class OracleSession;

// Whether the engine's authorizer action (SQLITE_READ, SQLITE_INSERT, ...) of a
// statement of the session is within its privileges; a session that logged in as
// the owner, or runs a stand-in: always.
bool tablePrivilegeAllows(const OracleSession& session, int action, const char* arg1, const char* arg2,
                          const char* schema, const char* via);

// Reads the session's privileges again (after the login, SET ROLE and GRANT).
void loadPrivileges(OracleSession& session);

// GRANT privilege [(column, ...)] [, ...] ON object TO grantee [, ...]
struct GrantStatement {
    struct Privilege {
        std::string name;                  // SELECT INSERT UPDATE DELETE
        std::vector<std::string> columns;  // UPDATE, SELECT, INSERT (A, B): upper case; empty: every column
    };
    std::vector<Privilege> privileges;
    std::vector<std::string> object;  // the name's parts, upper case
    std::vector<std::string> grantees;
};
// nullopt when the statement is not a GRANT; raises OracleError on a GRANT it cannot read.
std::optional<GrantStatement> parseGrant(const std::string& statement);
// CREATE ROLE name: the role's name in upper case; nullopt for another statement.
std::optional<std::string> parseCreateRole(const std::string& statement);
// Records the grant on the physical table (torka_fin__banco); only the owner grants.
void grant(OracleSession& session, const GrantStatement& statement, const std::string& physicalTable);

// INSERT on named columns: the engine tells the authorizer the table of an INSERT,
// not its columns, so a trigger of the stand-in (ora_insercao_i__TABLE, BEFORE
// INSERT) refuses a checked session's row that gives a value to a column it may not
// insert into ("ORA-01031: insufficient privileges"); a column left out stays null.
// A session with INSERT on the whole table (the administration role) passes.
bool insertColumnDenied(const OracleSession& session, const char* table, const char* column);
// (Re)creates that trigger on every table of the file with INSERT granted on named
// columns, or on the one physical table named, so that it lists the table's columns
// as they are now (the owner's session).
void guardInsertColumns(OracleSession& session, const std::string& physicalTable = {});

// While one lives, the session's statements have the owner's rights: a package
// stand-in's own statements. Their prepared statements are kept apart from the
// session's own (definerStatement), so that no statement of the session's SQL is
// ever handed one prepared with those rights.
class DefinerRights {
public:
    explicit DefinerRights(OracleSession& session);
    ~DefinerRights();
    DefinerRights(const DefinerRights&) = delete;
    DefinerRights& operator=(const DefinerRights&) = delete;

private:
    OracleSession& session_;
};

// The SQLite text a stand-in prepares through the statement cache: the text
// behind a form feed, which no translated statement starts with.
std::string definerStatement(const std::string& sqliteText);

} // namespace torka::db::oracle
