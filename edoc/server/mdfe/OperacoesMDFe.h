// The MDF-e page's send and resolve buttons on the manager screen, and its mode list.
#pragma once

#include <memory>

namespace torka::db {
class Dataset;
class Query;
}

namespace torka::edoc {

class EnvioMDFe;
class TF_eDoc;

// The screen's manifest road: its client, log, warnings, mode and reason, the TX2 context of
// the database, the list marked again after a run.
std::unique_ptr<EnvioMDFe> EnvioMDFeDaTela(TF_eDoc& t);
// The selected rows of the MDF-e list under key 1 of TORKA.CLAUSULA_IN, read into q.
void selecionarMDFe(TF_eDoc& t, db::Query& q);
// Reopens the MDF-e list, rolls back a transaction left open and marks the selection again;
// errors go to the log in black.
void reselecionarMDFe(TF_eDoc& t, db::Dataset& selecao);
// The MDF-e service status: unless the certificate has expired, the environment, the mode and
// the authority's state on the screen, the status timer on. Runs only while its button is enabled.
void atualizarStatusMDFe(TF_eDoc& t);
// "Normal" and "Contingência" in the screen's mode list.
void listarModosMDFe(TF_eDoc& t);
// The MDF-e page's send and resolve, before the operations installed earlier (which run on
// the other pages), and the page's own buttons (TelaMDFe.h).
void InstalaOperacoesMDFe(TF_eDoc& t);

} // namespace torka::edoc
