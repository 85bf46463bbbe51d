// The purchase invoices' screen export of libtorka.so, which the host's menu opens: the
// purchase-invoice list for entry, from which the invoice editor and, on an invoice with its
// NF-e, the company's e-document manager open.
#include "library/Exports.h"

#include "platform/ui/Form.h"
#include "purchasing/invoices/U_NotasEntrada.h"

#include <memory>

extern "C" TORKA_EXPORT void torka_notas_entrada(void*, bool modal)
{
    using torka::purchasing::TF_NotasEntrada;
    if (modal) {
        std::unique_ptr<TF_NotasEntrada> lista(torka::ui::NewForm<TF_NotasEntrada>());
        lista->ShowModal();
        return;
    }
    auto* lista = torka::ui::NewForm<TF_NotasEntrada>();
    lista->setAttribute(Qt::WA_DeleteOnClose);
    lista->Show();
}
