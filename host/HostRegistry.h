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
    QString help;
    std::function<int(HostContext&)> run;
};

// A menu action for one export; the export's address is passed in.
struct HostAction {
    std::string_view exportName;
    std::function<void(HostContext&, QWidget* parent, void* exportAddress)> run;
};

const std::vector<HostJob>& hostJobs();
const HostJob* findHostJob(const QString& name);
const std::vector<HostAction>& hostActions();
const HostAction* findHostAction(std::string_view exportName);

struct HostRegistrar {
    explicit HostRegistrar(HostJob job);
    explicit HostRegistrar(HostAction action);
};

} // namespace torka::host
