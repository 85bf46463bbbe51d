// The NF-e's files from the e-document server: the XML of each selected note saved into the
// folder the user chose, and the preview, the DANFE PDFs downloaded from the server, merged
// and opened.
//
// A file is named after the access key's 44 digits only, so no text of a note or of the
// server makes a path. The XML is written whole or not at all (beside its name, renamed over
// it once complete), readable by its owner only, and only when the reply is a well-formed NF-e
// of that key; a PDF is taken only from the server's own scheme, host and port, and opened only
// when it is a PDF.
#pragma once

#include "edoc/server/ClienteManager.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

class ArquivosNFe {
public:
    using Log = std::function<void(const QString& texto, const QColor& cor)>;
    using Aviso = std::function<void(const QString& texto)>;

    ArquivosNFe(ClienteManager& cliente, Log log, Aviso aviso);

    // Opens the merged preview (AbreArquivo unless a test replaces it).
    std::function<bool(const QString& arquivo)> abrirArquivo;

    // Saves each selected note's XML into pasta; the files written.
    QStringList gerenciaExportacao(db::Dataset& selecao, const QString& pasta);
    // One note's XML as pasta + "/" + key + ".xml". An error is shown and raised again.
    QString exportarXmlNFe(const QString& chave, const QString& pasta, double id_nota_fiscal);

    // The DANFE of every selected note the server can print (authorised, cancelled, or issued
    // in a contingency mode), merged into one "Danfe" file and opened; the merged file, or
    // empty when nothing was downloaded. Conference notes are left out and listed in
    // notasConferencia. A DANFE that cannot be had is logged in red with the note's number.
    QString previewNFe(db::Dataset& selecao);
    QStringList notasConferencia;

private:
    ClienteManager& cliente_;
    Log log_;
    Aviso aviso_;
};

// Tells the server whether the DANFE of this run prints the taxable unit: "1" when an item of a
// note of the selection (its ID_NOTA_FISCAL column) is sold in a unit other than its taxable
// unit, or on the KESTROVA installation, else "0". Raises when the server refuses. The
// selection is left on its first row.
void configurarImpressaoUnidadeTributada(ClienteManager& cliente, db::Dataset& selecao);

// The access key's 44 digits ("NFe" and spaces dropped); raises when it has not 44.
QString DigitosDaChave(const QString& chave);
// Raises unless texto is a well-formed NF-e (nfeProc or NFe) whose infNFe Id names the key.
void ConfereXmlNFe(const QString& texto, const QString& chave);
// Raises unless the file is a regular file of this user beginning with "%PDF-" (a file that is
// not is removed); makes it 0600 when wider.
void ConfereArquivoPdfBaixado(const QString& caminho);

// The service invoices' files, for both managers. A file is named by the invoice number's
// digits (raises when there are none). The PDF: its address asked of the server for the city,
// number, series and verification key, the file downloaded and checked as a PDF. The XML: the
// export asked for the note's number and date in the municipality the server knows it by, the
// file downloaded and written whole into pasta as <number>.xml, as fetched (it declares UTF-8,
// this platform's code page); the path written.
QString NomeDoNumero(const QString& numero);
QString BaixaPdfNFSe(ClienteManager& cliente, const QString& cidade, const QString& numero, const QString& serie,
                     const QString& chave);
QString ExportaXmlNFSe(ClienteManager& cliente, const QString& municipio, const QString& cnpj, double idNota,
                       const QString& pasta);

// A merged file's name, prefix ("Danfe", "Dactes") + date and time + a number of this run,
// unique within the process, so two runs in one second do not share a file.
QString nomeArquivoMesclado(const QString& prefixo);
// Merges the PDFs in their order into a new prefixo... file of the private temporary folder;
// its path, or empty when there is nothing to merge.
QString MesclaPdfsEdoc(const QStringList& arquivos, const QString& prefixo);

} // namespace torka::edoc
