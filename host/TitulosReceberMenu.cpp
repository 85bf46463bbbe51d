// The main window's receivable titles: the library's receivables list, shown modally over the window.
#include "host/HostRegistry.h"
#include "library/Exports.h"

namespace torka::host {

namespace {

const HostRegistrar titulosReceber(HostAction{"torka_titulos_receber", [](HostContext&, QWidget*, void* exportAddress) {
                                                  reinterpret_cast<library::TitulosReceberExport>(exportAddress)(nullptr, true);
                                              }});

} // namespace

} // namespace torka::host
