// A document the company received (an NF-e or CT-e downloaded from the authority's
// distribution service), listed by both managers when the entry-invoice editor opens them on
// it: "Exporta XML" saves its stored XML where the user chooses, "Preview" shows its DANFE or
// DACTE, "Imprime" prints it. One routine serves both screens; what differs is how the printed
// form is had (the server mode asks the e-document server, the kit mode draws it from the stored
// XML) and whether printing goes to the server's printer: those are the screen's road.
#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

class ClienteManager;

// The listed row (Q_NotasDestinadas): access key, kind ("NFE", "CTE", upper-cased), entry
// number and the state's word ("Fechada" ...).
struct DocumentoRecebido {
    QString chave, especie, numero, situacao;
};
DocumentoRecebido LeDocumentoRecebido(db::Dataset& notasDestinadas);

// Whether the screen lists a received document: opened by the entry-invoice editor
// (vIdentificador "Ex_F_Nota_Entrada_Novo") on an imported row.
bool ModoDocumentoRecebido(db::Dataset& notasDestinadas, const QString& vIdentificador);

// The access key "Copiar Chave Acesso" puts on the clipboard: the listed note's, or on the
// received-document page (no note listed) the received document's.
QString ChaveAcessoParaCopiar(db::Dataset& Q_NFe, db::Dataset& notasDestinadas);

// The stored XML of the key (Q_XMLMDeExportados: TORKA_FIS.MDE_XMLNFE with an XML), with the
// name of the file it came in; nullopt when the authority has not delivered it yet.
struct XmlRecebido {
    QString xml, nomeArquivo;
};
std::optional<XmlRecebido> XmlMDeExportado(const QString& chave);

// The operation word the facades store in vTipo.
enum class OperacaoRecebido { Exportar, Imprimir, Visualizar };

class GerenciaDocumentoRecebido {
public:
    using Log = std::function<void(const QString& texto, const QColor& cor)>;

    explicit GerenciaDocumentoRecebido(Log log);

    std::function<void()> limparLog;
    // The save dialog SalvarXMLDFe with its filter and proposed name: the file chosen, or
    // empty when the user cancelled.
    std::function<QString(const QString& filtro, const QString& proposto)> salvarComo;
    // A warning or an information box.
    std::function<void(const QString& texto, bool aviso)> mensagem;
    // Opens the merged file (AbreArquivo unless a test gives its own).
    std::function<bool(const QString& arquivo)> abreArquivo;

    // The screen's road.
    struct Roteiro {
        // The document's printed form as a PDF file of the private temporary folder. xml is the
        // stored document when pdfDoXml (else null). Raises with the text to log in red.
        std::function<QString(const DocumentoRecebido& documento, const XmlRecebido* xml)> pdf;
        // Printing on the e-document server's printer; raises with the text to log in red.
        // Null: "Imprime" opens the merged file as "Preview" does.
        std::function<void(const DocumentoRecebido& documento)> imprimirNoServidor;
        // The form is drawn from the stored XML: without it nothing is printed; only a closed
        // entry invoice ("Fechada") off the NFS-e tab gets its form.
        bool pdfDoXml = false;
        std::function<bool()> abaNFSeAtiva;
    } roteiro;

    // vTipo's operation on the listed document; an error is logged in red, not raised.
    void gerenciaNotaDestinada(const DocumentoRecebido& documento, OperacaoRecebido operacao);
    // The XML saved into the file the user chooses; true when a file was written.
    bool exportarXml(const DocumentoRecebido& documento);
    // The merged file opened by the last preview or print (empty when none).
    QString ultimoArquivo;

    // The server mode's road: the PDF's address asked of the e-document server and the file
    // downloaded from it (its own scheme, host and port only, a PDF only), printing on the
    // printer impressora names (empty: the server's default). A reply reporting an exception
    // is what is logged.
    static Roteiro RoteiroServidor(ClienteManager& cliente, std::function<QString()> impressora);

private:
    void formaImpressa(const DocumentoRecebido& documento, OperacaoRecebido operacao);
    Log log_;
};

} // namespace torka::edoc
