// The CT-e and trip pages' send and resolve buttons on the manager screen, the CT-e service
// status shown on it, and the cargo insurance registration after a send or resolve and from
// the pages' "Averbar Seguro".
#pragma once

#include <memory>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

namespace expedicao {
class AverbacaoSeguroKit;
}
class EnvioCTe;
struct StatusCTe;
class GerenciadorEdoc;

// The screen's CT-e road: its client, log, warnings, mode and reason, the company's CT-e
// layout version, whether a load's notes have CT-e, the status query, the list marked again
// after a failure, the insurance registration after the run.
std::unique_ptr<EnvioCTe> EnvioCTeDaTela(GerenciadorEdoc& t);
// Reopens the working list (the CT-e or trip page's) and marks again each CT-e of the
// selection; errors go to the log in black.
void reselecionarCTe(GerenciadorEdoc& t, db::Dataset& selecao);
// The CT-e service status: unless the certificate has expired, the environment, SCAN and SEFAZ
// texts and the mode on the screen, the log cleared, the status timer on. Runs only while its
// button is enabled, which stays off until the timer; errors are raised.
void atualizarStatusCTe(GerenciadorEdoc& t);
// A status reply on the screen: the environment, SCAN and SEFAZ texts, the mode, the
// contingency reason for FS-DA, the log cleared, the status timer on.
void mostrarStatusCTe(GerenciadorEdoc& t, const StatusCTe& status);
// The list's mode asked of the server for the CT-e: the reply in the log, the status again
// unless FS-DA was chosen, the contingency reason shown for FS-DA, an information box; a
// refusal in an error box (the list keeps the mode chosen).
void alterarModoCTeTela(GerenciadorEdoc& t);
// The server's current CT-e mode on the screen: in contingency FS-DA chosen, its reason shown
// and the environment; raises what the server gives.
void carregarModoAtualCTe(GerenciadorEdoc& t);
// The cargo insurance registration of the selection and of the cancellations left pending, the
// CT-e marked again in the working list afterwards; automatic (after a send or resolve) the
// service status first. Failures go to the log in red.
void averbarSeguroCTe(GerenciadorEdoc& t, expedicao::AverbacaoSeguroKit& averbacao, db::Dataset& selecao, bool automatico);
// "Averbar Seguro" of the trip and CT-e pages: with the server out of reach when the screen
// opened, a warning and nothing more; otherwise a fresh log and the registration of the
// selection and of the pending cancellations (no status query first). Failures end the click
// silently (the run has logged its own).
void btnAverbarSeguroClick(GerenciadorEdoc& t, expedicao::AverbacaoSeguroKit& averbacao);
// The CT-e and trip pages' send and resolve, before the operations installed earlier (which
// run on the other pages), the insurance buttons and the trip page's buttons.
void InstalaOperacoesCTe(GerenciadorEdoc& t);

} // namespace torka::edoc
