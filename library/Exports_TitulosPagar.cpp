// The payable titles' screen export of libtorka.so: the payables list, which the host's menu
// opens; the list creates its editor and frees it with itself.
#include "library/Exports.h"

#include "finance/payables/titles/U_Titulo_Pagar.h"
#include "platform/ui/Form.h"

extern "C" TORKA_EXPORT void torka_titulos_pagar(void*, bool modal)
{
    if (modal) {
        torka::payables::MostraTitulosPagar();
        return;
    }
    auto* lista = torka::ui::NewForm<torka::payables::TF_Titulo_Pagar>();
    lista->setAttribute(Qt::WA_DeleteOnClose);
    lista->Show();
}
