// The trip page of the manager screen: moving to another trip shows the MDF-e page with the
// manifests of the trip, when it has some; "Monitoramento" sends the trips of the selected notes'
// loads to the carriers' monitoring service after the user confirms (the shared
// edoc/frame/viagem/MonitoramentoKit, its lines in the screen's log).
#pragma once

#include <memory>

namespace torka::edoc {

namespace expedicao {
class MonitoramentoKit;
}
class TF_eDoc;

// The manifests of the load (its master load) or of the trip row into Q_MDFe, and with some the
// MDF-e page shown; true when there were some.
bool verificarMDFeViagem(TF_eDoc& t, int SequencialRomaneio, int IdCteViagem);
// The screen's log and current company given to the kit.
void monitoramentoDaTela(TF_eDoc& t, expedicao::MonitoramentoKit& monitoramento);
// Connects the trip list's scroll (a new trip looked up, unless the romaneio page is shown) and
// BtnMonitoramento over the kit given (its services), by default the integrations'.
void LigaPaginaViagem(TF_eDoc& t, std::shared_ptr<expedicao::MonitoramentoKit> monitoramento = {});

} // namespace torka::edoc
