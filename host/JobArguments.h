// The checks of a job's command line, made before the job touches anything (a
// folder created, a file written, a row read for a bank): a refused argument
// throws JobRefusal with the reason in Portuguese, and the job's runner
// (HostRegistry) prints it and ends the job with exit code 2.
//
// And the two steps that put a job's output on disk without replacing anything:
// a folder created with the system's cause on failure, and a finished file moved
// to its name only when no file has that name.
#pragma once

#include <QString>
#include <QStringList>

namespace torka::host {

struct JobRefusal {
    QString message;
    bool showUsage = false;  // a malformed command line: the job's usage follows the message
};

// Throws JobRefusal.
[[noreturn]] void refuseArguments(const QString& message, bool showUsage = false);

// The job takes exactly `count` arguments (at least `count` when `orMore`).
void requireArgumentCount(const QStringList& arguments, int count, bool orMore = false);

// A whole number written with digits only ("-341", "+3", " 3", "3.0", "1e2" refused),
// between 1 and `maximum`. `what` names it in the message ("O lote").
qint64 positiveNumber(const QString& text, const QString& what, qint64 maximum);
// A bank's FEBRABAN code: one to three digits, 1 to 999.
int bankCode(const QString& text);

// A file or folder name: not empty, and without control characters (a newline, a
// tab, ...), which a bank's file names and the job's messages cannot carry.
QString pathName(const QString& text, const QString& what);
// A file that exists, is not a folder and can be read.
QString existingFile(const QString& text, const QString& what);
// A folder that exists.
QString existingFolder(const QString& text);
// A folder that exists, or that can be created: its nearest existing parent is a folder.
QString folderToCreate(const QString& text);
// A file that does not exist yet in a folder that exists: a job never replaces a file.
QString newOutputFile(const QString& text, const QString& what);

// The name shown in a message: control characters written as \n, \t, \xNN.
QString shownName(const QString& text);

// Creates the folder and its missing parents; raises torka::Exception with the
// system's cause in Portuguese.
void createFolder(const QString& path);

// Moves the finished file `written` to `target` when no file has that name, in one
// step (a second run that finished first keeps its file), with the permissions of
// a new file of the user; raises torka::Exception otherwise, and `written` stays
// where it is.
void publishWithoutReplacing(const QString& written, const QString& target);

} // namespace torka::host
