/*
 * Holds the object privileges of Oracle users over the tables of a SQLite file. A GRANT is read by
 * parseGrant and stored by grant in ora_tab_privs; loadPrivileges brings the rows for a session's
 * user, roles and PUBLIC into its set of keys, and tablePrivilegeAllows answers SQLite's
 * authorizer from that set. A new grant therefore counts for a session once its privileges are
 * loaded again. INSERT on named columns needs a second step, since the authorizer is not told the
 * columns of an INSERT: guardInsertColumns puts a trigger on the table that checks them row by
 * row.
 */
#include "platform/db/dialect/TablePrivileges.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/DialectText.h"
#include "platform/db/dialect/DictionaryAccess.h"
#include "platform/db/dialect/OracleErrors.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/OracleSql.h"
#include "platform/db/dialect/SqliteWriter.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace torka::db::oracle {

namespace {

// A grant on the whole table is stored with an empty column_name and not NULL. SQLite takes NULLs
// in such a key as different from each other, so repeated grants would pile up as duplicate rows.
const char* const privilegesTable =
    "CREATE TABLE IF NOT EXISTS ora_tab_privs (grantee TEXT NOT NULL, table_name TEXT NOT NULL, "
    "privilege TEXT NOT NULL, column_name TEXT NOT NULL DEFAULT '', "
    "PRIMARY KEY (grantee, table_name, privilege, column_name))";

std::string lower(const char* text)
{
    // A null pointer becomes an empty string, since the authorizer's arguments may be null and
    // std::string cannot be built from one.
    std::string s = text ? text : "";
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string key(const std::string& table, const char* privilege, const std::string& column = {})
{
    // Gives table, privilege and, if there is one, column, parted by a control character that
    // keeps the pieces from running together. The key of a whole-table grant is the start of the
    // keys of its column grants, which hasColumns relies on.
    std::string k = table + '\x1f' + privilege;
    if (!column.empty())
        k += '\x1f' + column;
    return k;
}

// The two counters lift the checks while they are above zero, so nested users of either can each
// raise and lower it.
bool unchecked(const OracleSession& s) { return !s.checked || s.definerRights > 0 || s.dictionaryAccess > 0; }

// An object of a schema (schema__object): the product's tables and views and the users' own.
bool schemaObject(const char* name) { return name && std::strstr(name, "__") != nullptr; }

bool ownObject(const OracleSession& s, const char* name)
{
    // User FIN owns what starts with "fin__". The underscores are part of the prefix, so
    // "finance__x" does not match.
    const std::string prefix = lower(s.user.c_str()) + "__";
    return name && lower(name).compare(0, prefix.size(), prefix) == 0;
}

// The stand-in's own views and triggers: the dictionary's views, ALL_TAB_COLUMNS
// and the company guards (ora_...), which read with the owner's rights.
bool standInObject(const char* name)
{
    static const char* const views[] = {"all_tab_columns", "sys__all_tab_columns", "sys__user$", "sys__sysauth$",
                                        "torka__empresas_permitidas"};
    if (!name)
        return false;
    // Case is ignored here and in the list, as SQLite ignores it in names.
    if (sqlite3_strnicmp(name, "ora_", 4) == 0)
        return true;
    return std::any_of(std::begin(views), std::end(views), [&](const char* v) { return sqlite3_stricmp(name, v) == 0; });
}

bool has(const OracleSession& s, const char* table, const char* privilege, const char* column = nullptr)
{
    // A whole-table grant answers for each column, so it is tried first. The authorizer sends an
    // empty column when a query reads none, as count(*) does, and then that grant alone counts.
    const std::string t = lower(table);
    if (s.privileges.count(key(t, privilege)))
        return true;
    return column && *column && s.privileges.count(key(t, privilege, lower(column)));
}

// Whether any column of the table is granted the privilege (INSERT (A, B)).
bool hasColumns(const OracleSession& s, const char* table, const char* privilege)
{
    // Ends in the separator, so that it matches column keys and not the whole-table key. The set
    // is ordered, so the first key not below the prefix shows whether there is one.
    const std::string prefix = key(lower(table), privilege) + '\x1f';
    const auto at = s.privileges.lower_bound(prefix);
    return at != s.privileges.end() && at->compare(0, prefix.size(), prefix) == 0;
}

[[noreturn]] void refuseGrant(const char* text) { throw OracleError(990, text); }

// The session's TEMP and in-memory schemas are its own; a linked database's tables
// ("ora_link_master") are the product's, checked as those of the file.
bool outsideMain(const char* schema)
{
    // A null schema counts as the main file, so the checks apply to it.
    return schema && sqlite3_stricmp(schema, "main") != 0 && sqlite3_strnicmp(schema, "ora_link_", 9) != 0;
}

// A write to a table of the file: the session's own, or granted.
bool mayWrite(const OracleSession& s, const char* table, const char* privilege, const char* column, const char* schema)
{
    if (outsideMain(schema) || !schemaObject(table) || ownObject(s, table))
        return true;
    return has(s, table, privilege, column);
}

// DDL of the session in the file: only on objects of its own schema.
bool mayDefine(const OracleSession& s, const char* object, const char* table)
{
    // Both names count: an index named in the user's own schema is still refused on a table of
    // another schema.
    return ownObject(s, object) && (!table || !schemaObject(table) || ownObject(s, table));
}

} // namespace

// The arguments are those of SQLite's authorizer, whose meaning changes with the action; via is
// the innermost view or trigger the access comes from, null for one made directly by the
// statement.
bool tablePrivilegeAllows(const OracleSession& s, int action, const char* arg1, const char* arg2, const char* schema,
                          const char* via)
{
    if (unchecked(s))
        return true;
    switch (action) {
    case SQLITE_READ:
        if (outsideMain(schema))
            return true;
        // Reading through another schema's view takes SELECT on that view, and its base tables are
        // not asked about, as in Oracle. Through the user's own view the test falls to the table
        // below, so wrapping a table in a view of one's own gives no new right to it.
        if (via && !ownObject(s, via)) {
            if (standInObject(via))
                return true;
            if (schemaObject(via))
                return has(s, via, "SELECT");
        }
        // A view the engine reads as a subquery is named as the table itself.
        return !schemaObject(arg1) || standInObject(arg1) || ownObject(s, arg1) || has(s, arg1, "SELECT", arg2);
    case SQLITE_INSERT:
        // INSERT on named columns opens the table; the columns are the insert guard's (below).
        return (via && standInObject(via)) || mayWrite(s, arg1, "INSERT", nullptr, schema) ||
               (!outsideMain(schema) && hasColumns(s, arg1, "INSERT"));
    case SQLITE_DELETE:
        return (via && standInObject(via)) || mayWrite(s, arg1, "DELETE", nullptr, schema);
    // SQLite asks once for each column set, with its name in arg2, so UPDATE (NOME) allows a
    // statement that sets NOME and stops one that sets VALOR as well.
    case SQLITE_UPDATE:
        return (via && standInObject(via)) || mayWrite(s, arg1, "UPDATE", arg2, schema);
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_VIEW:
        return mayDefine(s, arg1, nullptr);
    // Here arg1 is the index or trigger and arg2 the table it is on.
    case SQLITE_CREATE_INDEX:
    case SQLITE_DROP_INDEX:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_DROP_TRIGGER:
        return mayDefine(s, arg1, arg2);
    // For ALTER TABLE arg1 is the database's name and the table comes in arg2.
    case SQLITE_ALTER_TABLE:
        return mayDefine(s, arg2, nullptr);
    // A view or trigger of the session's TEMP schema would read and write the file's
    // tables outside these rules; its own TEMP tables and indexes are its business.
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
        return false;
    // Actions such as SQLITE_SELECT end here; the tables and columns they touch are asked about
    // separately as SQLITE_READ.
    default:
        return true;
    }
}

void loadPrivileges(OracleSession& s)
{
    // Cleared before anything can return, so a session that is not checked, or a file without
    // grants, ends with an empty set and not with old rights.
    s.privileges.clear();
    if (!s.checked)
        return;
    DictionaryAccess access(s);
    // The table is created by the first grant, so a file may not have it yet.
    EngineStatement known(s.db, "SELECT 1 FROM sqlite_schema WHERE name = 'ora_tab_privs' AND type = 'table'");
    if (!known.step())
        return;
    // Rights add up over the enabled roles, the user and PUBLIC. A right that comes from two of
    // them gives the same key and is held once.
    std::vector<std::string> grantees(s.enabledRoles.begin(), s.enabledRoles.end());
    grantees.push_back(s.user);
    grantees.push_back("PUBLIC");
    EngineStatement st(s.db, "SELECT table_name, privilege, column_name FROM ora_tab_privs WHERE grantee = ?1");
    for (const std::string& grantee : grantees) {
        st.reset();
        st.bind(1, grantee);
        while (st.step())
            s.privileges.insert(key(st.text(0), st.text(1).c_str(), st.text(2)));
    }
    // Statements prepared under the rights the session had are not handed out again.
    if (s.engine)
        s.engine->discardIdleStatements();
}

// An empty result means the text is not a GRANT, or cannot be split into tokens. Once the first
// word is GRANT, errors are thrown with Oracle's codes.
std::optional<GrantStatement> parseGrant(const std::string& statement)
{
    std::vector<Token> tokens;
    try {
        tokens = tokenize(statement);
    } catch (const SqlError&) {
        return std::nullopt;
    }
    if (tokens.empty() || !tokens[0].is("GRANT"))
        return std::nullopt;
    size_t at = 1;
    auto name = [&]() -> std::string {
        // The tokens end with an End token, on which this refuses without moving on, so the index
        // stays inside the list. Plain names come in upper case, quoted ones as written.
        const Token& t = tokens[at];
        if (t.kind == TokenKind::Identifier)
            return tokens[at++].upper;
        if (t.kind == TokenKind::QuotedIdentifier)
            return tokens[at++].text;
        refuseGrant("missing or invalid privilege");
    };
    GrantStatement g;
    do {
        GrantStatement::Privilege p;
        p.name = name();
        static const char* const known[] = {"SELECT", "INSERT", "UPDATE", "DELETE"};
        // Just these four are known: GRANT CREATE SESSION or a role's name in this place gives
        // ORA-00990.
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return p.name == k; }))
            refuseGrant("missing or invalid privilege");
        if (tokens[at].is("(")) {
            if (p.name == "DELETE")
                refuseGrant("missing or invalid privilege");
            ++at;
            // The comma is stepped over inside the condition; ++at is above zero there, so the
            // loop turns on the comma alone.
            do
                p.columns.push_back(name());
            while (tokens[at].is(",") && ++at);
            if (!tokens[at].is(")"))
                refuseGrant("missing or invalid privilege");
            ++at;
        }
        g.privileges.push_back(std::move(p));
    } while (tokens[at].is(",") && ++at);
    if (!tokens[at].is("ON"))
        throw OracleError(969, "missing ON keyword");
    ++at;
    // TORKA_FIN.TITULO gives two parts. They are not resolved here: grant is handed the physical
    // name separately.
    g.object.push_back(name());
    while (tokens[at].is(".") && ++at)
        g.object.push_back(name());
    if (!tokens[at].is("TO"))
        throw OracleError(941, "missing TO keyword");
    ++at;
    do
        g.grantees.push_back(name());
    while (tokens[at].is(",") && ++at);
    // Anything left over, such as WITH GRANT OPTION, is refused rather than dropped.
    if (tokens[at].kind != TokenKind::End)
        throw OracleError(933, "SQL command not properly ended");
    return g;
}

std::optional<std::string> parseCreateRole(const std::string& statement)
{
    std::vector<Token> tokens;
    try {
        tokens = tokenize(statement);
    } catch (const SqlError&) {
        return std::nullopt;
    }
    // The four tokens are CREATE, ROLE, the name and the end. A quoted name or a further clause
    // gives an empty result, not an error.
    if (tokens.size() != 4 || !tokens[0].is("CREATE") || !tokens[1].is("ROLE") || tokens[2].kind != TokenKind::Identifier)
        return std::nullopt;
    return tokens[2].upper;
}

void grant(OracleSession& s, const GrantStatement& g, const std::string& physicalTable)
{
    if (s.checked)
        throw OracleError(1031, "insufficient privileges");
    DictionaryAccess access(s);
    // The grantees are looked up before the first row is written, so one unknown name in the list
    // leaves nothing half granted. PUBLIC is neither a user nor a role and skips the search.
    for (const std::string& grantee : g.grantees) {
        if (grantee == "PUBLIC")
            continue;
        EngineStatement known(s.db, "SELECT 1 FROM ora_users WHERE username = ?1 UNION ALL "
                                    "SELECT 1 FROM ora_roles WHERE role = ?1");
        if (!known.bindAll(grantee).step())
            throw OracleError(1917, "user or role '" + grantee + "' does not exist");
    }
    // Must run before the INSERT below is prepared, as SQLite resolves the table's name at that
    // point.
    EngineStatement(s.db, privilegesTable).run();
    EngineStatement insert(s.db, "INSERT OR IGNORE INTO ora_tab_privs (grantee, table_name, privilege, column_name) "
                                 "VALUES (?1, ?2, ?3, ?4)");
    const std::string table = lower(physicalTable.c_str());
    for (const std::string& grantee : g.grantees)
        for (const GrantStatement::Privilege& p : g.privileges) {
            std::vector<std::string> columns = p.columns;
            // No column list still needs one row, the one with the empty column. GRANT SELECT,
            // INSERT (A, B) to two grantees writes 1 + 2 rows for each, 6 in all, and repeating it
            // adds none.
            if (columns.empty())
                columns.emplace_back();
            for (const std::string& column : columns) {
                insert.reset();
                insert.bindAll(grantee, table, p.name, lower(column.c_str())).run();
            }
        }
    if (std::any_of(g.privileges.begin(), g.privileges.end(),
                    [](const GrantStatement::Privilege& p) { return p.name == "INSERT" && !p.columns.empty(); }))
        guardInsertColumns(s, table);
}

bool insertColumnDenied(const OracleSession& s, const char* table, const char* column)
{
    if (unchecked(s))
        return false;
    // With INSERT (A) alone this is false for A and true for B; a whole-table INSERT makes it
    // false for both.
    return !has(s, table, "INSERT") && !s.privileges.count(key(lower(table), "INSERT", lower(column)));
}

void guardInsertColumns(OracleSession& s, const std::string& physicalTable)
{
    DictionaryAccess access(s);
    std::vector<std::string> tables;
    // Given a table, only its trigger is renewed; with an empty name, those of all tables that
    // have INSERT granted on columns.
    if (!physicalTable.empty()) {
        tables.push_back(lower(physicalTable.c_str()));
    } else {
        EngineStatement known(s.db, "SELECT 1 FROM sqlite_schema WHERE name = 'ora_tab_privs' AND type = 'table'");
        if (!known.step())
            return;
        EngineStatement st(s.db, "SELECT DISTINCT table_name FROM ora_tab_privs WHERE privilege = 'INSERT' AND column_name <> ''");
        while (st.step())
            tables.push_back(st.text(0));
    }
    for (const std::string& table : tables) {
        std::vector<std::string> columns;
        {
            EngineStatement st(s.db, "SELECT lower(name) FROM pragma_table_info(?1, 'main') ORDER BY cid");
            st.bind(1, table);
            while (st.step())
                columns.push_back(st.text(0));
        }
        // The ora_ prefix matters: standInObject knows the trigger by it, so what the trigger
        // itself does is not refused.
        const std::string trigger = quoteIdentifier("ora_insercao_i__" + table);
        // Dropped and written again so that the condition names the columns the table has now. A
        // table with no columns in the main file is left without a trigger.
        EngineStatement(s.db, "DROP TRIGGER IF EXISTS " + trigger).run();
        if (columns.empty())
            continue;
        std::string condition;
        for (const std::string& column : columns) {
            if (!condition.empty())
                condition += " OR ";
            // One test for each column, joined with OR: a value in a single denied column is
            // enough. The NULL test comes first so that columns the INSERT gives no value to do
            // not count against the user.
            condition += "(NEW." + quoteIdentifier(column) + " IS NOT NULL AND ora_insercao_negada(" + quotedLiteral(table) +
                         ", " + quotedLiteral(column) + "))";
        }
        // It fires before the row is stored, and ABORT also undoes the rows the same statement had
        // already inserted.
        EngineStatement(s.db, "CREATE TRIGGER " + trigger + " BEFORE INSERT ON " + quoteIdentifier(table) + " WHEN " +
                                  condition + " BEGIN SELECT RAISE(ABORT, 'ORA-01031: insufficient privileges'); END")
            .run();
    }
}

// A counter and not a flag, so the inner of two nested guards does not end the outer one's rights.
// The session is held by reference and must outlive the guard.
DefinerRights::DefinerRights(OracleSession& session) : session_(session) { ++session_.definerRights; }

DefinerRights::~DefinerRights() { --session_.definerRights; }

// A form feed is white space to SQLite, so the statement means the same while its text differs
// from that of an unmarked one.
std::string definerStatement(const std::string& sqliteText) { return "\f" + sqliteText; }

} // namespace torka::db::oracle
