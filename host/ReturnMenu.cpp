// The main window's return menu: each bank's return export opens the host's
// return screen on that bank; the screen calls the library's export to fill
// its list.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/U_Processar_Retorno.h"

#include <string_view>

namespace torka::host {

namespace {

using ReturnExport = void (*)(returns::ReturnScreen**);

void openReturnScreen(HostContext& context, QWidget* parent, std::string_view exportName)
{
    auto* screen = new TF_Processar_Retorno(parent);
    HostLibrary& library = context.library;
    screen->RunExport = [&library](const char* name, returns::ReturnScreen** form) {
        reinterpret_cast<ReturnExport>(library.symbol(name))(form);
    };
    constexpr std::string_view prefix = "ex_processar_retorno_";
    screen->SelectBank(QString::fromUtf8(exportName.substr(prefix.size()).data(),
                                         qsizetype(exportName.size() - prefix.size())));
    screen->ShowModal();
    screen->Free();
}

#define TORKA_RETURN_ACTION(exportName)                                                     \
    const HostRegistrar registrar_##exportName(HostAction{                                  \
        #exportName, [](HostContext& context, QWidget* parent, void*) {                     \
            openReturnScreen(context, parent, #exportName);                                 \
        }});

TORKA_RETURN_ACTION(ex_processar_retorno_bradesco)
TORKA_RETURN_ACTION(ex_processar_retorno_bradescocnab240)
TORKA_RETURN_ACTION(ex_processar_retorno_cnab240)
TORKA_RETURN_ACTION(ex_processar_retorno_brasil)
TORKA_RETURN_ACTION(ex_processar_retorno_hsbc)
TORKA_RETURN_ACTION(ex_processar_retorno_itau)
TORKA_RETURN_ACTION(ex_processar_retorno_real)
TORKA_RETURN_ACTION(ex_processar_retorno_safra)
TORKA_RETURN_ACTION(ex_processar_retorno_santander)
TORKA_RETURN_ACTION(ex_processar_retorno_unibanco)

#undef TORKA_RETURN_ACTION

} // namespace

} // namespace torka::host
