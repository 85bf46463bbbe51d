#include "platform/db/dialect/SessionAuthorizer.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/TablePrivileges.h"

#include <sqlite3.h>

#include <cstring>

namespace torka::db::oracle {

namespace {

bool same(const char* a, const char* b) { return a && b && sqlite3_stricmp(a, b) == 0; }

const char* const dictionaryTables[] = {"ora_users", "ora_roles", "ora_role_grants", "ora_user_companies",
                                        "ora_sequences", "ora_temporary_tables", "ora_tab_privs"};

// The dictionary's views and the columns each may read: names and numbers, the
// grants, the current user's companies; never a salt, hash or right.
struct ViewColumns {
    const char* view;
    const char* table;
    const char* columns[3];
};
const ViewColumns viewColumns[] = {
    {"sys__user$", "ora_users", {"user_id", "username"}},
    {"sys__user$", "ora_roles", {"role_id", "role"}},
    {"sys__sysauth$", "ora_users", {"user_id", "username"}},
    {"sys__sysauth$", "ora_roles", {"role_id", "role"}},
    {"sys__sysauth$", "ora_role_grants", {"grantee", "role", "rowid"}},
    {"torka__empresas_permitidas", "ora_user_companies", {"codigo_empresa", "username"}},
};

bool dictionaryTable(const char* name)
{
    if (!name || sqlite3_strnicmp(name, "ora_", 4) != 0)
        return false;
    for (const char* table : dictionaryTables)
        if (same(name, table))
            return true;
    return false;
}

// A name no statement of a session may create, drop or alter: the dictionary's
// tables and views, and the stand-in's own names (ora_...).
bool reservedName(const char* name)
{
    if (!name)
        return false;
    if (sqlite3_strnicmp(name, "ora_", 4) == 0)
        return true;
    for (const ViewColumns& v : viewColumns)
        if (same(name, v.view))
            return true;
    return false;
}

bool readThroughView(const char* table, const char* column, const char* view)
{
    for (const ViewColumns& v : viewColumns) {
        if (!same(view, v.view) || !same(table, v.table))
            continue;
        for (const char* allowed : v.columns)
            if (same(column, allowed))
                return true;
    }
    return false;
}

bool memoryDatabase(const char* file) { return !file || !*file || std::strcmp(file, ":memory:") == 0; }

// arg1..arg2 depend on the action; view is the innermost view or trigger the
// access comes from (nullptr for the statement itself).
int guardDictionaryOnly(int action, const char* arg1, const char* arg2, const char* view)
{
    switch (action) {
    case SQLITE_READ:
        return !dictionaryTable(arg1) || readThroughView(arg1, arg2, view) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        return dictionaryTable(arg1) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
        // arg1 the object, arg2 its table (indexes, triggers) or module.
        return reservedName(arg1) || reservedName(arg2) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_ALTER_TABLE:
        return reservedName(arg2) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_PRAGMA:
        return same(arg1, "writable_schema") ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_ATTACH:
        // Another file would be a second database outside the dictionary's rules
        // (and a way to make files anywhere); an in-memory schema is the session's own.
        return memoryDatabase(arg1) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_OK;
    }
}

int authorize(void* data, int action, const char* arg1, const char* arg2, const char* schema, const char* view)
{
    const OracleSession& session = *static_cast<const OracleSession*>(data);
    if (session.dictionaryAccess > 0)
        return SQLITE_OK;
    if (guardDictionaryOnly(action, arg1, arg2, view) != SQLITE_OK)
        return SQLITE_DENY;
    if (!tablePrivilegeAllows(session, action, arg1, arg2, schema, view))
        return SQLITE_DENY;
    // A secret column reads as NULL (SecretColumns.h).
    return action == SQLITE_READ && session.columnHidden && session.columnHidden(session, arg1, arg2, view)
               ? SQLITE_IGNORE
               : SQLITE_OK;
}

} // namespace

void guardDictionary(OracleSession& session) { sqlite3_set_authorizer(session.db, authorize, &session); }

} // namespace torka::db::oracle
