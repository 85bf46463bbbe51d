// The service invoices (NFS-e) of both managers: they never pass through the kit, but go to
// the e-document server as RPS batches. The send, the two-try resolve and the discard are
// EnvioNFSe with the RPS of RpsNFSe.h and the municipal names of the company's settings; here
// besides: the e-mail resend through the server, the XML export into a folder and the PDF the
// server prints.
//
// Files are named after the note's number's digits only and written inside the folder given;
// a file the server offers is fetched only from the server itself.
#pragma once

#include "edoc/server/ClienteManager.h"
#include "edoc/server/nfse/EnvioNFSe.h"
#include "edoc/server/nfse/RpsNFSe.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

class ServicoNFSe {
public:
    using Log = std::function<void(const QString& texto, const QColor& cor)>;
    using Aviso = std::function<void(const QString& texto)>;

    ServicoNFSe(ClienteManager& cliente, Log log, Aviso aviso);
    virtual ~ServicoNFSe() = default;

    // The company's facts (Q_Parametros' cidade and cnpj) and NFS-e settings.
    QString cidade, cnpj;
    ConfiguracaoNFSe configuracao;
    // The printer the RPS names (impressoraTX2 of the user's preference).
    QString impressora;

    // A Yes/No question; true on Yes (null: Yes).
    std::function<bool(const QString& pergunta)> confirma;
    // The action buttons (habilitarBotoes); null: nothing.
    std::function<void(bool habilitar)> habilitarBotoes;
    // What the send and resolve hand to the screen (see EnvioNFSe).
    std::function<void(const QString& numeroDocumento)> informarChaveNFSe;
    std::function<void(db::Dataset& linha)> atualizarNumeroDocumento;
    std::function<void(db::Dataset& selecao)> reselecionarDocumentos;
    std::function<void()> atualizarStatus;
    std::function<void(db::Dataset& selecao)> boletosAposEnvio;

    // The server-mode road set up for this screen (the RPS of gerarNFSe, the municipal names).
    std::unique_ptr<EnvioNFSe> envio();
    void enviarNFSe(db::Dataset& selecao);
    void resolverNFSe(db::Dataset& selecao);
    QStringList gerarNFSe(double idNota);
    // The server's handle of the note; raises "NFSe não encontrada no Manager e-Doc! ..." without one.
    QString buscarHandleNFSe(double idNota);

    // Only authorised or cancelled NFS-e may be mailed; a warning and false otherwise, also for
    // an empty selection.
    bool verificaSelecaoReenviarEmailNFSe(db::Dataset& selecao);
    // The check, the question, then the e-mails of every note.
    void gerenciaReenvioemailsNFSe(db::Dataset& selecao);
    // The e-mails of every note of the selection, the buttons off meanwhile.
    void gerenciaEnvioemailsNFSe(db::Dataset& selecao);
    // One request per 'FA' address of the recipient, each with that address alone.
    void enviarEmailNFSe(double idNota, const QString& nomeDestinatario, const QString& numeroDocumento, double idEntidade);

    // The note's XML from the server into pasta + "/" + its number + ".xml"; the path written.
    // An error is shown ("Problemas ao exportar XML!"), the buttons enabled and it is raised.
    QString exportarXmlNFSe(double idNota, const QString& pasta);
    // The note's PDF from the server into the private temporary folder (its number + ".pdf").
    QString baixarPdfNFSe(const QString& numero, const QString& serie, const QString& chave);
    // The server prints the note on its own default printer.
    void imprimirNFSeServidor(const QString& numero, const QString& serie, const QString& chave);

private:
    ClienteManager& cliente_;
    Log log_;
    Aviso aviso_;
};

} // namespace torka::edoc
