// The main window's treasury screens: the library's bank movements list and bank registry, shown
// modally over the window.
#include "host/HostRegistry.h"
#include "library/Exports.h"

namespace torka::host {

namespace {

const HostRegistrar movimentoBancario(HostAction{"torka_movimento_bancario", [](HostContext&, QWidget*, void* exportAddress) {
                                                     reinterpret_cast<library::MovimentoBancarioExport>(exportAddress)(nullptr, true);
                                                 }});
const HostRegistrar cadastroBancos(HostAction{"torka_cadastro_bancos", [](HostContext&, QWidget*, void* exportAddress) {
                                                 reinterpret_cast<library::CadastroBancosExport>(exportAddress)(nullptr, true);
                                             }});

} // namespace

} // namespace torka::host
