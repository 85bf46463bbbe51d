// The main window's entity registry: the library's entity list, shown modally over the window.
#include "host/HostRegistry.h"
#include "library/Exports.h"

namespace torka::host {

namespace {

const HostRegistrar entidades(HostAction{"torka_entidades", [](HostContext&, QWidget*, void* exportAddress) {
                                            reinterpret_cast<library::EntidadesExport>(exportAddress)(nullptr, true);
                                        }});

} // namespace

} // namespace torka::host
