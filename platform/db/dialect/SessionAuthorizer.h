// The engine's authorizer of a stand-in session: who may touch the stand-in's dictionary
// (DictionaryAccess.h), the table privileges of a session of another user than the owner
// (TablePrivileges.h) and the secret columns that read as NULL (SecretColumns.h).
//
// It runs on every statement the connection
// prepares (and prepares again after a schema change): a refused statement
// fails with "ORA-01031: insufficient privileges". The same authorizer refuses
// DDL on the dictionary's tables and views, objects named like them, PRAGMA
// writable_schema and attaching a database file; then, for a session of another
// user than the owner, it asks the table privileges (TablePrivileges.h).
#pragma once

namespace torka::db::oracle {

class OracleSession;

// Installs the authorizer on the session's connection.
void guardDictionary(OracleSession& session);

} // namespace torka::db::oracle
