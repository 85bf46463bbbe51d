// The EPEC notes sent to the authority once it is back: the steps the batch takes from the NF-e
// send of the manager screen (the receipt stored on a note, and one protocol interpreted,
// applied to its note and logged), with defaults that log they are not connected yet; and the
// EPEC window's transmission through the kit-mode manager.
#pragma once

#include "platform/edoc_kit/RetornosSefaz.h"

#include <QString>

#include <functional>

namespace torka::edoc {

class TF_eDoc_Nativo;
class TF_eDocContingenciaEPEC;

struct PassosEpecKit {
    std::function<void(int id_nota_fiscal, const QString& recibo)> gravarReciboNFe;
    // interpretarRetornoNFe with the mode's description, atualizarSituacaoNFe and the note's
    // log line, as the batch send does for each of its protocols.
    std::function<void(int id_nota_fiscal, const edoc_kit::TRetornoManager& protocolo, const QString& modo)>
        aplicarProtocoloNFe;
};

void LigaPassosEpecKit(TF_eDoc_Nativo& tela);

// The EPEC window's "Transmitir" sends the notes under its key 1 as one batch through the
// kit-mode manager (enviar_nfeEpec_completo), and shows the manager's log.
void LigaGerenciadorNativo(TF_eDocContingenciaEPEC& epec, TF_eDoc_Nativo& gerenciador);

} // namespace torka::edoc
