// The trip page of the manager screen: "Monitoramento" sends the trips of the selected notes'
// loads to the carriers' monitoring service after the user confirms (the shared
// edoc/frame/viagem/MonitoramentoKit, its lines in the screen's log).
#pragma once

#include <memory>

namespace torka::edoc {

namespace expedicao {
class MonitoramentoKit;
}
class TF_eDoc;

// The screen's log and current company given to the kit.
void monitoramentoDaTela(TF_eDoc& t, expedicao::MonitoramentoKit& monitoramento);
// Connects BtnMonitoramento over the kit given (its services), by default the integrations'.
void LigaPaginaViagem(TF_eDoc& t, std::shared_ptr<expedicao::MonitoramentoKit> monitoramento = {});

} // namespace torka::edoc
