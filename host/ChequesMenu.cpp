// The main window's "Telas" entry of the customer cheque printing: the library's screen
// export with the modal flag, so the clock check runs first and the screen is freed when
// the user closes it.
#include "host/HostRegistry.h"
#include "library/Exports.h"

namespace torka::host {

namespace {

const HostRegistrar chequesMenu(HostAction{
    "ex_impressao_cheque_morvial", [](HostContext&, QWidget*, void* exportAddress) {
        reinterpret_cast<library::ScreenExport>(exportAddress)(nullptr, true);
    }});

} // namespace

} // namespace torka::host
