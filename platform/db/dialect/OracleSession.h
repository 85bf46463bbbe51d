// The Oracle stand-in's state of one engine connection: who is logged in
// (USER, UID), the current company and rights that PKG_TORKA keeps, the enabled
// roles, the NLS settings, the clock behind SYSDATE and the sequences' CURRVAL.
// It lives in the engine session's dialect slot; the SQL functions of the
// connection read it through their user data.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

struct sqlite3;

namespace torka::db {
class EngineSession;
}

namespace torka::db::oracle {

struct NlsSettings {
    // The settings TORKA.SET_NLS_PARAMETERS gives a session: Brazilian dates and numbers.
    std::string dateFormat = "DD/MM/YYYY";
    char decimalSeparator = ',';
    char groupSeparator = '.';
    std::string dateLanguage = "BRAZILIAN PORTUGUESE";
};

class OracleSession {
public:
    sqlite3* db = nullptr;
    EngineSession* engine = nullptr;  // the session of db, whose statement cache the stand-ins use

    std::string user = "TORKA";  // upper case
    long long uid = 0;
    double company = 1;
    long long noInsert = 0, noUpdate = 0, noDelete = 0;
    std::set<std::string> enabledRoles;
    NlsSettings nls;

    // SYSDATE: the local clock moved by an offset, or a fixed value (tests).
    double clockOffsetDays = 0;
    std::optional<std::string> fixedClock;  // "YYYY-MM-DD HH:MM:SS"
    std::string sysdate() const;

    std::map<std::string, long long> currentValues;  // CURRVAL by physical sequence name

    // Above 0 while the stand-in's own statements use the dictionary (DictionaryAccess.h).
    int dictionaryAccess = 0;
    // Whether the session logged in as another user than the owner: its statements are
    // checked against his privileges and companies (TablePrivileges.h, CompanyRows.h).
    bool checked = false;
    // Above 0 while a package stand-in runs with its owner's rights (TablePrivileges.h).
    int definerRights = 0;
    // Whether a column the session's statement reads is a secret it sees as NULL
    // (SecretColumns.h); set when the dictionary's guard is installed.
    bool (*columnHidden)(const OracleSession&, const char* table, const char* column, const char* via) = nullptr;
    // The table privileges of the user, PUBLIC and the enabled roles (TablePrivileges.h).
    std::set<std::string> privileges;
    // While a package stand-in runs through a database link (PKG@MASTER): the engine
    // database of the link ("ora_link_master"), whose tables the stand-in works on;
    // empty for the session's own database.
    std::string link;
    // A stand-in's physical table in the database it runs on.
    std::string table(const std::string& physical) const { return link.empty() ? physical : link + "." + physical; }
};

} // namespace torka::db::oracle
