// The MDF-e road of the server-mode manager: the send of the selected manifests as one TX2
// batch (each manifest enters it by one claim, "D" to "P" only while still "D"), the consult of
// each key the server answered, resolve and discard, and the state, protocol, dates and XML
// the answers write into TORKA_FIS.MDFE.
//
// The consult replies are read by the names of the fields the request asks for, in the order
// it asks for them (the send's and the resolve's consults ask for different lists).
#pragma once

#include "edoc/server/ClienteManager.h"
#include "edoc/server/mdfe/TX2MDFe.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "edoc/server/nfe/RetornoNFe.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

namespace torka::db {
class Dataset;
class Query;
}

namespace torka::edoc {

// The kind word of the MDF-e paths.
inline const QString kTipoMDFe = QStringLiteral("mdfe");

// The MDF-e modes: list item 1 is contingency (code 2), any other Normal (code 1).
TFormaEmissao formaEmissaoMDFe(int item, const QString& motivoContingencia);

// Q_MDFeSelecionado: the manifests under key 1 of TORKA.CLAUSULA_IN.
void abrirSelecaoMDFe(db::Query& q);

// The claim of a manifest for a batch: "P" and the sender, only while it is "D"; whether this
// call took it.
bool reservarMDFe(int id_mdfe);
void setarSituacaoMDFeProcessamento(int id_mdfe);
void setarSituacaoMDFeAutorizado(const TRetornoManager& r);
void setarSituacaoMDFeEncerrado(const TRetornoManager& r);
void setarSituacaoMDFeDigitacao(int id_mdfe);
void setarSituacaoMDFeDenegado(int id_mdfe);

// A reply line read by the names of the fields asked for ("nprotenvio", "chave", "cstat",
// "motivo", "situacao", ...), the state word mapped to its letter.
TRetornoManager lerRetornoMDFe(const QString& linha, const QString& delimitador, const QStringList& campos, int id_mdfe);
// The field names a consult path asks for (its "Campos=" list).
QStringList CamposDoCaminho(const char* nome);

// One row of TORKA.LOG_TORKA of the manager (form "F_eDoc", action "insert"); a failure is ignored.
void registrarLogRetornoEdoc(const QString& texto);

class EnvioMDFe {
public:
    using Log = std::function<void(const QString& texto, const QColor& cor)>;
    using Aviso = std::function<void(const QString& texto)>;

    EnvioMDFe(ClienteManager& cliente, Log log, Aviso aviso);

    TFormaEmissao modo{1, QStringLiteral("NORMAL"), {}};
    ContextoTX2MDFe contexto;
    // The screen's steps: the service status before a send or resolve, the list marked again
    // after it; a test's stopping point ("mdfe-reservada" after the claims, before the POST).
    std::function<void()> atualizarStatus;
    std::function<void(db::Dataset& selecao)> reselecionar;
    std::function<void(const char* ponto)> pontoDeTeste;

    void enviarMDFe(db::Dataset& selecao);
    TRetornoManager transmitirLoteMDFe(db::Dataset& selecao);
    void resolverMDFe(db::Dataset& selecao);
    TRetornoManager resolverMDFeDocumento(int id_mdfe, const QString& chave);
    TRetornoManager consultarMDFe(const QString& chave, int id_mdfe);
    void descartarMDFe(const QString& chave);
    void atualizarSituacaoMDFe(TRetornoManager& r, bool doResolve);
    void setarSituacaoMDFeCancelado(const QString& chave, int id_mdfe);
    void gravarXMLMDFe(const TRetornoManager& r);
    QString consultarXMLCancelamentoMDFe(const QString& chave);
    void setarFormaEmissaoMDFe(TMDFe& mdfe);
    void exibirRetornoMDFe(const TRetornoManager& r);

private:
    void ponto(const char* nome);
    void log(const QString& texto, const QColor& cor = Qt::black) { log_(texto, cor); }

    ClienteManager& cliente_;
    Log log_;
    Aviso aviso_;
};

} // namespace torka::edoc
