// Who may touch the stand-in's dictionary (ora_users, ora_roles,
// ora_role_grants, ora_user_companies, ora_sequences, ora_temporary_tables,
// ora_tab_privs): only the stand-in's own
// code (its set-up, the login, SET ROLE, sequences, PKG_TORKA) and the
// administration road (createUser, createRole, grantRole, grantCompany: the
// demo and torka-sql --admin). No session's SQL reads or writes those tables,
// the owner's neither; what the data dictionary queries need comes through the
// views sys.user$, sys.sysauth$ and TORKA.EMPRESAS_PERMITIDAS, which show no
// password hash or salt. The engine's authorizer (SessionAuthorizer.h) enforces it.
#pragma once

namespace torka::db::oracle {

class OracleSession;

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
