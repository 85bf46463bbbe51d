// The main window's e-document frame screens: the document templates and the invoice layouts,
// each shown modally over the window.
#include "host/HostRegistry.h"
#include "library/Exports.h"

namespace torka::host {

namespace {

const HostRegistrar modelos(HostAction{"torka_modelos_documento", [](HostContext&, QWidget*, void* exportAddress) {
                                           reinterpret_cast<library::ModelosDocumentoExport>(exportAddress)(nullptr, true);
                                       }});
const HostRegistrar layouts(HostAction{"torka_layouts_nota_fiscal", [](HostContext&, QWidget*, void* exportAddress) {
                                           reinterpret_cast<library::LayoutsNotaFiscalExport>(exportAddress)(nullptr, true);
                                       }});

} // namespace

} // namespace torka::host
