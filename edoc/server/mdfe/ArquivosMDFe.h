// What an authorised or cancelled MDF-e gives its parties: the XML exported to a folder, the
// e-mail the server sends each address of the trip's entities, the DAMDFE of the selection
// merged into one PDF.
#pragma once

#include "edoc/server/ClienteManager.h"
#include "edoc/server/mdfe/EnvioMDFe.h"

#include <QStringList>

#include <functional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

// The "FA" addresses of the manifest's entities: the consignees of its CT-e, the recipients of
// its NF-e, the consignees of the documents linked to neither, and its issuer; distinct.
QStringList EmailsMDFe(int id_mdfe);

class ArquivosMDFe {
public:
    using Log = EnvioMDFe::Log;
    using Aviso = EnvioMDFe::Aviso;

    ArquivosMDFe(ClienteManager& cliente, Log log, Aviso aviso);

    // Opens the merged PDF (AbreArquivo); replaceable in tests.
    std::function<bool(const QString& arquivo)> abrirArquivo;

    bool verificaSelecaoExportaXMLMDFe(db::Dataset& selecao);
    // The server's XML of the key saved as folder + "/" + key + ".xml"; the file written.
    // Raises "Problemas ao exportar XML!\r" + message.
    QString exportarXmlMDFe(const QString& chave, const QString& pasta);
    bool verificaSelecaoReenviarEmailMDFe(db::Dataset& selecao);
    void gerenciaReenvioEmailsMDFe(db::Dataset& selecao);
    void enviarEmailMDFe(const QString& chave, int id_mdfe, const QString& numero);
    // The DAMDFE of each manifest that may be printed, merged and opened; the merged file
    // (empty when nothing was printed).
    QString previewMDFe(db::Dataset& selecao);

private:
    // The numbers of the selection whose state begins with none of the letters, joined by ",";
    // the count of rows.
    QString foraDosEstados(db::Dataset& selecao, const QString& letras, int& quantidade);

    ClienteManager& cliente_;
    Log log_;
    Aviso aviso_;
};

} // namespace torka::edoc
