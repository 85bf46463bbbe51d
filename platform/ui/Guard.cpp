#include "platform/ui/Guard.h"

#include <QtGlobal>
#include <exception>

namespace torka::ui {

namespace {

ApplicationHooks& hooks()
{
    static ApplicationHooks installed;
    return installed;
}

} // namespace

void InstallApplicationHooks(const ApplicationHooks& given) { hooks() = given; }

void EnsureApplication()
{
    if (hooks().ensure)
        hooks().ensure();
}

void HandleCurrentException(QObject* sender)
{
    // The application's source installs its hooks when the library loads, before any handler
    // can run; without them an exception would have nowhere to go but out of Qt's event loop.
    if (!hooks().handleException)
        qFatal("torka: an event handler's exception came before the application was loaded");
    hooks().handleException(sender);
}

} // namespace torka::ui
