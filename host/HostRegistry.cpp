#include "host/HostRegistry.h"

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

} // namespace torka::host
