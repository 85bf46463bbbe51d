// Sequences and package calls: NEXTVAL, CURRVAL and the package stand-ins called from SQL.
#include "platform/db/dialect/OracleFunctionsPrivate.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/LockHolder.h"
#include "platform/db/dialect/CompanyRows.h"
#include "platform/db/dialect/DictionaryAccess.h"
#include "platform/db/dialect/Packages.h"
#include "platform/db/dialect/TablePrivileges.h"
#include "platform/system/SeloSegredo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace torka::db::oracle {

using namespace functions;

namespace functions {

namespace {

// Oracle's text for a lock that was not granted in the busy handler's time.
const char* const lockTimedOut = "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";

// The same, naming the workstation that holds the lock.
[[noreturn]] void failLockNotGranted(const OracleSession& s)
{
    if (s.engine)
        throw std::runtime_error(lockNotGrantedMessage(s.engine->path()).toStdString());
    oraFail(lockTimedOut);
}

bool isLockError(int engineCode)
{
    const int primary = engineCode & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

ORA_FUNCTION(oraNextval)
{
    (void)argc;
    guarded(ctx, [&] {
        OracleSession& s = sessionOf(ctx);
        const std::string name = textOf(argv[0]);
        long long value = 0;
        try {
            DictionaryAccess access(s);
            // A sequence through a link ("ora_link_master.torka_ven__sq") counts in the link's file.
            const size_t dot = name.find('.');
            const bool local = dot == std::string::npos;
            // Drawn, then read: the engine runs an UPDATE ... RETURNING through a temporary table
            // of its own, which costs more than the second statement. Drawn once per row of an
            // insert: the file's own sequences are prepared once per connection, kept apart from
            // the session's statements (their rights are the dictionary's).
            static const std::string drawLocal =
                definerStatement("UPDATE ora_sequences SET last_value = last_value + increment_by WHERE name = ?1");
            static const std::string readLocal = definerStatement("SELECT last_value FROM ora_sequences WHERE name = ?1");
            const auto statement = [&](const std::string& cachedText, const char* verb, const char* rest) {
                if (local && s.engine)
                    return EngineStatement::cached(*s.engine, cachedText);
                const std::string table = local ? "ora_sequences" : "\"" + name.substr(0, dot) + "\".ora_sequences";
                return EngineStatement(s.db, verb + table + rest);
            };
            const std::string sequence = local ? name : name.substr(dot + 1);
            statement(drawLocal, "UPDATE ", " SET last_value = last_value + increment_by WHERE name = ?1").bindAll(sequence).run();
            EngineStatement read = statement(readLocal, "SELECT last_value FROM ", " WHERE name = ?1");
            if (!read.bindAll(sequence).step())
                oraFail("ORA-02289: sequence does not exist");
            value = read.integer(0);
            read.run();
        } catch (const DatabaseError& e) {
            if (isLockError(e.engineCode()))
                failLockNotGranted(s);
            if (e.Message().startsWith(QLatin1String("no such table")))
                oraFail("ORA-02289: sequence does not exist");
            throw std::runtime_error(e.Message().toStdString());
        }
        s.currentValues[name] = value;
        sqlite3_result_int64(ctx, value);
    });
}

ORA_FUNCTION(oraCurrval)
{
    (void)argc;
    guarded(ctx, [&] {
        OracleSession& s = sessionOf(ctx);
        const std::string name = textOf(argv[0]);
        auto found = s.currentValues.find(name);
        if (found == s.currentValues.end()) {
            bool exists = false;
            try {
                DictionaryAccess access(s);
                EngineStatement st(s.db, "SELECT 1 FROM ora_sequences WHERE name = ?1");
                exists = st.bindAll(name).step();
            } catch (const DatabaseError& e) {
                if (isLockError(e.engineCode()))
                    failLockNotGranted(s);
                if (!e.Message().startsWith(QLatin1String("no such table")))
                    throw std::runtime_error(e.Message().toStdString());
            }
            if (!exists)
                oraFail("ORA-02289: sequence does not exist");
            oraFail("ORA-08002: sequence CURRVAL is not yet defined in this session");
        }
        sqlite3_result_int64(ctx, found->second);
    });
}

// Puts an argument in `out` as a fresh value of it would be, reusing the room its text had.
void assignValue(SqlValue& out, sqlite3_value* v)
{
    out.integer = 0;
    out.real = 0;
    out.text.clear();
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        out.type = SqlValue::Integer;
        out.integer = static_cast<long long>(sqlite3_value_int64(v));
        break;
    case SQLITE_FLOAT:
        out.type = SqlValue::Real;
        out.real = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT:
        if (const unsigned char* t = sqlite3_value_text(v))
            out.text.assign(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_value_bytes(v)));
        out.type = out.text.empty() ? SqlValue::Null : SqlValue::Text;
        break;
    case SQLITE_BLOB:
        out.type = SqlValue::Blob;
        if (const int size = sqlite3_value_bytes(v); size > 0)
            out.text.assign(static_cast<const char*>(sqlite3_value_blob(v)), static_cast<std::size_t>(size));
        break;
    default:
        out.type = SqlValue::Null;
        break;
    }
}

// The argument lists of the calls under way, one per depth (a routine's statement may call
// another routine): a list and its texts keep their room from call to call, so a statement
// that calls a routine on every row makes no list and no text per row.
class ArgumentLists {
public:
    ArgumentLists()
    {
        if (depth_ == lists_.size())
            lists_.push_back(std::make_unique<std::vector<SqlValue>>());
        args_ = lists_[depth_++].get();
    }
    ~ArgumentLists() { --depth_; }
    ArgumentLists(const ArgumentLists&) = delete;
    ArgumentLists& operator=(const ArgumentLists&) = delete;
    std::vector<SqlValue>& args() { return *args_; }

private:
    static thread_local std::vector<std::unique_ptr<std::vector<SqlValue>>> lists_;
    static thread_local std::size_t depth_;
    std::vector<SqlValue>* args_;
};

thread_local std::vector<std::unique_ptr<std::vector<SqlValue>>> ArgumentLists::lists_;
thread_local std::size_t ArgumentLists::depth_ = 0;

// The routine a statement's call names, kept with the statement's constant name (the
// engine's auxiliary data of the argument) for the rows after the first.
void dropResolved(void* resolved) { delete static_cast<PackageRegistry::Resolved*>(resolved); }

SqlValue callRoutine(sqlite3_context* ctx, sqlite3_value* name, std::vector<SqlValue>& args)
{
    PackageRegistry& registry = PackageRegistry::instance();
    auto* resolved = static_cast<PackageRegistry::Resolved*>(sqlite3_get_auxdata(ctx, 0));
    if (resolved && registry.current(*resolved))
        return PackageRegistry::callResolved(*resolved, sessionOf(ctx), args);
    const std::string fullName = textOf(name);
    auto fresh = std::make_unique<PackageRegistry::Resolved>();
    if (registry.resolve(fullName, *fresh)) {
        // The engine keeps the data only for a constant argument; it may drop it at once.
        sqlite3_set_auxdata(ctx, 0, fresh.release(), dropResolved);
        resolved = static_cast<PackageRegistry::Resolved*>(sqlite3_get_auxdata(ctx, 0));
        if (resolved)
            return PackageRegistry::callResolved(*resolved, sessionOf(ctx), args);
    }
    return registry.call(fullName, sessionOf(ctx), args);
}

ORA_FUNCTION(oraCall)
{
    guarded(ctx, [&] {
        ArgumentLists lists;
        std::vector<SqlValue>& args = lists.args();
        args.resize(static_cast<std::size_t>(argc > 1 ? argc - 1 : 0));
        for (int k = 1; k < argc; ++k)
            assignValue(args[static_cast<std::size_t>(k - 1)], argv[k]);
        const SqlValue r = callRoutine(ctx, argv[0], args);
        switch (r.type) {
        case SqlValue::Null:
            sqlite3_result_null(ctx);
            break;
        case SqlValue::Integer:
            sqlite3_result_int64(ctx, r.integer);
            break;
        case SqlValue::Real:
            sqlite3_result_double(ctx, r.real);
            break;
        case SqlValue::Text:
            resultText(ctx, r.text);
            break;
        case SqlValue::Blob:
            sqlite3_result_blob(ctx, r.text.data(), static_cast<int>(r.text.size()), SQLITE_TRANSIENT);
            break;
        }
    });
}

// ora_empresa_negada(codigo_empresa, 'I' | 'U' | 'D'): 1 when the session may not
// write a row of that company (the company guards, CompanyRows.h); a row without
// a company is nobody's.
ORA_FUNCTION(oraEmpresaNegada)
{
    guarded(ctx, [&] {
        (void)argc;
        const std::string operation = textOf(argv[1]);
        const bool denied = sqlite3_value_type(argv[0]) != SQLITE_NULL &&
                            companyWriteDenied(sessionOf(ctx), sqlite3_value_double(argv[0]),
                                               operation.empty() ? 'U' : operation[0]);
        sqlite3_result_int(ctx, denied ? 1 : 0);
    });
}

// ora_sessao_conferida(): 1 when the session's writes are checked (a user other than
// the owner, outside the package stand-ins): the stand-in's column guards.
ORA_FUNCTION(oraSessaoConferida)
{
    guarded(ctx, [&] {
        (void)argc;
        (void)argv;
        const OracleSession& s = sessionOf(ctx);
        sqlite3_result_int(ctx, s.checked && s.definerRights == 0 ? 1 : 0);
    });
}

// ora_insercao_negada(table, column): 1 when the session may not give the column
// of the table a value on insert (the insert guard, TablePrivileges.h).
ORA_FUNCTION(oraInsercaoNegada)
{
    guarded(ctx, [&] {
        (void)argc;
        const std::string table = textOf(argv[0]);
        const std::string column = textOf(argv[1]);
        sqlite3_result_int(ctx, insertColumnDenied(sessionOf(ctx), table.c_str(), column.c_str()) ? 1 : 0);
    });
}

// ora_sela_segredo(text, context): the text sealed with the installation's key, for the
// seal triggers of the secret columns (SecretColumns.h); raises when the key cannot be had.
ORA_FUNCTION(oraSelaSegredo)
{
    guarded(ctx, [&] {
        (void)argc;
        if (isNull(argv[0])) {
            sqlite3_result_null(ctx);
            return;
        }
        resultQText(ctx, torka::system::SelaSegredo(QString::fromStdString(textOf(argv[0])), QString::fromStdString(textOf(argv[1]))));
    });
}

} // namespace

std::span<const FunctionDefinition> sequenceFunctions()
{
    static const FunctionDefinition definitions[] = {
        {"ora_nextval", 1, oraNextval, false},
        {"ora_currval", 1, oraCurrval, false},
        {"ora_call", -1, oraCall, false},
        {"ora_empresa_negada", 2, oraEmpresaNegada, false},
        {"ora_sessao_conferida", 0, oraSessaoConferida, false},
        {"ora_insercao_negada", 2, oraInsercaoNegada, false},
        {"ora_sela_segredo", 2, oraSelaSegredo, false},
    };
    return definitions;
}

} // namespace functions

} // namespace torka::db::oracle
