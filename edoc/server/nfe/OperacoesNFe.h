// The NF-e send and resolve as the manager screen's operations: the send and resolve buttons
// on the NF-e, romaneio and purchase-order pages run EnvioNFe with the screen's client, log
// and selection. The other kinds' pages keep the operations their own units install.
#pragma once

#include "edoc/server/nfe/EnvioNFe.h"

#include <memory>

namespace torka::edoc {

class TF_eDoc;

// The screen's NF-e road, configured from its state (page, client, log, selection refresh).
std::unique_ptr<EnvioNFe> EnvioNFeDaTela(TF_eDoc& tela);
// Puts the NF-e send and resolve into the screen's operations.
void InstalaOperacoesNFe(TF_eDoc& tela);

} // namespace torka::edoc
