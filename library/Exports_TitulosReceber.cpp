// The receivable titles' screen export of libtorka.so: the receivables list, which the host's
// menu opens; the list creates its editor and frees it with itself.
#include "library/Exports.h"

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "platform/ui/Form.h"

extern "C" TORKA_EXPORT void torka_titulos_receber(void*, bool modal)
{
    if (modal) {
        torka::receivables::MostraTitulosReceber();
        return;
    }
    auto* lista = torka::ui::NewForm<torka::receivables::TF_Titulo_Receber_Novo>();
    lista->setAttribute(Qt::WA_DeleteOnClose);
    lista->Show();
}
