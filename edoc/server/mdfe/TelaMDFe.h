// The MDF-e page's own buttons and controls on the server-mode manager, besides send and
// resolve: the mode change on the server, the closing ("Encerra"), a driver added on the road
// (the button stays hidden), the observations of a manifest in typing, the e-mail resend.
// The driver search and the observation check serve the kit-mode manager as well.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace torka {
class Variant;
}

namespace torka::db {
class Dataset;
class Query;
}

namespace torka::edoc {

class GerenciadorEdoc;

// The employees of the drivers' function (CODIGO_FUNCAO_MOTORISTA of TORKA.CONFIG_TORKA), by
// word: the chosen one's code, or Null when the search is left.
Variant pesquisarCondutorMDFe(QWidget* dono);
// The manifest's observation row: TIPO "mdf", its INFORMACAO_COMPLEMENTAR as OBSERVACOES, ID_MDFE.
void abrirObservacaoMDFe(db::Query& q, const Variant& id_mdfe);
// Observations change only on manifests in typing: a warning and false otherwise, and for an
// empty selection.
bool verificarSelecaoObservacaoMDFe(db::Dataset& selecao, const std::function<void(const QString&)>& aviso);

// The MDF-e mode of the server: the word of the list's item ("NORMAL", "CONTINGENCIA").
void alterarModoMDFe(GerenciadorEdoc& t, const QString& modo);
// "Deseja realmente Encerrar esta(s) MDFe(s)?", then each selected manifest closed.
void encerrarFacade(GerenciadorEdoc& t);
void btnInserirCondutorClick(GerenciadorEdoc& t);
void btnObservacaoMDFeClick(GerenciadorEdoc& t);
// The check, "Deseja reenviar o email da MDFe?", then the e-mails of each manifest.
void reenviarEmailMDFe(GerenciadorEdoc& t);
// The buttons above and the MDF-e branches of the status, mode change and e-mail operations.
void LigaTelaMDFe(GerenciadorEdoc& t);
// The MDF-e page's send and resolve (OperacoesMDFe.h), before the operations installed earlier
// (which run on the other pages), and LigaTelaMDFe.
void InstalaOperacoesMDFe(GerenciadorEdoc& t);

} // namespace torka::edoc
