// The main window's bank movements: the library's movements list, shown modally over the window.
#include "host/HostRegistry.h"
#include "library/Exports.h"

namespace torka::host {

namespace {

const HostRegistrar movimentoBancario(HostAction{"torka_movimento_bancario", [](HostContext&, QWidget*, void* exportAddress) {
                                                     reinterpret_cast<library::MovimentoBancarioExport>(exportAddress)(nullptr, true);
                                                 }});

} // namespace

} // namespace torka::host
