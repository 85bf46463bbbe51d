// The main window's receipts: the library's manual receipt of receivable titles, shown modally
// over the window.
#include "host/HostRegistry.h"
#include "library/Exports.h"

namespace torka::host {

namespace {

const HostRegistrar recebimentoTitulos(HostAction{"torka_recebimento_titulos", [](HostContext&, QWidget*, void* exportAddress) {
                                                      reinterpret_cast<library::RecebimentoTitulosExport>(exportAddress)(nullptr, true);
                                                  }});

} // namespace

} // namespace torka::host
