// The treasury's screen exports of libtorka.so, which the host's menu opens: the bank
// movements of an account and day (the list creates its movement editor and frees it
// with itself) and the bank registry.
#include "library/Exports.h"

#include "finance/treasury/U_Banco.h"
#include "finance/treasury/U_Movimento_Bancario_Novo.h"
#include "platform/ui/Form.h"

extern "C" TORKA_EXPORT void torka_movimento_bancario(void*, bool modal)
{
    torka::ui::ShowUnownedForm(torka::ui::NewForm<torka::treasury::TF_Movimento_Bancario_Novo>(), modal);
}

extern "C" TORKA_EXPORT void torka_cadastro_bancos(void*, bool modal)
{
    if (modal) {
        torka::treasury::MostraCadastroBancos(nullptr);
        return;
    }
    auto* lista = torka::ui::NewForm<torka::treasury::TF_Banco>();
    lista->setAttribute(Qt::WA_DeleteOnClose);
    lista->Show();
}
