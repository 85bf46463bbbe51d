// The stand-in's users and roles: how a name and a password are kept in the dictionary,
// and the dictionary's own statements, shared by the login road and the administration road.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace torka::db::oracle {

struct OracleSession;

// A user's or role's name as the dictionary keeps it: trimmed, in capitals.
std::string accountName(const QString& name);
// The stored form of a password: salted and stretched.
QString hashPassword(const QString& salt, const QString& password);
QString newSalt();
// Compares two texts in a time that does not tell how much of them matched.
bool sameText(const QString& a, const QString& b);
// Runs the stand-in's own SQLite text on the dictionary, with text parameters ?1, ?2...;
// returns whether a row came back (its columns as texts into row, when given).
bool runDictionary(OracleSession& session, const char* sql, const std::vector<std::string>& args = {},
                   std::vector<std::string>* row = nullptr);

} // namespace torka::db::oracle
