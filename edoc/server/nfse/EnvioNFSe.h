// The service invoices (NFS-e) of the server-mode manager: the RPS batch (each note enters it by
// one claim, "D" to "P" only while still "D"; a batch that stops before its POST gives its
// claimed notes back to "D"), the reading of its reply (an RPS the server
// already holds is consulted by its number and series; a handle is resolved after the user
// gave the verification key), the two-try resolve by consults only, the discard by handle, and
// the NF-e state writers applied to each answer.
//
// The consult replies are read by the names of the fields the request asks for, in its order.
#pragma once

#include "edoc/server/ClienteManager.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "edoc/server/nfe/RetornoNFe.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

inline const QString kTipoNFSe = QStringLiteral("nfse");

// A reply line of the NFS-e consults; "REGISTRADA" and "PENDENTE" give "D".
TRetornoManager lerRetornoNFSe(const QString& linha, const QString& delimitador);

class EnvioNFSe {
public:
    using Log = EnvioNFe::Log;
    using Aviso = EnvioNFe::Aviso;

    // cidade and cnpj: the company's city (cidade of Q_Parametros) and CNPJ.
    EnvioNFSe(ClienteManager& cliente, Log log, Aviso aviso);

    QString cidade, cnpj;
    // The municipality as the server's resolve and discard name it; empty: cidade.
    QString cidadeResolve, cidadeDescarte;
    // The company's city is the municipality of the itemised layout.
    bool leiauteMunicipal = false;
    // The RPS lines of a note appended to the batch (gerarNFSe); the verification-key dialog
    // ("Informe Chave NFSe") shown for a note's number; the row refresh and the re-marking.
    std::function<void(double nota, QStringList& lote)> gerarNFSe;
    std::function<void(const QString& numeroDocumento)> informarChaveNFSe;
    std::function<void(db::Dataset& linha)> atualizarNumeroDocumento;
    std::function<void(db::Dataset& selecao)> reselecionarDocumentos;
    // The service status before a send or resolve of a selection with rows; the boletos of the
    // sent notes after the batch.
    std::function<void()> atualizarStatus;
    std::function<void(db::Dataset& selecao)> boletosAposEnvio;
    std::function<void(const char* ponto)> pontoDeTeste;  // "nfse-reservada": claimed, not posted

    void enviarNFSe(db::Dataset& selecao);
    void transmitirLoteNFSe(db::Dataset& selecao);
    void resolverNFSe(db::Dataset& selecao);
    void resolverNFSeDocumentos(db::Dataset& selecao);
    void atualizarSituacaoNFSe(TRetornoManager& r);
    void descartarNFSe(double nota);

    QString consultarNFSePorHandle(const QString& handle);
    QString consultarNFSePorIntegracao(double nota);
    QString consultarNFSePorRPS(const QString& numero, const QString& serie);
    QString consultarNFSeExistente(const QString& linha);
    QString consultarHandleNFSe(double nota);
    static bool nfseEncontrada(const QString& resposta);

private:
    void ponto(const char* nome);
    void exibir(const TRetornoManager& r);
    QString numeroDaNota(double nota);

    ClienteManager& cliente_;
    Log log_;
    Aviso aviso_;
};

} // namespace torka::edoc
