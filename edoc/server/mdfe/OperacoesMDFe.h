// The MDF-e page's send and resolve on the manager screen, its status and its mode list; the
// page's buttons and the operations' installation are TelaMDFe.h's.
#pragma once

#include <memory>

namespace torka::db {
class Dataset;
class Query;
}

namespace torka::edoc {

class EnvioMDFe;
class GerenciadorEdoc;

// The screen's manifest road: its client, log, warnings, mode and reason, the TX2 context of
// the database, the list marked again after a run.
std::unique_ptr<EnvioMDFe> EnvioMDFeDaTela(GerenciadorEdoc& t);
// The selected rows of the MDF-e list under key 1 of TORKA.CLAUSULA_IN, read into q.
void selecionarMDFe(GerenciadorEdoc& t, db::Query& q);
// Reopens the MDF-e list, rolls back a transaction left open and marks the selection again;
// errors go to the log in black.
void reselecionarMDFe(GerenciadorEdoc& t, db::Dataset& selecao);
// The MDF-e service status: unless the certificate has expired, the environment, the mode and
// the authority's state on the screen, the status timer on. Runs only while its button is enabled.
void atualizarStatusMDFe(GerenciadorEdoc& t);
// "Normal" and "Contingência" in the screen's mode list.
void listarModosMDFe(GerenciadorEdoc& t);
} // namespace torka::edoc
