// The main window's "Telas" entry of the financial approval worklist: the library's
// screen export with the modal flag, so the clock check runs first and the screen is
// freed when the user closes it.
#include "host/HostRegistry.h"
#include "library/Exports.h"

namespace torka::host {

namespace {

const HostRegistrar approvalMenu(HostAction{
    "ex_aprovacaotitulopagar", [](HostContext&, QWidget*, void* exportAddress) {
        reinterpret_cast<library::ScreenExport>(exportAddress)(nullptr, true);
    }});

} // namespace

} // namespace torka::host
