// The treasury's screen export of libtorka.so: the bank movements of an account and
// day, which the host's menu opens; the list creates its movement editor and frees it
// with itself.
#include "library/Exports.h"

#include "finance/treasury/U_Movimento_Bancario_Novo.h"
#include "platform/ui/Form.h"

extern "C" TORKA_EXPORT void torka_movimento_bancario(void*, bool modal)
{
    auto* lista = torka::ui::NewForm<torka::treasury::TF_Movimento_Bancario_Novo>();
    if (modal) {
        lista->ShowModal();
        delete lista;
        return;
    }
    lista->setAttribute(Qt::WA_DeleteOnClose);
    lista->Show();
}
