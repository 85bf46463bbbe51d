// The server-mode manager's "Cancela" button: the screen's checks, then, on the NF-e, romaneio,
// order and NFS-e pages, the selection check, the confirmation, the reason dialog
// TF_eDocCancelamento and the cancellation run of CancelamentoNFe; on the CT-e and trip pages
// the same with CancelamentoCTe, the CT-e service status asked first.
#pragma once

#include <functional>

namespace torka::db {
class Query;
}

namespace torka::edoc {

class CancelamentoNFe;
class TF_eDoc;

void LigaCancelamento(TF_eDoc& gerenciador);
void btnCancelaClick(TF_eDoc& gerenciador);
// The NF-e cancellation of the selection as "Cancela" sets it up (the screen's facts, the
// reason dialog shown while it runs, a company without NF-e cancelling its printed invoices in
// the database alone), handed to executa; the pre-printed invoices' "Integral" and
// "Formulário" run on it too.
void ComCancelamentoNFe(TF_eDoc& gerenciador, db::Query& selecao, const std::function<void(CancelamentoNFe&)>& executa);

// The CT-e service status a CT-e cancellation asks first, shown on the screen as its status
// button shows it; only while that button is enabled. A failure is raised with its text.
void consultarStatusCTeTela(TF_eDoc& gerenciador);

} // namespace torka::edoc
