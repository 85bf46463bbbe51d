#include "platform/db/dialect/OracleDialect.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/DatabaseLinks.h"
#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/AuditLog.h"
#include "platform/db/dialect/CompanyChildren.h"
#include "platform/db/dialect/CompanyRows.h"
#include "platform/db/dialect/DialectText.h"
#include "platform/db/dialect/DictionaryAccess.h"
#include "platform/db/dialect/SessionAuthorizer.h"
#include "platform/db/dialect/OracleAccounts.h"
#include "platform/db/dialect/OracleFunctions.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/OracleSql.h"
#include "platform/db/dialect/Packages.h"
#include "platform/db/dialect/PlSql.h"
#include "platform/db/dialect/SqliteWriter.h"
#include "platform/db/dialect/SecretColumns.h"
#include "platform/db/dialect/TablePrivileges.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <unordered_map>

namespace torka::db::oracle {

namespace {

// PRAGMA user_version of a file that holds every schema in itself (schema__table).
// Files of older builds (0) kept schemas in side files attached at creation.
constexpr long long oneFileLayout = 1;

const char* const dictionary[] = {
    "CREATE TABLE IF NOT EXISTS ora_sequences (name TEXT PRIMARY KEY, last_value INTEGER NOT NULL, "
    "increment_by INTEGER NOT NULL DEFAULT 1)",
    "CREATE TABLE IF NOT EXISTS ora_users (username TEXT PRIMARY KEY, user_id INTEGER NOT NULL UNIQUE, "
    "salt TEXT, password_hash TEXT)",
    "CREATE TABLE IF NOT EXISTS ora_roles (role TEXT PRIMARY KEY, role_id INTEGER NOT NULL UNIQUE, "
    "salt TEXT, password_hash TEXT)",
    "CREATE TABLE IF NOT EXISTS ora_role_grants (grantee TEXT NOT NULL, role TEXT NOT NULL, PRIMARY KEY (grantee, role))",
    "CREATE TABLE IF NOT EXISTS ora_user_companies (username TEXT NOT NULL, codigo_empresa NUMBER NOT NULL, "
    "no_insert INTEGER, no_update INTEGER, no_delete INTEGER, PRIMARY KEY (username, codigo_empresa))",
    "INSERT OR IGNORE INTO ora_users (username, user_id) VALUES ('TORKA', 100)",
    "INSERT OR IGNORE INTO ora_roles (role, role_id) VALUES ('TORKA_USER', 1000)",
    "CREATE VIEW IF NOT EXISTS \"sys__user$\" AS SELECT user_id AS \"USER#\", username AS \"NAME\", 1 AS \"TYPE#\" "
    "FROM ora_users UNION ALL SELECT role_id, role, 0 FROM ora_roles",
    "CREATE VIEW IF NOT EXISTS \"sys__sysauth$\" AS SELECT u.user_id AS \"GRANTEE#\", r.role_id AS \"PRIVILEGE#\", "
    "g.rowid AS \"SEQUENCE#\" FROM ora_role_grants g JOIN ora_users u ON u.username = g.grantee "
    "JOIN ora_roles r ON r.role = g.role",
    "CREATE VIEW IF NOT EXISTS torka__empresas_permitidas AS SELECT codigo_empresa AS \"CODIGO_EMPRESA\" "
    "FROM ora_user_companies WHERE username = ora_user()",
};


// The tables declared GLOBAL TEMPORARY: their definition stays in the file,
// their rows are each session's own (a TEMP copy that every connection makes).
const char* const temporaryTablesTable =
    "CREATE TABLE IF NOT EXISTS ora_temporary_tables (name TEXT PRIMARY KEY)";

// ALL_TAB_COLUMNS as Oracle names its columns, over every table of the file:
// "torka_fin__titulo_pagar" is owner TORKA_FIN, table TITULO_PAGAR; the declared
// type "VARCHAR2(60)" gives DATA_TYPE VARCHAR2 and DATA_LENGTH 60, NUMBER(15,2)
// its precision and scale; DATA_LENGTH is 22 for numbers and 7 for dates, as Oracle
// stores them. Only tables are listed: the stand-in's own (ora_...) and the
// engine's are left out.
const char* const allTabColumnsSelect =
    "SELECT upper(substr(m.name, 1, instr(m.name, '__') - 1)) AS \"OWNER\", "
    "upper(substr(m.name, instr(m.name, '__') + 2)) AS \"TABLE_NAME\", "
    "upper(p.name) AS \"COLUMN_NAME\", "
    "upper(trim(CASE WHEN instr(p.type, '(') > 0 THEN substr(p.type, 1, instr(p.type, '(') - 1) ELSE p.type END)) "
    "AS \"DATA_TYPE\", "
    "CASE WHEN upper(p.type) LIKE 'NUMBER%' OR upper(p.type) LIKE 'INTEGER%' OR upper(p.type) LIKE 'FLOAT%' THEN 22 "
    "WHEN upper(p.type) = 'DATE' THEN 7 "
    "WHEN upper(p.type) LIKE '%LOB' OR upper(p.type) = 'LONG' THEN 4000 "
    "WHEN instr(p.type, '(') > 0 THEN CAST(substr(p.type, instr(p.type, '(') + 1) AS INTEGER) "
    "ELSE 0 END AS \"DATA_LENGTH\", "
    "CASE WHEN upper(p.type) LIKE 'NUMBER(%' THEN CAST(substr(p.type, instr(p.type, '(') + 1) AS INTEGER) END "
    "AS \"DATA_PRECISION\", "
    "CASE WHEN upper(p.type) LIKE 'NUMBER(%,%' THEN CAST(substr(p.type, instr(p.type, ',') + 1) AS INTEGER) "
    "WHEN upper(p.type) LIKE 'NUMBER(%' THEN 0 END AS \"DATA_SCALE\", "
    "CASE WHEN p.\"notnull\" OR p.pk THEN 'N' ELSE 'Y' END AS \"NULLABLE\", "
    "p.cid + 1 AS \"COLUMN_ID\" "
    "FROM main.sqlite_schema m JOIN pragma_table_info(m.name, 'main') p "
    "WHERE m.type = 'table' AND instr(m.name, '__') > 1 AND m.name NOT LIKE 'ora\\_%' ESCAPE '\\' "
    "AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";


// A name in lower case, as QString::toLower gives it; names in plain ASCII, nearly all of
// them, without the round trip through UTF-16.
std::string lowerName(const std::string& name)
{
    std::string out = name;
    for (char& c : out) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromStdString(name).toLower().toStdString();
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The same in upper case, as QString::toUpper gives it.
std::string upperName(const std::string& name)
{
    std::string out = name;
    for (char& c : out) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromStdString(name).toUpper().toStdString();
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

} // namespace

// Oracle's text, with the object named as recent versions name it.
std::string missingTable(const std::string& schema, const std::string& table)
{
    return "ORA-00942: table or view \"" + schema + "\".\"" + table + "\" does not exist";
}

struct OracleDialect::Impl {
    EngineSession* session = nullptr;
    std::shared_ptr<OracleSession> state;

    sqlite3* db() const { return session->handle(); }

    // Whether a schema is a database the session attached itself (ATTACH ... AS torka_fin).
    // Read from the connection's list of databases (pragma database_list names the same),
    // without a statement to prepare: every two-part name of every statement asks it.
    bool attached(const std::string& schema) const
    {
        const std::string name = lowerName(schema);
        if (name == "main" || name == "temp")
            return false;
        for (int i = 0; const char* attachedName = sqlite3_db_name(db(), i); ++i)
            if (name == attachedName)
                return true;
        return false;
    }

    bool exists(const std::string& physical) const
    {
        const size_t dot = physical.find('.');
        std::string sql;
        std::string name = physical;
        if (dot != std::string::npos) {
            sql = "SELECT 1 FROM " + quoteIdentifier(physical.substr(0, dot)) +
                  ".sqlite_schema WHERE name = ?1 COLLATE NOCASE AND type IN ('table','view')";
            name = physical.substr(dot + 1);
        } else {
            sql = "SELECT 1 FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE AND type IN ('table','view') "
                  "UNION ALL SELECT 1 FROM sqlite_temp_schema WHERE name = ?1 COLLATE NOCASE AND type IN ('table','view')";
        }
        // From the session's idle statements: a statement's every table name asks this,
        // and the few texts above are prepared once per connection.
        try {
            EngineStatement st = EngineStatement::cached(*session, sql);
            return st.bindAll(name).step();
        } catch (const DatabaseError&) {
            return false;
        }
    }

    // Attaches the file of a configured link unless the session has it; false when the
    // installation names no such link or its file is missing (the engine would make
    // an empty one). Inside a transaction the engine attaches nothing.
    bool attachLink(const std::string& link) const
    {
        const std::string database = LinkDatabaseName(link);
        if (attached(database))
            return true;
        const auto links = DatabaseLinks();
        const auto found = links.find(link);
        if (found == links.end() || !QFileInfo(found->second).isFile() || !sqlite3_get_autocommit(db()))
            return false;
        DictionaryAccess access(*state);
        session->exec("ATTACH DATABASE " + quotedLiteral(found->second.toStdString()) + " AS " +
                      quoteIdentifier(database));
        return true;
    }

    void attachLinks() const
    {
        for (const auto& [name, file] : DatabaseLinks())
            attachLink(name);
    }

    // An object of a linked database: the same physical name inside the link's file.
    std::string linkedName(const Name& n) const
    {
        if (!attachLink(n.link))
            throw SqlError("ORA-02019: connection description for remote database not found");
        Name local = n;
        local.link.clear();
        if (n.parts.size() == 1) {
            local.parts.insert(local.parts.begin(), state->user);
            local.quoted.insert(local.quoted.begin(), false);
        }
        if (local.parts.size() != 2)
            throw SqlError("ORA-00933: SQL command not properly ended (name " + n.joined() + ")");
        return LinkDatabaseName(n.link) + "." + physicalName(local.parts[0], local.parts[1]);
    }

    std::string objectName(const Name& n) const
    {
        if (!n.link.empty())
            return linkedName(n);
        if (n.parts.size() == 1)
            return physicalName(state->user, n.parts[0]);
        if (n.parts.size() == 2) {
            if (attached(n.parts[0]))
                return lowerName(n.parts[0] + "." + n.parts[1]);
            return physicalName(n.parts[0], n.parts[1]);
        }
        throw SqlError("ORA-00933: SQL command not properly ended (name " + n.joined() + ")");
    }

    // Unqualified names are the user's own objects, else the schema owner's (as
    // the public synonyms of the product's objects make them visible), else the
    // engine's own tables.
    std::string tableName(const Name& n) const
    {
        if (!n.link.empty()) {
            Name qualified = n;
            if (qualified.parts.size() == 1) {
                qualified.parts.insert(qualified.parts.begin(), "TORKA");
                qualified.quoted.insert(qualified.quoted.begin(), false);
            }
            const std::string physical = linkedName(qualified);
            if (!exists(physical))
                throw SqlError(missingTable(qualified.parts[0], qualified.parts[1] + "@" + n.link));
            return physical;
        }
        if (n.parts.size() == 1) {
            const std::string own = physicalName(state->user, n.parts[0]);
            if (exists(own))
                return own;
            const std::string shared = physicalName("TORKA", n.parts[0]);
            if (exists(shared))
                return shared;
            // The engine's and the stand-in's own tables (sqlite_schema, ora_sequences...).
            const std::string bare = lowerName(n.parts[0]);
            if (exists(bare) || bare == "sqlite_schema" || bare == "sqlite_master")
                return bare;
            throw SqlError(missingTable(state->user, n.parts[0]));
        }
        const std::string physical = objectName(n);
        if (!exists(physical))
            throw SqlError(missingTable(n.parts[0], n.parts[1]));
        return physical;
    }

    std::vector<std::pair<std::string, std::string>> columns(const std::string& physical) const
    {
        std::vector<std::pair<std::string, std::string>> out;
        const size_t dot = physical.find('.');
        const std::string sql = dot == std::string::npos
                                    ? "PRAGMA table_info(" + quoteIdentifier(physical) + ")"
                                    : "PRAGMA " + quoteIdentifier(physical.substr(0, dot)) + ".table_info(" +
                                          quoteIdentifier(physical.substr(dot + 1)) + ")";
        try {
            EngineStatement st(db(), sql);
            while (st.step())
                out.emplace_back(upperName(st.text(1)), upperName(st.text(2)));
        } catch (const DatabaseError&) {
        }
        return out;
    }

    // What the writer asked about the database while it writes one statement. A long
    // statement names the same tables and columns again and again (the approval
    // worklist's union names its approval table some forty times), and no answer can
    // change before the statement is written, so each is looked up once. Failures are
    // not kept: they end the writing.
    struct Lookups {
        std::unordered_map<std::string, std::string> tables, objects;
        std::unordered_map<std::string, std::vector<std::pair<std::string, std::string>>> columns;

        static std::string key(const Name& n)
        {
            std::string k;
            for (const std::string& part : n.parts) {
                k += part;
                k += '\x1f';
            }
            return k + '@' + n.link;
        }
        template <typename Map, typename Look>
        static const typename Map::mapped_type& once(Map& known, const std::string& key, Look&& look)
        {
            auto found = known.find(key);
            if (found == known.end())
                found = known.emplace(key, look()).first;
            return found->second;
        }
    };

    WriterHooks hooks(const std::set<std::string>* variables = nullptr) const
    {
        WriterHooks h;
        auto known = std::make_shared<Lookups>();
        h.tableName = [this, known](const Name& n) {
            return Lookups::once(known->tables, Lookups::key(n), [&] { return tableName(n); });
        };
        h.columns = [this, known](const std::string& physical) -> const std::vector<std::pair<std::string, std::string>>& {
            return Lookups::once(known->columns, physical, [&] { return columns(physical); });
        };
        h.objectName = [this, known](const Name& n) {
            return Lookups::once(known->objects, Lookups::key(n), [&] { return objectName(n); });
        };
        h.packageFunction = [](const Name& n) {
            const std::string canonical = PackageRegistry::instance().canonical(n.parts);
            return canonical.empty() || n.link.empty() ? canonical : canonical + "@" + n.link;
        };
        h.variables = variables;
        return h;
    }

    // Prepares the text once, so that a missing table or column fails now with Oracle's text.
    // The prepared statement goes to the session's idle statements, where running the
    // translation finds it instead of preparing the text again.
    void check(const std::string& sql) const
    {
        try {
            EngineStatement::cached(*session, sql);
        } catch (const DatabaseError& e) {
            throw DatabaseError(oracleErrorText(e.Message()), e.engineCode());
        }
    }

    // Creates the stand-in's dictionary in a new file; a file that already has it
    // must be of the one-file layout. Nothing is written to a file that has it.
    void prepareStorage()
    {
        if (hasDictionary()) {
            requireOneFileLayout();
            return;
        }
        if (sqlite3_db_readonly(db(), "main"))
            return;
        // Another process may create it at the same time: check again under the write lock.
        session->exec("BEGIN IMMEDIATE");
        try {
            if (!hasDictionary()) {
                for (const char* sql : dictionary)
                    session->exec(sql);
                session->exec("PRAGMA user_version = " + std::to_string(oneFileLayout));
            }
            session->exec("COMMIT");
        } catch (...) {
            session->exec("ROLLBACK");
            throw;
        }
        requireOneFileLayout();
    }

    // What every connection makes for itself in its TEMP schema, so nothing is
    // written to the file: the dictionary views and the private copies of the
    // global temporary tables (unqualified names find the TEMP table first).
    void createSessionObjects()
    {
        const std::string select = allTabColumnsSelect;
        session->exec("CREATE TEMP VIEW IF NOT EXISTS all_tab_columns AS " + select);
        session->exec("CREATE TEMP VIEW IF NOT EXISTS sys__all_tab_columns AS " + select);
        for (const std::string& name : temporaryTables())
            createPrivateCopy(name);
    }

    std::vector<std::string> temporaryTables() const
    {
        std::vector<std::string> names;
        EngineStatement known(db(), "SELECT 1 FROM sqlite_schema WHERE name = 'ora_temporary_tables' AND type = 'table'");
        if (!known.step())
            return names;
        EngineStatement st(db(), "SELECT name FROM ora_temporary_tables ORDER BY name");
        while (st.step())
            names.push_back(st.text(0));
        return names;
    }

    // The session's own table of a global temporary one, made from the file's definition.
    void createPrivateCopy(const std::string& name) const
    {
        EngineStatement exists(db(), "SELECT 1 FROM sqlite_temp_schema WHERE name = ?1 AND type = 'table'");
        if (exists.bindAll(name).step())
            return;
        EngineStatement definition(db(), "SELECT sql FROM main.sqlite_schema WHERE name = ?1 AND type = 'table'");
        if (!definition.bindAll(name).step())
            return;
        const std::string sql = definition.text(0);
        const std::string head = "CREATE TABLE ";
        if (sql.compare(0, head.size(), head) != 0)
            return;
        std::string body = sql.substr(head.size());
        const std::string ifNotExists = "IF NOT EXISTS ";
        if (body.compare(0, ifNotExists.size(), ifNotExists) == 0)
            body = body.substr(ifNotExists.size());
        session->exec("CREATE TEMP TABLE " + body);
    }

    bool isTemporaryTable(const std::string& name) const
    {
        DictionaryAccess access(*state);
        const std::vector<std::string> names = temporaryTables();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    long long dropTemporaryTable(const std::string& name) const
    {
        session->exec("DROP TABLE IF EXISTS temp." + quoteIdentifier(name));
        session->exec("DROP TABLE main." + quoteIdentifier(name));
        DictionaryAccess access(*state);
        EngineStatement unmark(db(), "DELETE FROM ora_temporary_tables WHERE name = ?1");
        unmark.bindAll(name).step();
        return 0;
    }

    // CREATE GLOBAL TEMPORARY TABLE: the definition in the file, marked, and this
    // session's own copy at once (the others make theirs when they connect).
    long long createTemporaryTable(const std::string& createSql, const std::string& name) const
    {
        session->exec(createSql);
        DictionaryAccess access(*state);
        session->exec(temporaryTablesTable);
        EngineStatement mark(db(), "INSERT OR IGNORE INTO ora_temporary_tables (name) VALUES (?1)");
        mark.bindAll(name).step();
        createPrivateCopy(name);
        return 0;
    }

    bool hasDictionary() const
    {
        EngineStatement st(db(), "SELECT 1 FROM sqlite_schema WHERE name = 'ora_users' AND type = 'table'");
        return st.step();
    }

    void requireOneFileLayout() const
    {
        EngineStatement st(db(), "PRAGMA user_version");
        const long long layout = st.step() ? st.integer(0) : 0;
        if (layout != oneFileLayout)
            throw DatabaseError(QStringLiteral("O banco de dados %1 é de uma versão anterior, que guardava cada esquema "
                                               "num arquivo à parte, e não pode ser aberto; crie-o de novo (torka-demo).")
                                    .arg(session->path()));
    }

    void login()
    {
        const QString user = session->parameter(QStringLiteral("USER NAME")).trimmed();
        if (user.isEmpty()) {
            state->user = "TORKA";
            state->uid = 100;
            return;
        }
        std::vector<std::string> row;
        const bool found = runDictionary(*state, "SELECT user_id, salt, password_hash FROM ora_users WHERE username = ?1",
                                         {accountName(user)}, &row);
        const QString password = session->parameter(QStringLiteral("PASSWORD"));
        if (!found || row[2].empty() ||
            !sameText(hashPassword(QString::fromStdString(row[1]), password), QString::fromStdString(row[2])))
            throw DatabaseError(QStringLiteral("ORA-01017: invalid username/password; logon denied"));
        state->user = accountName(user);
        state->uid = std::stoll(row[0]);
        state->checked = state->user != "TORKA";
        state->enabledRoles = defaultRoles();
        loadPrivileges(*state);
    }

    // The roles granted to the user that have no password: enabled from the login on,
    // as Oracle's default roles are. A role with a password is enabled by SET ROLE only.
    std::set<std::string> defaultRoles() const
    {
        std::set<std::string> roles;
        DictionaryAccess access(*state);
        EngineStatement st(db(), "SELECT g.role FROM ora_role_grants g JOIN ora_roles r ON r.role = g.role "
                                 "WHERE g.grantee = ?1 AND r.password_hash IS NULL");
        st.bindAll(state->user);
        while (st.step())
            roles.insert(st.text(0));
        return roles;
    }

    long long setRole(const std::string& role, const std::string& password)
    {
        if (role == "NONE") {
            state->enabledRoles = state->user == "TORKA" ? std::set<std::string>{} : defaultRoles();
            loadPrivileges(*state);
            return 0;
        }
        std::vector<std::string> row;
        if (!runDictionary(*state, "SELECT salt, password_hash FROM ora_roles WHERE role = ?1", {role}, &row))
            throw DatabaseError(QString::fromStdString("ORA-01919: role '" + role + "' does not exist"));
        if (state->user != "TORKA" &&
            !runDictionary(*state, "SELECT 1 FROM ora_role_grants WHERE grantee = ?1 AND role = ?2", {state->user, role}))
            throw DatabaseError(QString::fromStdString("ORA-01924: role '" + role + "' not granted or does not exist"));
        if (!row[1].empty() && !sameText(hashPassword(QString::fromStdString(row[0]), QString::fromStdString(password)),
                                         QString::fromStdString(row[1])))
            throw DatabaseError(QString::fromStdString("ORA-01979: missing or invalid password for role '" + role + "'"));
        state->enabledRoles = state->user == "TORKA" ? std::set<std::string>{} : defaultRoles();
        state->enabledRoles.insert(role);
        loadPrivileges(*state);
        return 0;
    }

    // GRANT ... ON object TO ...: the owner's, on a table or view of the file.
    long long grantOn(const GrantStatement& g)
    {
        Name name;
        name.parts = g.object;
        name.quoted.assign(g.object.size(), false);
        std::string physical;
        try {
            physical = tableName(name);
        } catch (const SqlError& e) {
            throw DatabaseError(QString::fromUtf8(e.what()));
        }
        try {
            grant(*state, g, physical);
        } catch (const OracleError& e) {
            throw DatabaseError(QString::fromStdString(e.what()));
        }
        loadPrivileges(*state);
        return 0;
    }

    // CREATE ROLE name: the owner's; a role made so has no password.
    long long createRoleStatement(const std::string& role)
    {
        if (state->checked)
            throw DatabaseError(QStringLiteral("ORA-01031: insufficient privileges"));
        if (runDictionary(*state, "SELECT 1 FROM ora_roles WHERE role = ?1 UNION ALL SELECT 1 FROM ora_users WHERE username = ?1",
                          {role}))
            throw DatabaseError(QString::fromStdString("ORA-01921: role name '" + role + "' conflicts with another user or role name"));
        runDictionary(*state, "INSERT INTO ora_roles (role, role_id) "
                              "VALUES (?1, (SELECT coalesce(max(role_id), 1000) + 1 FROM ora_roles))", {role});
        return 0;
    }
};

OracleDialect::OracleDialect() : impl_(std::make_unique<Impl>()) {}
OracleDialect::~OracleDialect() = default;

OracleSession* OracleDialect::stateOf(EngineSession& session)
{
    return static_cast<OracleSession*>(session.dialectState().get());
}

void OracleDialect::attach(EngineSession& session)
{
    impl_->session = &session;
    impl_->state = std::make_shared<OracleSession>();
    impl_->state->db = session.handle();
    impl_->state->engine = &session;
    session.dialectState() = impl_->state;
    sqlite3* db = session.handle();
    // A double-quoted name that matches nothing is an error, never a text.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    registerOracleFunctions(db, impl_->state.get());
    // Every statement of the connection is checked from here on; the set-up's own are the stand-in's.
    impl_->state->columnHidden = secretColumnHidden;
    guardDictionary(*impl_->state);
    {
        DictionaryAccess setUp(*impl_->state);
        // Oracle compares texts with their letter case, LIKE too.
        session.exec("PRAGMA case_sensitive_like = ON");
        session.exec("CREATE TEMP TABLE IF NOT EXISTS ora_dual (DUMMY TEXT); "
                     "INSERT INTO temp.ora_dual SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM temp.ora_dual)");
        // A freed cell is wiped, so that a value replaced (a secret sealed) leaves no copy in the page.
        session.exec("PRAGMA secure_delete = FAST");
        impl_->prepareStorage();
        // A file made before the secret columns were sealed gets its seal triggers and its clear
        // values sealed, once.
        guardSecretColumns(*impl_->state);
        impl_->createSessionObjects();
        impl_->attachLinks();
    }
    impl_->login();
}

void OracleDialect::schemasCreated(EngineSession& session)
{
    if (OracleSession* state = stateOf(session); state && !state->checked) {
        guardCompanyRows(*state);
        guardCompanyChildren(*state);
        guardAuditLog(*state);
        guardPackageColumns(*state);
        guardInsertColumns(*state);
        guardSecretColumns(*state);
    }
}

QString OracleDialect::describeError(int engineCode, const QString& engineMessage)
{
    (void)engineCode;
    return oracleErrorText(engineMessage);
}

namespace {

// SET ROLE role IDENTIFIED BY password, read here rather than by the SQL parser:
// a password is one identifier even when it starts with digits ("12ab34", which
// the parser would split into a number and a name), and no error text may show
// any part of it. nullopt when the statement is not of this form.
struct RoleWithPassword {
    std::string role, password;
};

// Whether a block has a statement that writes (or may: a sequence, a lock); a
// block whose words cannot be read counts as writing.
// Whether a statement failed because the file's write lock was not granted to it.
bool refusedForTheWriteLock(const DatabaseError& e)
{
    return (e.engineCode() & 0xff) == SQLITE_BUSY || e.Message().contains(QLatin1String(sqlite3_errstr(SQLITE_BUSY)));
}

bool blockMayWrite(const std::string& source)
{
    static const std::set<std::string> writing = {"INSERT", "UPDATE", "DELETE", "MERGE",  "CREATE", "DROP",
                                                  "ALTER",  "TRUNCATE", "NEXTVAL", "LOCK", "GRANT",  "REVOKE"};
    try {
        // SELECT ... FOR UPDATE locks rows, not the file: its rows stay locked until the
        // session commits, as a statement of its own keeps them.
        bool afterFor = false;
        for (const Token& t : tokenize(source)) {
            if (t.kind == TokenKind::Identifier && writing.count(t.upper) && !(afterFor && t.upper == "UPDATE"))
                return true;
            afterFor = t.kind == TokenKind::Identifier && t.upper == "FOR";
        }
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

// Whether the UTF-8 text holds a word of upper-case ASCII letters in any letter case, as
// QString::contains(..., Qt::CaseInsensitive) tells it for these words (no other character
// folds to one of their letters), without folding the whole text.
bool containsIgnoringCase(std::string_view text, std::string_view word)
{
    if (word.empty() || text.size() < word.size())
        return word.empty();
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < word.size() && (text[at + i] & ~0x20) == word[i])
            ++i;
        if (i == word.size())
            return true;
    }
    return false;
}

std::optional<RoleWithPassword> roleWithPassword(const QString& statement)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*SET\\s+ROLE\\s+(\"[^\"]+\"|[A-Za-z][A-Za-z0-9_$#]*)\\s+IDENTIFIED\\s+BY(\\s+|(?=\"))(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = form.match(statement);
    if (!m.hasMatch())
        return std::nullopt;
    static const QRegularExpression password(
        QStringLiteral("^(\"([^\"]+)\"|([A-Za-z0-9_$#]+))\\s*;?\\s*$"));
    const auto p = password.match(m.captured(3));
    if (!p.hasMatch())
        throw DatabaseError(QStringLiteral("ORA-00988: missing or invalid password(s)"), SQLITE_ERROR);
    const QString role = m.captured(1);
    RoleWithPassword out;
    out.role = role.startsWith(u'"') ? role.mid(1, role.size() - 2).toStdString() : role.toUpper().toStdString();
    out.password = (p.captured(2).isEmpty() ? p.captured(3) : p.captured(2)).toStdString();
    return out;
}

} // namespace

std::shared_ptr<const Translation> OracleDialect::translate(const QString& statement)
{
    const std::string text = statement.toStdString();
    auto translation = std::make_shared<Translation>();
    Impl* impl = impl_.get();
    if (const auto role = roleWithPassword(statement)) {
        translation->run = [impl, role = *role](EngineSession&, ParameterValues&) {
            return impl->setRole(role.role, role.password);
        };
        return translation;
    }
    // GRANT and CREATE ROLE, the owner's statements of the schema's grants: read only
    // when the text has the word, so that no other statement is read twice.
    const bool grantWord = containsIgnoringCase(text, "GRANT");
    try {
        if (const auto g = grantWord ? parseGrant(text) : std::nullopt) {
            translation->run = [impl, g = *g](EngineSession&, ParameterValues&) { return impl->grantOn(g); };
            return translation;
        }
    } catch (const OracleError& e) {
        throw DatabaseError(QString::fromStdString(e.what()), SQLITE_ERROR);
    }
    if (const auto role = containsIgnoringCase(text, "ROLE") ? parseCreateRole(text) : std::nullopt) {
        translation->run = [impl, role = *role](EngineSession&, ParameterValues&) { return impl->createRoleStatement(role); };
        return translation;
    }
    Statement st;
    try {
        st = parseStatement(text);
    } catch (const SqlError& e) {
        throw DatabaseError(QString::fromUtf8(e.what()), SQLITE_ERROR);
    }
    try {
        switch (st.kind) {
        case StatementKind::Block: {
            const std::string source = st.source;
            const bool writes = blockMayWrite(source);
            translation->run = [impl, source, writes](EngineSession& session, ParameterValues& params) {
                BlockEnvironment env{session, *impl->state,
                                     [impl](const std::set<std::string>* vars) { return impl->hooks(vars); }};
                // Outside a transaction a block that writes is a transaction of its own,
                // holding the write lock from the start (waiting for it), so that no
                // statement of it is refused halfway because another connection began
                // writing. A block that only reads (the session set-up's) takes no lock
                // that would keep it waiting for a writer.
                if (session.inTransaction())
                    return runBlock(env, source, params);
                if (!writes) {
                    // A block that names no write may still write through a package routine;
                    // read first, its write is refused at once, not waited for, when another
                    // connection committed meanwhile. The block is one statement, undone
                    // whole by its failure: it runs again holding the write lock from the start.
                    try {
                        return runBlock(env, source, params);
                    } catch (const DatabaseError& e) {
                        if (session.inTransaction() || !refusedForTheWriteLock(e))
                            throw;
                    }
                }
                session.startTransaction();
                long long rows = 0;
                try {
                    rows = runBlock(env, source, params);
                } catch (...) {
                    session.rollback();
                    throw;
                }
                session.commit();
                return rows;
            };
            return translation;
        }
        case StatementKind::Commit:
            translation->run = [](EngineSession& session, ParameterValues&) {
                session.commit();
                return 0LL;
            };
            return translation;
        case StatementKind::Rollback:
            translation->run = [](EngineSession& session, ParameterValues&) {
                session.rollback();
                return 0LL;
            };
            return translation;
        case StatementKind::SetRole: {
            const std::string role = st.role, password = st.rolePassword;
            translation->run = [impl, role, password](EngineSession&, ParameterValues&) {
                return impl->setRole(role, password);
            };
            return translation;
        }
        case StatementKind::CreateSequence: {
            const std::string name = impl->objectName(st.objectName);
            const long long start = st.start, increment = st.increment;
            translation->run = [impl, name, start, increment](EngineSession&, ParameterValues&) {
                if (runDictionary(*impl->state, "SELECT 1 FROM ora_sequences WHERE name = ?1", {name}))
                    throw DatabaseError(QStringLiteral("ORA-00955: name is already used by an existing object"));
                runDictionary(*impl->state, "INSERT INTO ora_sequences (name, last_value, increment_by) VALUES (?1, ?2, ?3)",
                              {name, std::to_string(start - increment), std::to_string(increment)});
                return 0LL;
            };
            return translation;
        }
        case StatementKind::Drop:
            if (st.objectType == "SEQUENCE") {
                const std::string name = impl->objectName(st.objectName);
                translation->run = [impl, name](EngineSession&, ParameterValues&) {
                    if (!runDictionary(*impl->state, "DELETE FROM ora_sequences WHERE name = ?1 RETURNING name", {name}))
                        throw DatabaseError(QStringLiteral("ORA-02289: sequence does not exist"));
                    return 0LL;
                };
                return translation;
            }
            if (st.objectType == "TABLE") {
                // A global temporary table goes with its copy in this session and its mark.
                const std::string name = impl->objectName(st.objectName);
                if (impl->isTemporaryTable(name)) {
                    translation->run = [impl, name](EngineSession&, ParameterValues&) {
                        return impl->dropTemporaryTable(name);
                    };
                    return translation;
                }
            }
            break;
        case StatementKind::CreateView:
            if (st.orReplace) {
                const Written w = writeStatement(st, impl->hooks());
                const std::string drop = "DROP VIEW IF EXISTS " + quoteTable(impl->objectName(st.objectName));
                const std::string create = w.sql;
                translation->run = [drop, create](EngineSession& session, ParameterValues&) {
                    session.exec(drop);
                    session.exec(create);
                    return 0LL;
                };
                return translation;
            }
            break;
        case StatementKind::CreateTable:
            if (st.temporary) {
                const Written w = writeStatement(st, impl->hooks());
                const std::string name = impl->objectName(st.table);
                const std::string create = w.sql;
                translation->run = [impl, create, name](EngineSession&, ParameterValues&) {
                    return impl->createTemporaryTable(create, name);
                };
                return translation;
            }
            break;
        default:
            break;
        }
        Written w = writeStatement(st, impl->hooks());
        impl->check(w.sql);
        translation->sqliteText = std::move(w.sql);
        translation->returnsRows = w.returnsRows;
        translation->columnTypes = std::move(w.columnTypes);
        if (st.kind == StatementKind::Select && st.query && st.query->forUpdate)
            translation->lockRows =
                rowLocker(st, impl->hooks(), [impl](const Name& name) { return impl->tableName(name); });
    } catch (const SqlError& e) {
        throw DatabaseError(QString::fromUtf8(e.what()), SQLITE_ERROR);
    }
    return translation;
}

void installOracleDialect()
{
    setDefaultDialectFactory([] { return std::make_shared<OracleDialect>(); });
}

namespace {
// The stand-in is the embedded engine's dialect from the moment the platform library loads.
const bool installed = [] {
    installOracleDialect();
    return true;
}();
} // namespace

} // namespace torka::db::oracle
