// The e-document frame's own screens that the host's menu opens: the users' document
// templates (view or print of a template with its parameters) and the register of the stored
// invoice layouts with their designer.
#include "library/Exports.h"

#include "edoc/frame/layout/U_LayoutNotaFiscal.h"
#include "edoc/frame/modelos/U_ImprimeDocumento.h"
#include "platform/ui/Form.h"

#include <memory>

namespace {

template <class Tela>
void Abre(bool modal)
{
    if (modal) {
        std::unique_ptr<Tela> tela(torka::ui::NewForm<Tela>());
        tela->ShowModal();
        return;
    }
    auto* tela = torka::ui::NewForm<Tela>();
    tela->setAttribute(Qt::WA_DeleteOnClose);
    tela->Show();
}

} // namespace

extern "C" TORKA_EXPORT void torka_modelos_documento(void*, bool modal)
{
    Abre<torka::edoc::TF_ImprimeDocumento>(modal);
}

extern "C" TORKA_EXPORT void torka_layouts_nota_fiscal(void*, bool modal)
{
    Abre<torka::edoc::TF_LayoutNotaFiscal>(modal);
}
