#include "platform/db/dialect/Packages.h"

#include "platform/db/DatabaseLinks.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/TablePrivileges.h"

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

PackageRegistry& PackageRegistry::instance()
{
    // Never destroyed: the library's unload removes its routines after the
    // process's exit handlers have run, and must find the registry whole.
    static PackageRegistry* const registry = new PackageRegistry;
    return *registry;
}

PackageRegistry::PackageRegistry() { registerDatabasePackages(*this); }

void PackageRegistry::define(const std::string& fullName, PackageRoutine routine, const char* description)
{
    std::lock_guard lock(mutex_);
    routines_[QString::fromStdString(fullName).toUpper().toStdString()] = Entry{std::move(routine), description};
    version_.fetch_add(1, std::memory_order_acq_rel);
}

void PackageRegistry::undefine(const std::string& fullName)
{
    std::lock_guard lock(mutex_);
    routines_.erase(QString::fromStdString(fullName).toUpper().toStdString());
    version_.fetch_add(1, std::memory_order_acq_rel);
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
        // A routine called through a link (NAME@MASTER) is the same stand-in, run on the
        // link's database; tests read and set its calls under the whole name.
        auto found = routines_.find(fullName.substr(0, fullName.find('@')));
        if (found == routines_.end())
            throw OracleError(6550, "PLS-00201: identifier '" + fullName + "' must be declared");
        routine = found->second.routine;
    }
    // A package runs with its owner's rights, whoever calls it.
    DefinerRights rights(session);
    const size_t at = fullName.find('@');
    struct OnDatabase {
        OracleSession& s;
        std::string before;
        ~OnDatabase() { s.link = before; }
    } onDatabase{session, session.link};
    session.link = at == std::string::npos ? std::string() : LinkDatabaseName(fullName.substr(at + 1));
    return routine(session, args);
}

bool PackageRegistry::resolve(const std::string& fullName, Resolved& resolved) const
{
    if (fullName.find('@') != std::string::npos)
        return false;
    std::lock_guard lock(mutex_);
    if (recording_)
        return false;
    const auto found = routines_.find(fullName);
    if (found == routines_.end())
        return false;
    resolved.version = version_.load(std::memory_order_acquire);
    resolved.routine = found->second.routine;
    return true;
}

SqlValue PackageRegistry::callResolved(const Resolved& resolved, OracleSession& session, std::vector<SqlValue>& args)
{
    DefinerRights rights(session);
    struct OffLink {
        OracleSession& s;
        std::string before;
        ~OffLink() { s.link = std::move(before); }
    } offLink{session, std::move(session.link)};
    session.link.clear();
    return resolved.routine(session, args);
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
