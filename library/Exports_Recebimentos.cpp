// The receipts' screen export of libtorka.so: the manual receipt of receivable titles
// ("Liquidação de Títulos"), which the host's menu opens.
#include "library/Exports.h"

#include "finance/receivables/receipts/screens/U_Recebimento_Titulo.h"
#include "platform/ui/Form.h"

extern "C" TORKA_EXPORT void torka_recebimento_titulos(void*, bool modal)
{
    auto* tela = torka::ui::NewForm<torka::receivables::receipts::TF_Recebimento_Titulo>();
    if (modal) {
        tela->ShowModal();
        delete tela;
        return;
    }
    tela->setAttribute(Qt::WA_DeleteOnClose);
    tela->Show();
}
