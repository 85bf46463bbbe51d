// What the host offers around the library: command-line jobs (work that runs
// without a screen) and menu actions for exports that need host objects (the
// host's sending, return and duplicata screens, its text printer). Each job or
// action sits in its own file and registers itself with a HostRegistrar at
// start-up, so a new host screen is one new pair of files.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>
#include <vector>

class QTextStream;
class QWidget;

namespace torka::host {

class HostLibrary;
class HostSession;

struct HostContext {
    HostSession& session;
    HostLibrary& library;
    QTextStream& out;
    QStringList arguments;  // the job's own arguments, after its name
};

// A command-line job: returns the process exit code.
struct HostJob {
    QString name;
    QString help;   // what it does, then its arguments and options, one line each
    std::function<int(HostContext&)> run;
    QString usage;  // its arguments after its name; one line for each form of the job
    // Checks the arguments without the database or the library (JobArguments.h);
    // the host runs it before it opens anything.
    std::function<void(const QStringList&)> check;
};

// A menu action for one export; the export's address is passed in.
struct HostAction {
    std::string_view exportName;
    std::function<void(HostContext&, QWidget* parent, void* exportAddress)> run;
};

const std::vector<HostJob>& hostJobs();
const HostJob* findHostJob(const QString& name);
// The job's check of its arguments; a refusal is printed as runHostJob prints it.
// False when the arguments were refused.
bool checkHostJob(const HostJob& job, const QStringList& arguments);
// Runs the job; a command line it refuses (JobRefusal, JobArguments.h) is printed
// on the error output, with the job's usage when it was malformed, and gives 2.
int runHostJob(const HostJob& job, HostContext& context);
// "uso: torka-host [OPÇÕES] JOB ARGUMENTS" for each form of the job, then its help.
void printJobUsage(QTextStream& out, const HostJob& job);
// Each job with its forms and help, as `help` lists them.
void printJobList(QTextStream& out);
const std::vector<HostAction>& hostActions();
const HostAction* findHostAction(std::string_view exportName);

// Runs a call into the library. An error it raises is written on `err` in Portuguese,
// after whatever the job has written on `out`; false when it raised.
bool callLibrary(QTextStream& out, QTextStream& err, const std::function<void()>& call);

struct HostRegistrar {
    explicit HostRegistrar(HostJob job);
    explicit HostRegistrar(HostAction action);
};

} // namespace torka::host
