// The main window's payable titles: the library's payables list, shown modally over the window.
#include "host/HostRegistry.h"
#include "library/Exports.h"

namespace torka::host {

namespace {

const HostRegistrar titulosPagar(HostAction{"torka_titulos_pagar", [](HostContext&, QWidget*, void* exportAddress) {
                                                reinterpret_cast<library::TitulosPagarExport>(exportAddress)(nullptr, true);
                                            }});

} // namespace

} // namespace torka::host
