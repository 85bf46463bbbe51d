#include "platform/db/dialect/SecretColumns.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/DialectText.h"
#include "platform/db/dialect/SqliteWriter.h"
#include "platform/db/dialect/DictionaryAccess.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/TablePrivileges.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace torka::db::oracle {

namespace {

// Every column that holds a password, key or token a service is reached with. The
// contexts of the columns sealed before this list are kept as they were, so that their
// sealed values still open.
constexpr SecretColumn kSecrets[] = {
    {"TORKA_VEN.PARAMETROS", "SENHA_SAFE_TRACE", "CODIGO_EMPRESA", "SENHA_SAFE_TRACE", nullptr},
    {"TORKA_VEN.PARAMETROS", "WEB_SERVICE_SENHA", "CODIGO_EMPRESA", "WEB_SERVICE_SENHA", nullptr},
    {"TORKA_NFE.PARAMETROS", "XML_SENHA", "CODIGO_EMPRESA", "XML_SENHA", nullptr},
    {"TORKA_NFE.PARAMETROS", "EDOC_SENHA", "CODIGO_EMPRESA", "EDOC_SENHA", nullptr},
    {"TORKA_NFE.PARAMETROS", "SENHA_CERTIFICADO", "CODIGO_EMPRESA", "SENHA_CERTIFICADO", nullptr},
    {"TORKA_NFE.PARAMETROS", "SENHA_EMAIL", "CODIGO_EMPRESA", "SENHA_EMAIL", nullptr},
    {"TORKA_NFE.PARAMETROS", "CSRT_RESP_TECNICO", "CODIGO_EMPRESA", "CSRT_RESP_TECNICO", nullptr},
    {"TORKA_PDV.PARAMETROS", "EDOC_SENHA", "CODIGO_EMPRESA", "EDOC_SENHA", nullptr},
    // The SAT server's log-in: the four values of its cookie.
    {"TORKA_PDV.SAT_SERVIDOR", "CNPJ", "CODIGO_EMPRESA", "SAT_CNPJ", nullptr},
    {"TORKA_PDV.SAT_SERVIDOR", "GRUPO", "CODIGO_EMPRESA", "SAT_GRUPO", nullptr},
    {"TORKA_PDV.SAT_SERVIDOR", "USUARIO", "CODIGO_EMPRESA", "SAT_USUARIO", nullptr},
    {"TORKA_PDV.SAT_SERVIDOR", "SENHA", "CODIGO_EMPRESA", "SAT_SENHA", nullptr},
    {"TORKA_FIS.SEGURADORA", "SENHA_WEB_SERVICE", "ID_SEGURADORA", "SENHA_WEB_SERVICE", nullptr},
    {"TORKA_VEN.ENTIDADE", "SENHA_EMAIL_REMETENTE", "ID_ENTIDADE", "SENHA_EMAIL_REMETENTE", nullptr},
    {"TORKA_MAT.INTEGRACAO_API", "SENHA", "ID_INTEGRACAO_API", "INTEGRACAO_API_SENHA", "TORKA_INTEGRACAO"},
    {"TORKA_MAT.INTEGRACAO_API", "TOKEN", "ID_INTEGRACAO_API", "INTEGRACAO_API_TOKEN", "TORKA_INTEGRACAO"},
};

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string hiddenKey(const std::string& table, const std::string& column) { return lower(table) + '\x1f' + lower(column); }

const std::set<std::string>& hidden()
{
    static const std::set<std::string> keys = [] {
        std::set<std::string> k;
        for (const SecretColumn& c : kSecrets)
            k.insert(hiddenKey(secretPhysicalTable(c), c.column));
        return k;
    }();
    return keys;
}

std::string triggerName(const SecretColumn& c, char event)
{
    return std::string("ora_segredo_") + event + "__" + secretPhysicalTable(c) + "__" + lower(c.column);
}

bool hasColumn(OracleSession& s, const std::string& table, const std::string& column)
{
    EngineStatement st(s.db, "SELECT 1 FROM pragma_table_info(?1, 'main') WHERE lower(name) = ?2");
    return st.bindAll(table, column).step();
}

// A value to seal: there, not empty, not sealed already.
std::string clearValue(const std::string& value)
{
    return value + " IS NOT NULL AND " + value + " <> '' AND substr(" + value + ", 1, 6) <> 'selo1:'";
}

void createTriggers(OracleSession& s, const SecretColumn& c)
{
    const std::string table = quoteIdentifier(secretPhysicalTable(c));
    const std::string column = quoteIdentifier(lower(c.column));
    const std::string seal = "BEGIN UPDATE " + table + " SET " + column + " = ora_sela_segredo(NEW." + column + ", " +
                             quotedLiteral(c.context) + ") WHERE rowid = NEW.rowid; END";
    EngineStatement(s.db, "CREATE TRIGGER IF NOT EXISTS " + quoteIdentifier(triggerName(c, 'i')) + " AFTER INSERT ON " +
                              table + " WHEN " + clearValue("NEW." + column) + " " + seal)
        .run();
    EngineStatement(s.db, "CREATE TRIGGER IF NOT EXISTS " + quoteIdentifier(triggerName(c, 'u')) + " AFTER UPDATE OF " +
                              column + " ON " + table + " WHEN " + clearValue("NEW." + column) + " " + seal)
        .run();
}

void sealClearValues(OracleSession& s, const SecretColumn& c)
{
    const std::string table = quoteIdentifier(secretPhysicalTable(c));
    const std::string column = quoteIdentifier(lower(c.column));
    EngineStatement(s.db, "UPDATE " + table + " SET " + column + " = ora_sela_segredo(" + column + ", " +
                              quotedLiteral(c.context) + ") WHERE " + clearValue(column))
        .run();
}

} // namespace

std::span<const SecretColumn> secretColumns() { return kSecrets; }

const SecretColumn* findSecretColumn(const std::string& table, const std::string& column)
{
    const std::string t = upper(table), c = upper(column);
    for (const SecretColumn& s : kSecrets)
        if (t == s.table && c == s.column)
            return &s;
    return nullptr;
}

std::string secretPhysicalTable(const SecretColumn& c)
{
    std::string t = lower(c.table);
    const size_t dot = t.find('.');
    return t.substr(0, dot) + "__" + t.substr(dot + 1);
}

bool secretColumnHidden(const OracleSession& s, const char* table, const char* column, const char* via)
{
    if (!s.checked || s.definerRights > 0 || s.dictionaryAccess > 0 || !table || !column)
        return false;
    // The stand-in's own triggers (the seal above) read the value written.
    if (via && sqlite3_strnicmp(via, "ora_", 4) == 0)
        return false;
    return hidden().count(hiddenKey(table, column)) > 0;
}

void guardSecretColumns(OracleSession& s)
{
    DictionaryAccess access(s);
    DefinerRights rights(s);
    std::set<std::string> triggers;
    {
        EngineStatement st(s.db, "SELECT name FROM main.sqlite_schema WHERE type = 'trigger' AND name LIKE 'ora\\_segredo\\_%' "
                                 "ESCAPE '\\'");
        while (st.step())
            triggers.insert(st.text(0));
    }
    std::vector<const SecretColumn*> missing;
    for (const SecretColumn& c : kSecrets)
        if ((!triggers.count(triggerName(c, 'i')) || !triggers.count(triggerName(c, 'u'))) &&
            hasColumn(s, secretPhysicalTable(c), lower(c.column)))
            missing.push_back(&c);
    if (missing.empty() || sqlite3_db_readonly(s.db, "main") == 1)
        return;
    // Under the write lock, so that the triggers and the sealed values come in together and no
    // clear value is written in between by another process.
    const bool own = sqlite3_get_autocommit(s.db) != 0;
    if (own)
        EngineStatement(s.db, "BEGIN IMMEDIATE").run();
    try {
        for (const SecretColumn* c : missing) {
            createTriggers(s, *c);
            sealClearValues(s, *c);
        }
        if (own)
            EngineStatement(s.db, "COMMIT").run();
    } catch (...) {
        if (own)
            sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace torka::db::oracle
