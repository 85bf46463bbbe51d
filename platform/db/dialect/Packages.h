// The stand-ins for the database's PL/SQL packages and stored functions
// (PKG_TORKA, pkg_erro, ...), callable from SQL ("select
// TORKA.PKG_TORKA.Get_Empresa EMPRESA from dual") and from blocks
// ("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(:empresa); END;").
//
// Routines are registered by their full name (SCHEMA.PACKAGE.ROUTINE or
// SCHEMA.ROUTINE) in upper case; a name written without its schema is looked up
// in TORKA. Tests can give a routine a fixed answer, make it raise, and read the
// arguments of the calls made. The stand-ins themselves live in platform/db/packages
// (DatabasePackages.h), defined when the registry is first used.
#pragma once

#include "platform/db/dialect/OracleErrors.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace torka::db::oracle {

class OracleSession;

// A value as the engine holds it (text in UTF-8).
struct SqlValue {
    enum Type { Null, Integer, Real, Text, Blob } type = Null;
    long long integer = 0;
    double real = 0;
    std::string text;  // Text and Blob bytes

    static SqlValue null() { return {}; }
    static SqlValue of(long long v) { SqlValue x; x.type = Integer; x.integer = v; return x; }
    static SqlValue of(double v) { SqlValue x; x.type = Real; x.real = v; return x; }
    static SqlValue of(std::string v) { SqlValue x; x.type = v.empty() ? Null : Text; x.text = std::move(v); return x; }
    static SqlValue blob(std::string bytes) { SqlValue x; x.type = Blob; x.text = std::move(bytes); return x; }
    bool isNull() const { return type == Null; }
    double number() const;       // Null as 0; text read as a number (0 when it is none)
    std::string toText() const;  // Null as ""
    bool operator==(const SqlValue& o) const
    {
        return type == o.type && integer == o.integer && real == o.real && text == o.text;
    }
};

using PackageRoutine = std::function<SqlValue(OracleSession&, std::vector<SqlValue>& args)>;

class PackageRegistry {
public:
    static PackageRegistry& instance();

    // description: one line saying what the stand-in does.
    void define(const std::string& fullName, PackageRoutine routine, const char* description);
    // Removes a routine: a module that defined routines removes them before it
    // is unloaded, as their code and descriptions go with it.
    void undefine(const std::string& fullName);
    // The registered full name for a name as written (any case, schema optional); "" when unknown.
    std::string canonical(const std::vector<std::string>& upperParts) const;
    SqlValue call(const std::string& fullName, OracleSession& session, std::vector<SqlValue>& args);

    // A routine looked up once for a statement's call of it (the engine calls a function
    // once a row): valid while no routine is defined or removed, and while no test hook
    // records calls (a hooked call goes through call()).
    struct Resolved {
        std::uint64_t version = 0;
        PackageRoutine routine;
    };
    // Fills `resolved` for a name without a link; false when call() must run it (a link, a
    // test hook, an unknown name).
    bool resolve(const std::string& fullName, Resolved& resolved) const;
    bool current(const Resolved& resolved) const
    {
        return resolved.version == version_.load(std::memory_order_acquire) && !recording_.load(std::memory_order_acquire);
    }
    // Runs a current resolved routine as call() runs it: with its owner's rights, off any link.
    static SqlValue callResolved(const Resolved& resolved, OracleSession& session, std::vector<SqlValue>& args);

    // Test hooks. An answer replaces the routine; an error makes it raise the
    // given "ORA-nnnnn: text"; calls are recorded from the first hook on.
    void setAnswer(const std::string& fullName, SqlValue answer);
    void setError(const std::string& fullName, const std::string& oracleMessage);
    std::vector<std::vector<SqlValue>> calls(const std::string& fullName) const;
    void resetTestHooks();

private:
    PackageRegistry();
    struct Entry {
        PackageRoutine routine;
        const char* description = "";
    };
    struct Hook {
        bool hasAnswer = false;
        SqlValue answer;
        std::string error;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Entry> routines_;
    std::map<std::string, Hook> hooks_;
    std::map<std::string, std::vector<std::vector<SqlValue>>> calls_;
    std::atomic<bool> recording_ = false;
    // Counts the changes of routines_, so that a resolved routine knows it is stale.
    std::atomic<std::uint64_t> version_ = 1;
};

// Defines every stand-in (platform/db/packages, DatabasePackages.h); the registry runs it when
// it is made.
void registerDatabasePackages(PackageRegistry& registry);

} // namespace torka::db::oracle
