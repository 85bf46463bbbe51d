#include "host/HostRegistry.h"

#include "platform/db/dialect/UserMessages.h"

#include "host/JobArguments.h"
#include "platform/values/Exceptions.h"
#include "platform/values/SystemErrors.h"

#include <QTextStream>

#include <algorithm>

namespace torka::host {

namespace {

std::vector<HostJob>& jobs()
{
    static std::vector<HostJob> list;
    return list;
}

std::vector<HostAction>& actions()
{
    static std::vector<HostAction> list;
    return list;
}

} // namespace

const std::vector<HostJob>& hostJobs() { return jobs(); }

const HostJob* findHostJob(const QString& name)
{
    for (const HostJob& job : jobs())
        if (job.name == name)
            return &job;
    return nullptr;
}

namespace {

QStringList usageLines(const HostJob& job)
{
    QStringList lines;
    for (const QString& form : job.usage.split(u'\n'))
        lines << (form.isEmpty() ? job.name : job.name + u' ' + form);
    return lines;
}

void printHelpLines(QTextStream& out, const HostJob& job, const char* indent)
{
    for (const QString& line : job.help.split(u'\n'))
        out << indent << line << '\n';
}

} // namespace

namespace {

void printRefusal(const JobRefusal& refusal, const HostJob& job)
{
    QTextStream err(stderr);
    err << InPortuguese(refusal.message) << '\n';
    if (refusal.showUsage)
        printJobUsage(err, job);
}

} // namespace

bool checkHostJob(const HostJob& job, const QStringList& arguments)
{
    if (!job.check)
        return true;
    try {
        job.check(arguments);
        return true;
    } catch (const JobRefusal& refusal) {
        printRefusal(refusal, job);
        return false;
    }
}

int runHostJob(const HostJob& job, HostContext& context)
{
    try {
        return job.run(context);
    } catch (const JobRefusal& refusal) {
        context.out.flush();
        printRefusal(refusal, job);
        return 2;
    }
}

void printJobUsage(QTextStream& out, const HostJob& job)
{
    const QStringList lines = usageLines(job);
    for (int i = 0; i < lines.size(); ++i)
        out << (i == 0 ? "uso: " : "     ") << "torka-host [OPÇÕES] " << lines[i] << '\n';
    printHelpLines(out, job, "  ");
}

void printJobList(QTextStream& out)
{
    // By name: the files register their jobs in the order the linker runs them.
    std::vector<const HostJob*> byName;
    for (const HostJob& job : jobs())
        byName.push_back(&job);
    std::sort(byName.begin(), byName.end(), [](const HostJob* a, const HostJob* b) { return a->name < b->name; });
    for (const HostJob* entry : byName) {
        const HostJob& job = *entry;
        for (const QString& line : usageLines(job))
            out << "  " << line << '\n';
        printHelpLines(out, job, "      ");
    }
}

const std::vector<HostAction>& hostActions() { return actions(); }

const HostAction* findHostAction(std::string_view exportName)
{
    for (const HostAction& action : actions())
        if (action.exportName == exportName)
            return &action;
    return nullptr;
}

HostRegistrar::HostRegistrar(HostJob job) { jobs().push_back(std::move(job)); }

HostRegistrar::HostRegistrar(HostAction action) { actions().push_back(std::move(action)); }

bool callLibrary(QTextStream& out, QTextStream& err, const std::function<void()>& call)
{
    try {
        call();
        return true;
    } catch (const Exception& e) {
        out.flush();
        err << db::oracle::MessageInPortuguese(InPortuguese(e.Message())) << '\n';
    } catch (const std::exception& e) {
        out.flush();
        err << db::oracle::MessageInPortuguese(InPortuguese(QString::fromUtf8(e.what()))) << '\n';
    }
    return false;
}

} // namespace torka::host
