// libxml2 at the kit's borders: owned documents, texts read with no DTD, no
// entity and no network, and documents written back as text.
#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <memory>
#include <utility>
#include <vector>

namespace torka::edoc_kit {

struct XmlDocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// The TX2 line each element of a converted document came from: noted as the elements are
// made (one push a element, no node of a map each), sorted on the first question, which only a
// failure asks.
class LinhasTx2 {
public:
    void marca(const xmlNode* no, int linha) { pares_.emplace_back(no, linha); }
    void reserve(size_t n) { pares_.reserve(n); }
    // The element's line; nullptr when it has none.
    const int* linha(const xmlNode* no) const;

private:
    mutable std::vector<std::pair<const xmlNode*, int>> pares_;
    mutable size_t ordenados_ = 0;
};

// Parses an XML text; a text that is not well-formed, or that declares a DTD,
// raises ErroKit with `contexto` in front of the parser's message.
XmlDoc LeXml(const QByteArray& texto, const QString& contexto);

// The document (or one element) as UTF-8 text, without the XML declaration.
QByteArray TextoXml(xmlDoc* doc);
QByteArray TextoXml(xmlNode* no);

// "<nome>valor</nome>" with the value escaped, for the requests the kit writes.
QByteArray Elemento(const char* nome, const QString& valor);

// The text of an element, and its element children by name (nullptr when absent).
QString Texto(const xmlNode* no);
xmlNode* Filho(const xmlNode* no, const char* nome);
xmlNode* PrimeiroFilhoElemento(const xmlNode* no);
// The first element of that name, `no` itself or below it in document order (nullptr when none).
xmlNode* Descendente(const xmlNode* no, const char* nome);
inline bool Nome(const xmlNode* no, const char* nome)
{
    return no && no->type == XML_ELEMENT_NODE && xmlStrEqual(no->name, BAD_CAST nome);
}

} // namespace torka::edoc_kit
