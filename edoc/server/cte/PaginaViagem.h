// The trip page of the manager screen: the buttons the ticked CT-e leave on (also on the CT-e
// page), the remarks of a CT-e in typing; moving to another trip shows the MDF-e page with the
// manifests of the trip, when it has some; "Monitoramento" sends the trips of the selected notes'
// loads to the carriers' monitoring service after the user confirms (the shared
// edoc/frame/viagem/MonitoramentoKit, its lines in the screen's log).
#pragma once

#include <memory>

namespace torka::db {
class Dataset;
class Query;
} // namespace torka::db

namespace torka::edoc {

namespace expedicao {
class MonitoramentoKit;
}
class GerenciadorEdoc;

// The manifests of the load (its master load) or of the trip row into Q_MDFe, and with some the
// MDF-e page shown; true when there were some.
bool verificarMDFeViagem(GerenciadorEdoc& t, int SequencialRomaneio, int IdCteViagem);
// What a selection of CT-e (ID_CTE, ESPECIE) leaves of the operation buttons, by the kind of its
// last CT-e: "CTe" all of them, "CT" (typed by hand) only print and preview, anything else (none
// selected) none; a CT-e of a category issued outside the system may be cancelled as well.
struct BotoesSelecaoCTe {
    enum class Operacoes { Todas, SoImpressao, Nenhuma } operacoes = Operacoes::Nenhuma;
    bool cancela = false;
};
BotoesSelecaoCTe botoesDaSelecaoCTe(db::Dataset& selecionados);
// The operation buttons after a tick or untick in a list of CT-e (the trip list or the CT-e
// list): the ticked CT-e under key 1, Q_CTeSelecionado reopened, the buttons as above (print
// only also hides the commitment term).
void botoesPelaSelecaoCTe(GerenciadorEdoc& t, db::Dataset& lista);
void cxGridDBTViagemSelPropertiesEditValueChanged(GerenciadorEdoc& t);
void cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(GerenciadorEdoc& t);
// The remarks of a CT-e may be edited only in typing: a warning for no CT-e or one in another
// state (both managers' "Observações" of the trip page).
bool verificaSelecaoObservacoesCTe(db::Dataset& Selecao);
// Q_Observacoes of a CT-e: TIPO 'ct', its OBSERVACOES_GERAIS as OBSERVACOES, ID_CTE.
void abrirObservacoesCTe(db::Query& Q_Observacoes, double IdCTe);
// "Observações" of the trip page: the first selected CT-e's remarks in the screen's editor.
void btnObservacoesViagemClick(GerenciadorEdoc& t);
// The screen's log and current company given to the kit.
void monitoramentoDaTela(GerenciadorEdoc& t, expedicao::MonitoramentoKit& monitoramento);
// Connects the two lists' marks, btnObservacoesViagem, the trip list's scroll (a new trip looked up, unless the romaneio page is shown) and
// BtnMonitoramento over the kit given (its services), by default the integrations'.
void LigaPaginaViagem(GerenciadorEdoc& t, std::shared_ptr<expedicao::MonitoramentoKit> monitoramento = {});

} // namespace torka::edoc
