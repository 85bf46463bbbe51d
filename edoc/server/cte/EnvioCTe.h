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
}

namespace torka::edoc {

inline const QString kTipoCTe = QStringLiteral("cte");

// The claim of a CT-e for a send: "P" and the sender, only while it is "D"; whether this call took it.
bool reservarCTe(double id_cte);
void setarSituacaoCTeProcessamento(double id_cte);
void setarSituacaoCTeAutorizado(const TRetornoManager& r);
void setarSituacaoCTeDigitacao(double id_cte);
void setarSituacaoCTeDenegado(double id_cte);
// The mode's code; the contingency date and justification for every mode but Normal (1),
// as the layout requires dhCont and xJust in contingency; both cleared in Normal.
void setarFormaEmissaoCTe(TCTe& cte, const TFormaEmissao& modo);

// True, with its red log line, for a reply reporting the service paralysed (108 or 109).
bool servicoParalisado(const QString& resposta, const LogCTe& log);

class EnvioCTe {
public:
    EnvioCTe(ClienteManager& cliente, LogCTe log);

    TFormaEmissao modo;
    QString versaoCteModal;
    QString csrt;  // the technical responsible's CSRT code, opened from its sealed setting
    // Called with a step's name where a run may be stopped in tests ("cte-reservado" after a
    // claim, before the batch is posted).
    std::function<void(const char* ponto)> pontoDeTeste;

    // One batch of the selected CT-e (columns ID_CTE, NUMERO_DOCUMENTO, CHAVE_ACESSO), or with
    // versaoCteModal "4.00" one post per CT-e, writing only an authorisation; raises
    // "Atenção! Operação não permitida! ..." when the server numbers CT-e itself.
    void transmitirCTe(db::Dataset& selecao);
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
