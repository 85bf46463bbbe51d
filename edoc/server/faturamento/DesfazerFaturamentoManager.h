// The server-mode manager's "Desfazer Faturamento" (btnDesfazer) of the romaneio page: the undo
// of the marked orders' invoicing over the manager's romaneio list, selection and buttons; and
// "Desfazer Manifestação" (btnDesfazerFaturamentoCTe) of the trip page over the ticked CT-e.
#pragma once

namespace torka::edoc {

class TF_eDoc;

void LigaDesfazerFaturamento(TF_eDoc& gerenciador);

} // namespace torka::edoc
