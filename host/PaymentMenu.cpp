// The main window's payment menu: each payment-file export opens the host's
// sending screen, which sends the chosen batch through that export.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/U_Enviar_Pagamento_Banco.h"
#include "library/Exports.h"

namespace torka::host {

namespace {

void openSendingScreen(HostContext& context, QWidget* parent, const char* exportName)
{
    auto* screen = new TF_Enviar_Pagamento_Banco(parent);
    HostLibrary& library = context.library;
    screen->ExportName = QString::fromLatin1(exportName);
    screen->RunExport = [&library](const char* name, payments::SendingScreen** sending,
                                   payments::PasswordScreen* password) {
        reinterpret_cast<torka::library::PaymentFileExport>(library.symbol(name))(sending, password);
    };
    screen->Refresh();
    screen->ShowModal();
    screen->Free();
}

#define TORKA_PAYMENT_ACTION(exportName)                                                    \
    const HostRegistrar registrar_##exportName(HostAction{                                  \
        #exportName, [](HostContext& context, QWidget* parent, void*) {                     \
            openSendingScreen(context, parent, #exportName);                                \
        }});

TORKA_PAYMENT_ACTION(ex_gera_pagamento_eletronico_brasil)
TORKA_PAYMENT_ACTION(ex_gera_pagamento_eletronico_citibank)
TORKA_PAYMENT_ACTION(ex_gera_pagamento_eletronico_bradesco)
TORKA_PAYMENT_ACTION(ex_gera_pagamento_eletronico_bradesco_v2)
TORKA_PAYMENT_ACTION(ex_gera_pagamento_eletronico_hsbc)
TORKA_PAYMENT_ACTION(ex_gera_pagamento_eletronico_itau)
TORKA_PAYMENT_ACTION(ex_gera_pagamento_eletronico_real)
TORKA_PAYMENT_ACTION(ex_gera_pagamento_eletronico_santander)
TORKA_PAYMENT_ACTION(ex_gera_pagamento_eletronico_safra)
TORKA_PAYMENT_ACTION(ex_gera_pagamento_eletronico_unibanco)
TORKA_PAYMENT_ACTION(ex_gera_pagamento_eletronico_cnab240)
TORKA_PAYMENT_ACTION(ex_gera_pagamento_eletronico_bradescocnab240)

#undef TORKA_PAYMENT_ACTION

} // namespace

} // namespace torka::host
