// The columns that hold a service's password, key or token, declared once here.
//
// - No statement of a checked session (a user other than the owner, outside the
//   package stand-ins) reads them: the authorizer makes them NULL, in a SELECT *,
//   a WHERE, a view or a copy into another table alike.
// - They are sealed at rest (platform/system/SeloSegredo.h): a value written in the
//   clear, by anyone through the engine, is sealed by a trigger of the stand-in
//   (ora_segredo_...) in the same statement; the clear values of a file made before
//   the triggers are sealed when the file is first opened with them.
// - The library reads them through one routine, LeSegredo (platform/db/Segredos.h),
//   with the owner's rights, and unseals them for the request that needs them.
#pragma once

#include <span>
#include <string>

namespace torka::db::oracle {

class OracleSession;

struct SecretColumn {
    const char* table;    // as the SQL names it: TORKA_VEN.PARAMETROS
    const char* column;   // SENHA_SAFE_TRACE
    const char* key;      // the column that picks the row: CODIGO_EMPRESA
    const char* context;  // the seal's context (the column a sealed value belongs to)
    const char* role;     // the role a checked session needs to read it through LeSegredo; nullptr: any
};

std::span<const SecretColumn> secretColumns();
// The declared column of a table and column as the SQL names them (any letter case); nullptr when none.
const SecretColumn* findSecretColumn(const std::string& table, const std::string& column);
// The engine's table of a declared column (torka_ven__parametros).
std::string secretPhysicalTable(const SecretColumn& c);

// Whether the session's statement reads the engine table's column as NULL; via is the view
// or trigger the read comes from (the authorizer's arguments).
bool secretColumnHidden(const OracleSession& session, const char* table, const char* column, const char* via);

// The seal triggers of every declared column whose table the file has, and the clear values
// sealed; nothing is done when the triggers are all there (a file opened before). Runs with the
// owner's rights, at the schemas' creation and when a file is opened.
void guardSecretColumns(OracleSession& session);

} // namespace torka::db::oracle
