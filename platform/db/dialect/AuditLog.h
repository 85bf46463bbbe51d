// The audit log TORKA.LOG_TORKA as its subjects cannot edit it: the users' role inserts
// rows and reads them, and only the administration role changes or deletes them
// (db/schema/grants.sql). A row is the connected user's own: a checked session's row in
// another name is refused ("ORA-01031: insufficient privileges"), and its DATA is the
// database's clock at the insert, whatever the statement gave (ora_log_i__ and
// ora_log_d__ triggers of the stand-in). The switch the library reads before it logs
// (TORKA.CONFIG_TORKA's ATIVA_LOG_AUDITORIA, which only the administration role writes) is
// itself logged when a checked session changes it or deletes the configuration row
// (ora_log_chave__, ora_log_excluido__); the owner's road is beyond every check anyway.
#pragma once

namespace torka::db::oracle {

class OracleSession;

// Creates the triggers that are missing (the owner's session, after the schemas).
void guardAuditLog(OracleSession& session);

} // namespace torka::db::oracle
