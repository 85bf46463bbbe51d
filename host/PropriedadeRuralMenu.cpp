// The main window's screens menu: the rural-property editor of a rancher's property.
#include "host/HostRegistry.h"
#include "library/Exports.h"

namespace torka::host {

namespace {

const HostRegistrar propriedadeRural(HostAction{"torka_propriedade_rural", [](HostContext&, QWidget*, void* exportAddress) {
                                                   reinterpret_cast<library::PropriedadeRuralExport>(exportAddress)(nullptr, true);
                                               }});

} // namespace

} // namespace torka::host
