// The server-mode manager's buttons that open the auxiliary screens: "Inutiliza" (the CT-e
// voiding on the CT-e page, the NF-e or NFS-e one otherwise) and the EPEC alert's
// "Transmitir" (only in the Normal mode). InstalaTelasAuxiliaresManager makes every manager
// the factory creates carry them.
#pragma once

namespace torka::edoc {

class TF_eDoc;

void LigaTelasAuxiliares(TF_eDoc& gerenciador);
void InstalaTelasAuxiliaresManager();

} // namespace torka::edoc
