// The main window's purchase invoices: the library's purchase-invoice list, shown modally over
// the window; its e-document button opens the company's e-document manager.
#include "host/HostRegistry.h"
#include "library/Exports.h"

namespace torka::host {

namespace {

const HostRegistrar notasEntrada(HostAction{"torka_notas_entrada", [](HostContext&, QWidget*, void* exportAddress) {
                                                reinterpret_cast<library::NotasEntradaExport>(exportAddress)(nullptr, true);
                                            }});

} // namespace

} // namespace torka::host
