// The main window's sales menu: the trip monitoring of a load of the session's company,
// the load asked for by its number.
#include "host/HostRegistry.h"
#include "host/HostSession.h"
#include "library/Exports.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Variant.h"

namespace torka::host {

namespace {

const HostRegistrar monitoramentoViagem(HostAction{
    "torka_monitoramento_viagem", [](HostContext& context, QWidget*, void* exportAddress) {
        QString romaneio;
        if (!ui::InputQuery(QStringLiteral("Monitoramento de Viagem"), QStringLiteral("Romaneio:"), romaneio))
            return;
        bool numero = false;
        const double carga = romaneio.trimmed().toDouble(&numero);
        if (!numero || carga <= 0) {
            ui::ShowMessage(QStringLiteral("Romaneio inválido: ") + romaneio);
            return;
        }
        reinterpret_cast<library::MonitoramentoViagemExport>(exportAddress)(context.session.company().AsInteger(), carga);
    }});

} // namespace

} // namespace torka::host
