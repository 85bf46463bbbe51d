#include "platform/db/dialect/Packages.h"

#include "platform/db/dialect/OracleSession.h"

#include <sqlite3.h>

#include <QString>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace torka::db::oracle {

double SqlValue::number() const
{
    switch (type) {
    case Integer:
        return static_cast<double>(integer);
    case Real:
        return real;
    case Text: {
        QString t = QString::fromStdString(text).trimmed();
        t.replace(u',', u'.');
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? v : 0;
    }
    default:
        return 0;
    }
}

std::string SqlValue::toText() const
{
    switch (type) {
    case Integer:
        return std::to_string(integer);
    case Real: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", real);
        return buf;
    }
    case Text:
    case Blob:
        return text;
    default:
        return {};
    }
}

OracleError::OracleError(int code, const std::string& text)
    : std::runtime_error(code > 0 ? [&] {
          char prefix[16];
          std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
          return prefix + text;
      }()
                                  : text),
      code_(code), text_(text)
{
}

OracleError OracleError::fromMessage(const std::string& message)
{
    if (message.size() >= 10 && message.compare(0, 4, "ORA-") == 0 && message[9] == ':') {
        bool digits = true;
        for (int i = 4; i < 9; ++i)
            digits = digits && std::isdigit(static_cast<unsigned char>(message[static_cast<size_t>(i)]));
        if (digits) {
            size_t start = 10;
            while (start < message.size() && message[start] == ' ')
                ++start;
            return OracleError(std::stoi(message.substr(4, 5)), message.substr(start));
        }
    }
    return OracleError(0, message);
}

PackageRegistry& PackageRegistry::instance()
{
    static PackageRegistry registry;
    return registry;
}

PackageRegistry::PackageRegistry() { registerCorePackages(*this); }

void PackageRegistry::define(const std::string& fullName, PackageRoutine routine, const char* description)
{
    std::lock_guard lock(mutex_);
    routines_[QString::fromStdString(fullName).toUpper().toStdString()] = Entry{std::move(routine), description};
}

void PackageRegistry::undefine(const std::string& fullName)
{
    std::lock_guard lock(mutex_);
    routines_.erase(QString::fromStdString(fullName).toUpper().toStdString());
}

std::string PackageRegistry::canonical(const std::vector<std::string>& parts) const
{
    if (parts.empty() || parts.size() > 3)
        return {};
    std::string name;
    for (size_t i = 0; i < parts.size(); ++i)
        name += (i ? "." : "") + QString::fromStdString(parts[i]).toUpper().toStdString();
    std::lock_guard lock(mutex_);
    if (routines_.count(name))
        return name;
    if (parts.size() < 3 && routines_.count("TORKA." + name))
        return "TORKA." + name;
    return {};
}

SqlValue PackageRegistry::call(const std::string& fullName, OracleSession& session, std::vector<SqlValue>& args)
{
    PackageRoutine routine;
    {
        std::lock_guard lock(mutex_);
        if (recording_)
            calls_[fullName].push_back(args);
        auto hook = hooks_.find(fullName);
        if (hook != hooks_.end()) {
            if (!hook->second.error.empty())
                throw OracleError::fromMessage(hook->second.error);
            if (hook->second.hasAnswer)
                return hook->second.answer;
        }
        auto found = routines_.find(fullName);
        if (found == routines_.end())
            throw OracleError(6550, "PLS-00201: identifier '" + fullName + "' must be declared");
        routine = found->second.routine;
    }
    return routine(session, args);
}

void PackageRegistry::setAnswer(const std::string& fullName, SqlValue answer)
{
    std::lock_guard lock(mutex_);
    recording_ = true;
    Hook& h = hooks_[QString::fromStdString(fullName).toUpper().toStdString()];
    h.hasAnswer = true;
    h.answer = std::move(answer);
    h.error.clear();
}

void PackageRegistry::setError(const std::string& fullName, const std::string& oracleMessage)
{
    std::lock_guard lock(mutex_);
    recording_ = true;
    Hook& h = hooks_[QString::fromStdString(fullName).toUpper().toStdString()];
    h.error = oracleMessage;
}

std::vector<std::vector<SqlValue>> PackageRegistry::calls(const std::string& fullName) const
{
    std::lock_guard lock(mutex_);
    auto found = calls_.find(QString::fromStdString(fullName).toUpper().toStdString());
    return found == calls_.end() ? std::vector<std::vector<SqlValue>>{} : found->second;
}

void PackageRegistry::resetTestHooks()
{
    std::lock_guard lock(mutex_);
    hooks_.clear();
    calls_.clear();
    recording_ = true;
}

// ------------------------------------------------------- the core stand-ins

namespace {

SqlValue numberValue(double v)
{
    if (v == std::floor(v) && std::fabs(v) < 9e15)
        return SqlValue::of(static_cast<long long>(v));
    return SqlValue::of(v);
}

void requireArgs(const std::vector<SqlValue>& args, size_t n, const char* routine)
{
    if (args.size() != n)
        throw OracleError(6550, std::string("PLS-00306: wrong number or types of arguments in call to '") + routine + "'");
}

// One row of the user's company rights, or nothing.
bool companyRow(OracleSession& s, double company, SqlValue* rights)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(s.db,
                           "SELECT no_insert, no_update, no_delete FROM ora_user_companies "
                           "WHERE username = ?1 AND codigo_empresa = ?2",
                           -1, &st, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(st, 1, s.user.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 2, company);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    if (found && rights)
        for (int i = 0; i < 3; ++i)
            rights[i] = sqlite3_column_type(st, i) == SQLITE_NULL ? SqlValue::null()
                                                                  : SqlValue::of(static_cast<long long>(sqlite3_column_int64(st, i)));
    sqlite3_finalize(st);
    return found;
}

// The user's message inside an Oracle error text: the application error's own
// text, or a Portuguese sentence for the constraint errors; "" when there is none.
std::string userMessage(const std::string& message)
{
    std::string text = message;
    // Only the first error of a stack ("ORA-20001: ...\nORA-06512: at ...").
    const size_t stack = text.find("\nORA-");
    if (stack != std::string::npos)
        text.resize(stack);
    const OracleError e = OracleError::fromMessage(text);
    const int code = e.code();
    if (code >= 20000 && code <= 20999)
        return e.text();
    switch (code) {
    case 1:
        return "Registro já cadastrado (chave duplicada).";
    case 1400:
        return "Campo obrigatório não informado.";
    case 2291:
        return "Registro relacionado não encontrado.";
    case 2292:
        return "Registro não pode ser excluído: existem registros dependentes.";
    case 1403:
        return "Registro não encontrado.";
    case 1722:
        return "Número inválido.";
    default:
        return {};
    }
}

} // namespace

void registerCorePackages(PackageRegistry& r)
{
    r.define("TORKA.PKG_TORKA.SET_EMPRESA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "SET_EMPRESA");
        s.company = args[0].number();
        SqlValue rights[3];
        if (companyRow(s, s.company, rights)) {
            s.noInsert = rights[0].isNull() ? 0 : rights[0].integer;
            s.noUpdate = rights[1].isNull() ? 0 : rights[1].integer;
            s.noDelete = rights[2].isNull() ? 0 : rights[2].integer;
        } else {
            s.noInsert = s.noUpdate = s.noDelete = 0;
        }
        return SqlValue::null();
    }, "makes a company the session's current one and loads the user's rights in it");
    r.define("TORKA.PKG_TORKA.GET_EMPRESA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 0, "GET_EMPRESA");
        return numberValue(s.company);
    }, "the session's current company");
    r.define("TORKA.PKG_TORKA.GET_NO_INSERT", [](OracleSession& s, std::vector<SqlValue>&) {
        return SqlValue::of(s.noInsert);
    }, "1 when the user may not insert in the current company");
    r.define("TORKA.PKG_TORKA.GET_NO_UPDATE", [](OracleSession& s, std::vector<SqlValue>&) {
        return SqlValue::of(s.noUpdate);
    }, "1 when the user may not change records in the current company");
    r.define("TORKA.PKG_TORKA.GET_NO_DELETE", [](OracleSession& s, std::vector<SqlValue>&) {
        return SqlValue::of(s.noDelete);
    }, "1 when the user may not delete in the current company");
    r.define("TORKA.SET_NLS_PARAMETERS", [](OracleSession& s, std::vector<SqlValue>&) {
        s.nls = NlsSettings{};
        return SqlValue::null();
    }, "sets the session's Brazilian NLS settings (dd/mm/yyyy dates, decimal comma)");
    r.define("TORKA.PKG_ERRO.MENSAGEM_PKG", [](OracleSession&, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "MENSAGEM_PKG");
        return SqlValue::of(userMessage(args[0].toText()));
    }, "the user's message for a database error text; Null when it has none");
    r.define("TORKA.PKG_ERRO.MENSAGEM_ERRO", [](OracleSession&, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "MENSAGEM_ERRO");
        const std::string message = userMessage(args[0].toText());
        return SqlValue::of(message.empty() ? args[0].toText() : message);
    }, "the user's message for an error text; the text itself when it has none");
    r.define("TORKA.PERMISSAO_EMPRESA", [](OracleSession& s, std::vector<SqlValue>& args) {
        requireArgs(args, 1, "PERMISSAO_EMPRESA");
        if (args[0].isNull())
            return SqlValue::of(0LL);
        return SqlValue::of(companyRow(s, args[0].number(), nullptr) ? 1LL : 0LL);
    }, "1 when the session's user may work in the company, else 0");
}

std::string OracleSession::sysdate() const
{
    if (fixedClock)
        return *fixedClock;
    using namespace std::chrono;
    const auto now = system_clock::now() + duration_cast<system_clock::duration>(duration<double>(clockOffsetDays * 86400.0));
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

} // namespace torka::db::oracle
