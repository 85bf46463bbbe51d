// The NF-e send and resolve as the manager screen's operations: the send and resolve buttons
// on the NF-e, romaneio and purchase-order pages run EnvioNFe with the screen's client, log
// and selection. The other kinds' pages keep the operations their own units install.
#pragma once

#include "edoc/server/nfe/EnvioNFe.h"

#include <memory>

namespace torka::edoc {

namespace expedicao {
class MonitoramentoKit;
}
class GerenciadorEdoc;

// After an NF-e send: with the screen's monitoring flag the loads' trips to the carrier's
// monitoring, with its traceability flag the loads' orders to traceability, and when the
// company integrates trips (layout "T" or "A") the loads of key 14 to the trip-monitoring
// integration; every step is a log line, one load's failure never stops the others.
void viagensAposEnvioNFe(GerenciadorEdoc& t, expedicao::MonitoramentoKit& monitoramento);
// After an NF-e cancellation, with the screen's monitoring flag: the trips of the cancelled
// notes' loads leave the carrier's monitoring service.
void cancelarViagensAposCancelamentoNFe(GerenciadorEdoc& t);

// The screen's NF-e road, configured from its state (page, client, log, selection refresh).
std::unique_ptr<EnvioNFe> EnvioNFeDaTela(GerenciadorEdoc& tela);
// Puts the NF-e send and resolve into the screen's operations.
void InstalaOperacoesNFe(GerenciadorEdoc& tela);

} // namespace torka::edoc
