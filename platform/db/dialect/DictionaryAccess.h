// Who may touch the stand-in's dictionary (ora_users, ora_roles,
// ora_role_grants, ora_user_companies, ora_sequences, ora_temporary_tables,
// ora_tab_privs): only the stand-in's own
// code (its set-up, the login, SET ROLE, sequences, PKG_TORKA) and the
// administration road (createUser, createRole, grantRole, grantCompany: the
// demo and torka-sql --admin). No session's SQL reads or writes those tables,
// the owner's neither; what the data dictionary queries need comes through the
// views sys.user$, sys.sysauth$ and TORKA.EMPRESAS_PERMITIDAS, which show no
// password hash or salt.
//
// The engine's authorizer enforces it on every statement the connection
// prepares (and prepares again after a schema change): a refused statement
// fails with "ORA-01031: insufficient privileges". The same authorizer refuses
// DDL on those tables and views, objects named like them, PRAGMA
// writable_schema and attaching a database file; then, for a session of another
// user than the owner, it asks the table privileges (TablePrivileges.h).
#pragma once

struct sqlite3;

namespace torka::db::oracle {

class OracleSession;

// Installs the authorizer on the session's connection.
void guardDictionary(OracleSession& session);

// While one lives, the connection's statements may use the dictionary. Keep it
// around the prepare and every step of the stand-in's own statements only: a
// statement of the session's SQL prepared meanwhile would pass unchecked.
class DictionaryAccess {
public:
    explicit DictionaryAccess(OracleSession& session);
    explicit DictionaryAccess(OracleSession* session);  // nullptr: a connection without the stand-in
    ~DictionaryAccess();
    DictionaryAccess(const DictionaryAccess&) = delete;
    DictionaryAccess& operator=(const DictionaryAccess&) = delete;

private:
    OracleSession* session_;
};

} // namespace torka::db::oracle
