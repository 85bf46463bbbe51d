// The CT-e road of the server-mode manager: the batch send (each CT-e enters the batch by one
// claim, "D" to "P" only while still "D", so two users sending at once send it once), the
// reading of the batch's reply lines, the resolve of CT-e left in processing, the discard on
// the server, and the single writers of TORKA_FIS.CTE.
#pragma once

#include "edoc/server/ClienteManager.h"
#include "edoc/server/cte/TX2CTe.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "edoc/server/nfe/RetornoNFe.h"

#include <QString>

#include <functional>

namespace torka::db {
class Dataset;
class Query;
}

namespace torka::edoc {

inline const QString kTipoCTe = QStringLiteral("cte");

// The claim of a CT-e for a send: "P" and the sender, only while it is "D"; whether this call took it.
bool reservarCTe(double id_cte);
void setarSituacaoCTeProcessamento(double id_cte);
void setarSituacaoCTeAutorizado(const TRetornoManager& r);
void setarSituacaoCTeDigitacao(double id_cte);
// 'G' under the replication mode of torka.pkg_rpl (switched off again also on error), then the
// database's cancellation with state 'G' (torka_fis.pkg_cte.cancelar_cte). Errors carry the
// database's text alone.
void setarSituacaoCTeDenegado(double id_cte);
// The statement between the replication mode's switches; the mode is switched off again when
// the statement fails, and the error goes on.
void SobReplicacaoCTe(const QString& sql, const std::function<void(db::Query&)>& parametros);
// torka_fis.pkg_cte.cancelar_cte(id, SYSDATE, situacao).
void CancelaCTeNoBanco(double id_cte, const char* situacao);
// The mode's code; the contingency date and justification for every mode but Normal (1),
// as the layout requires dhCont and xJust in contingency; both cleared in Normal. The stored
// key (and cte.chave_acesso) takes the mode's emission type (EPEC's is 4) and its check digit.
void setarFormaEmissaoCTe(TCTe& cte, const TFormaEmissao& modo);

// The send ("E") or resolve ("R") check of the selection (ID_CTE, NUMERO_DOCUMENTO): closed CT-e
// in "D" to send, in "P" to resolve, as the database holds them; with cargaComCTe (a load whose
// notes have CT-e) every NF-e of a CT-e's trip order authorised before a send; FS-DA needs a
// reason. Every failing step shows its warning; false when one failed.
using AvisoCTe = std::function<void(const QString& texto)>;
bool verificaSelecaoCTe(db::Dataset& selecao, const QString& Operacao, const TFormaEmissao& modo, bool cargaComCTe,
                        const AvisoCTe& aviso);

// True, with its red log line, for a reply reporting the service paralysed (108 or 109).
bool servicoParalisado(const QString& resposta, const LogCTe& log);

class EnvioCTe {
public:
    EnvioCTe(ClienteManager& cliente, LogCTe log);

    TFormaEmissao modo;
    QString versaoCteModal;
    CsrtCTe csrt = csrtDoCTe;  // the technical responsible's CSRT code of a CT-e's company
    // What the screen gives the send and resolve roads: its warnings, whether it was opened for
    // a load whose notes have CT-e, the service status query, the log's clearing, the working
    // list marked again
    // after a failure, and the cargo insurance registration of the selection (automatic).
    AvisoCTe aviso;
    bool cargaComCTe = false;
    std::function<void()> atualizarStatus, limparLog;
    std::function<void(db::Dataset& selecao)> reselecionar;
    std::function<void(db::Dataset& selecao)> averbarSeguro;
    // Called with a step's name where a run may be stopped in tests ("cte-reservado" after a
    // claim, before the batch is posted).
    std::function<void(const char* ponto)> pontoDeTeste;

    // One batch of the selected CT-e (columns ID_CTE, NUMERO_DOCUMENTO, CHAVE_ACESSO), or with
    // versaoCteModal "4.00" one post per CT-e, writing only an authorisation; raises
    // "Atenção! Operação não permitida! ..." when the server numbers CT-e itself.
    void transmitirCTe(db::Dataset& selecao);
    // The send button's road: the check, the status, the log cleared by the caller, the send and
    // the insurance; any error marks the selection again and goes to the log in red.
    void enviarCTe(db::Dataset& selecao);
    // The resolve button's road (mode Normal only): each selected CT-e from the current row.
    void resolverSelecaoCTe(db::Dataset& selecao);
    TRetornoManager consultarCTe(const QString& chave, double id_cte);
    TRetornoManager resolverCTe(double id_cte, const QString& chave);
    void atualizarSituacaoCTe(TRetornoManager& r, bool descartar);
    void descartarCTe(const QString& chave);
    void gravarXMLCTe(const TRetornoManager& r);
    void exibirRetornoCTe(const TRetornoManager& r);

private:
    void transmitirCTeSincrono(db::Dataset& selecao);
    void ponto(const char* nome);

    ClienteManager& cliente_;
    LogCTe log_;
};

} // namespace torka::edoc
