// The server-mode manager's "Imprime" of every kind and its CT-e and NFS-e previews: the
// documents the server has a printed form for (authorised, or issued in a contingency mode; CT-e
// also cancelled; MDF-e also closed) are printed on the server's printer or, when the company
// prints PDFs, downloaded, merged and printed here; the others are conference copies (key 5 of
// TORKA.CLAUSULA_IN, manual CT-e key 25) for the screen's own reports.
//
// A printer request the server refuses puts the document in the not-printed list of the closing
// message, and a PDF that cannot be had is logged in red with its number; the run goes on. PDFs
// come only from the server's own scheme, host and port and are used only when they are PDFs.
#pragma once

#include "edoc/frame/auxiliares/RegrasImpressao.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

class ClienteManager;

class ImpressaoServidor {
public:
    using Log = std::function<void(const QString& texto, const QColor& cor)>;
    using Mensagem = std::function<void(const MensagemFinal& mensagem)>;

    ImpressaoServidor(ClienteManager& cliente, Log log, Mensagem mensagem);

    QString impressora;  // impressoraEdoc: empty lets the server use its default printer
    QString cidade;      // the company's city (NFS-e)
    std::function<void(bool habilitar)> habilitarBotoes;
    // The desktop (ImprimeArquivo, AbreArquivo unless a test gives its own).
    std::function<bool(const QString& arquivo)> imprimeArquivo, abreArquivo;
    // The screen's conference reports: the notes' (key 5) with their three title words, on
    // screen or on the printer; the NFS-e's; the CT-e's (manual: key 25). Null: logged as not
    // connected.
    std::function<void(const QStringList& titulo, bool naTela)> conferenciaNFe;
    std::function<void(bool naTela)> conferenciaNFSe;
    std::function<void(bool manual)> conferenciaCTe;

    // The NF-e (or, on the NFS-e page, NFS-e) selection printed.
    void imprimirNFe(db::Dataset& selecao, bool paginaNFSe);
    void imprimirCTe(db::Dataset& selecao);
    void imprimirMDFe(db::Dataset& selecao);
    // The merged file opened, or empty when nothing was downloaded.
    QString previewCTe(db::Dataset& selecao);
    QString previewNFSe(db::Dataset& selecao);

    // One printed form downloaded: the address the server answers to caminho, the file named by
    // nome's digits. Raises with the reason.
    QString baixarPdf(const QString& caminho, const QString& nome);

private:
    // The printer request; false (logged red with the document's number) when the server refuses.
    bool imprimeNoServidor(const QString& caminho, const QString& numero);
    void imprimirCada(db::Dataset& selecao, TipoAba tipo,
                      const std::function<void(db::Dataset&, QString& situacao, int& forma, QString& chave,
                                               QString& numero)>& documento,
                      const std::function<QString(const QString& chave)>& caminho);
    QString pdfNFSe(const NotaImpressao& n);
    void conferencia(const QStringList& titulo, bool naTela, bool nfse);
    void botoes(bool habilitar);

    ClienteManager& cliente_;
    Log log_;
    Mensagem mensagem_;
};

} // namespace torka::edoc
