// The database links of the installation: the Oracle links (MASTER) by which a
// statement names the tables, sequences and packages of another database. Each
// link is a second database file of the one-file layout, named by the
// installation ([LinksBanco] of torka.ini, read by the host) or by a test. A
// session attaches every configured link's file when it connects, as the engine
// database "ora_link_<name>", so that a transaction over both files commits or
// rolls back as one. The setting is the process's: it holds for the connections
// opened after it is set.
#pragma once

#include <QString>

#include <map>
#include <string>

namespace torka::db {

// Names the file of a link (any letter case); an empty file removes the link.
void SetDatabaseLink(const QString& name, const QString& file);
// The links set, by upper-case name.
std::map<std::string, QString> DatabaseLinks();
// The engine database a link is attached as ("ora_link_master").
std::string LinkDatabaseName(const std::string& linkName);

} // namespace torka::db
