// torka-sql --admin: the administration road of the embedded database's users,
// roles and companies (the stand-in's dictionary, which no session's SQL may
// read or write). It works on the file as its owner; a password comes from the
// first line of standard input, never from the command line.
#pragma once

#include <QString>
#include <QStringList>
#include <istream>

namespace torka::tools {

// Runs one command on the database file; returns the exit code (2 for a
// command line it does not know, after the usage).
int runAdministration(const QString& file, const QStringList& command, std::istream& input);

extern const char* const administrationUsage;

} // namespace torka::tools
