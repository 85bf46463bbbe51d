// The companies' rows: a session of another user than the owner writes only rows
// of the companies granted to it (ora_user_companies), and within each only what
// the grant's flags allow (no_insert, no_update, no_delete: 1 forbids). Every
// table of the file with a CODIGO_EMPRESA column gets three triggers of the
// stand-in (ora_empresa_i__TABLE, _u__, _d__) that refuse such a write with
// "ORA-01031: insufficient privileges"; an update is checked on the row before
// and after. The owner's session and the package stand-ins (definer rights)
// pass, a row without a company too. What such a session reads is not bounded here (the
// engine has no row-level policy): TORKA.EMPRESAS_PERMITIDAS lists its
// companies, and the library's queries filter by the current one.
#pragma once

namespace torka::db::oracle {

class OracleSession;

// Creates the triggers that are missing (the owner's session, on every table of the file).
void guardCompanyRows(OracleSession& session);

// The columns only the packages set, which the users' role may not update
// (db/schema/grants.sql), are not theirs to set on insert either: the engine tells
// the authorizer the table of an INSERT, not its columns, so a trigger of the
// stand-in (ora_pacote_i__TABLE) refuses a checked session's row whose value is
// not the column's starting one (a payable title inserted as approved).
void guardPackageColumns(OracleSession& session);

// Whether the session may not write a row of the company: operation 'I', 'U' or 'D'.
bool companyWriteDenied(OracleSession& session, double company, char operation);

} // namespace torka::db::oracle
