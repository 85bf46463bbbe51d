#include "platform/ui/ModuleObjects.h"

#include <QObject>

#include <dlfcn.h>
#include <typeinfo>

namespace torka::ui {

namespace {
// The load address of the binary that holds address; nullptr when it lies in none.
const void* ModuleBase(const void* address) {
    Dl_info info{};
    if (!address || dladdr(address, &info) == 0) return nullptr;
    return info.dli_fbase;
}
} // namespace

bool IsObjectOfModule(const QObject* object, const void* addressInModule) {
    const void* module = ModuleBase(addressInModule);
    if (!module) return false;
    for (const QObject* o = object; o; o = o->parent())
        if (ModuleBase(&typeid(*o)) == module) return true;
    return false;
}

} // namespace torka::ui
