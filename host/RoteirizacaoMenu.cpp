// The main window's sales menu: the routing-integration screen of the session's company,
// whose buttons press the trip-monitoring form's hidden Ravex buttons through the library.
#include "host/HostRegistry.h"
#include "host/HostSession.h"
#include "host/U_IntegracaoPedidosRoteirizacao.h"
#include "library/Exports.h"
#include "platform/values/Variant.h"

namespace torka::host {

namespace {

const HostRegistrar roteirizacao(HostAction{
    "torka_roteirizacao_ravex", [](HostContext& context, QWidget* parent, void* exportAddress) {
        auto* tela = new TF_IntegracaoPedidosRoteirizacao(context.session.company().AsInteger(), parent);
        auto run = reinterpret_cast<library::RoteirizacaoRavexExport>(exportAddress);
        tela->RunExport = [run](library::RoteirizacaoForm* form) { run(form); };
        tela->ShowModal();
        tela->Free();
    }});

} // namespace

} // namespace torka::host
