#include "platform/db/DatabaseLinks.h"

#include <mutex>

namespace torka::db {

namespace {

std::mutex linksMutex;
std::map<std::string, QString>& links()
{
    static std::map<std::string, QString> configured;
    return configured;
}

} // namespace

void SetDatabaseLink(const QString& name, const QString& file)
{
    const std::string key = name.trimmed().toUpper().toStdString();
    std::lock_guard lock(linksMutex);
    if (file.isEmpty())
        links().erase(key);
    else
        links()[key] = file;
}

std::map<std::string, QString> DatabaseLinks()
{
    std::lock_guard lock(linksMutex);
    return links();
}

std::string LinkDatabaseName(const std::string& linkName)
{
    return "ora_link_" + QString::fromStdString(linkName).toLower().toStdString();
}

} // namespace torka::db
