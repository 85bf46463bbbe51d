#include "platform/edoc_kit/XmlKit.h"

#include "platform/edoc_kit/EscritaXml.h"
#include "platform/edoc_kit/Tx2.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <string>

namespace torka::edoc_kit {

XmlDoc LeXml(const QByteArray& texto, const QString& contexto)
{
    // No entity substitution, no DTD loading, no network: a reply can neither
    // grow without end nor reach out.
    const int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt)
        throw ErroKit(contexto + QStringLiteral(": sem memória para ler o XML."));
    XmlDoc doc(xmlCtxtReadMemory(ctxt, texto.constData(), static_cast<int>(texto.size()), nullptr, "UTF-8", opcoes));
    QString causa;
    if (!doc) {
        const xmlError* erro = xmlCtxtGetLastError(ctxt);
        causa = erro && erro->message ? QString::fromUtf8(erro->message).trimmed() : QStringLiteral("XML mal formado");
        if (erro)
            causa = QStringLiteral("linha %1: %2").arg(erro->line).arg(causa);
    }
    xmlFreeParserCtxt(ctxt);
    if (!doc)
        throw ErroKit(QStringLiteral("%1: %2.").arg(contexto, causa));
    if (doc->intSubset || doc->extSubset)
        throw ErroKit(contexto + QStringLiteral(": XML com DTD não é aceito."));
    return doc;
}

const int* LinhasTx2::linha(const xmlNode* no) const
{
    if (ordenados_ != pares_.size()) {
        // A later mark of an element replaces an earlier one.
        std::stable_sort(pares_.begin(), pares_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        size_t escritos = 0;
        for (const auto& par : pares_) {
            if (escritos > 0 && pares_[escritos - 1].first == par.first)
                pares_[escritos - 1] = par;
            else
                pares_[escritos++] = par;
        }
        pares_.resize(escritos);
        ordenados_ = pares_.size();
    }
    const auto it = std::lower_bound(pares_.begin(), pares_.end(), no, [](const auto& p, const xmlNode* n) { return p.first < n; });
    return it != pares_.end() && it->first == no ? &it->second : nullptr;
}

namespace {

// The library's escapes of a text (in UTF-8 output) and of an attribute's value.
constexpr EscapesXml kEscapesTexto{{'<', "&lt;"}, {'>', "&gt;"}, {'&', "&amp;"}, {'\r', "&#13;"}};
constexpr EscapesXml kEscapesAtributo = EscapesXml{{'<', "&lt;"}, {'>', "&gt;"}, {'&', "&amp;"}, {'"', "&quot;"},
                                                   {'\t', "&#9;"}, {'\n', "&#10;"}, {'\r', "&#13;"}}.eAcimaDoAscii();

void escapaTexto(const xmlChar* v, EscritaXml& s)
{
    s.poeEscapado(v, kEscapesTexto);
}

// False for a character outside ASCII, which the library writes as a character reference in
// an attribute of a document without a declared encoding.
bool escapaAtributo(const xmlChar* v, EscritaXml& s)
{
    return *s.poeEscapado(v, kEscapesAtributo) == 0;
}

// The element written as the library writes it (no declaration, no indentation), for the
// trees the kit builds: elements with no prefix and only default namespace declarations,
// attributes without a namespace, texts. False on anything else, which is left to the library.
bool escreveElemento(const xmlNode* no, EscritaXml& s)
{
    if (no->ns && no->ns->prefix)
        return false;
    s.poe('<');
    s.poeNome(no->name);
    for (const xmlNs* ns = no->nsDef; ns; ns = ns->next) {
        if (ns->type != XML_NAMESPACE_DECL || ns->prefix || !ns->href || xmlStrchr(ns->href, '"'))
            return false;
        s.poe(" xmlns=\"");
        s.poeNome(ns->href);
        s.poe('"');
    }
    for (const xmlAttr* a = no->properties; a; a = a->next) {
        if (a->ns)
            return false;
        s.poe(' ');
        s.poeNome(a->name);
        s.poe("=\"");
        for (const xmlNode* t = a->children; t; t = t->next)
            if (t->type != XML_TEXT_NODE || (t->content && !escapaAtributo(t->content, s)))
                return false;
        s.poe('"');
    }
    if (!no->children) {
        s.poe("/>");
        return true;
    }
    s.poe('>');
    for (const xmlNode* f = no->children; f; f = f->next) {
        if (f->type == XML_TEXT_NODE && f->name != xmlStringTextNoenc) {
            if (f->content)
                escapaTexto(f->content, s);
        } else if (f->type != XML_ELEMENT_NODE || !escreveElemento(f, s)) {
            return false;
        }
    }
    s.poe("</");
    s.poeNome(no->name);
    s.poe('>');
    return true;
}

} // namespace

QByteArray TextoXml(xmlNode* no)
{
    if (no && no->type == XML_ELEMENT_NODE && (!no->doc || no->doc->type == XML_DOCUMENT_NODE)) {
        std::string texto;
        bool escrito = false;
        {
            EscritaXml escrita(texto);
            escrito = escreveElemento(no, escrita);
        }
        if (escrito)
            return QByteArray(texto.data(), static_cast<qsizetype>(texto.size()));
    }
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL);
    xmlSaveTree(save, no);
    xmlSaveClose(save);
    QByteArray texto(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return texto;
}

QByteArray TextoXml(xmlDoc* doc)
{
    QByteArray texto;
    for (xmlNode* no = doc->children; no; no = no->next)
        texto += TextoXml(no);
    return texto;
}

QByteArray Elemento(const char* nome, const QString& valor)
{
    return QByteArray("<") + nome + '>' + valor.toHtmlEscaped().toUtf8() + "</" + nome + '>';
}

QString Texto(const xmlNode* no)
{
    if (!no)
        return {};
    xmlChar* conteudo = xmlNodeGetContent(no);
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(conteudo));
    xmlFree(conteudo);
    return texto;
}

xmlNode* PrimeiroFilhoElemento(const xmlNode* no)
{
    for (xmlNode* f = no ? no->children : nullptr; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE)
            return f;
    return nullptr;
}

xmlNode* Descendente(const xmlNode* no, const char* nome)
{
    if (Nome(no, nome))
        return const_cast<xmlNode*>(no);
    for (xmlNode* f = no ? no->children : nullptr; f; f = f->next)
        if (xmlNode* achado = Descendente(f, nome))
            return achado;
    return nullptr;
}

xmlNode* Filho(const xmlNode* no, const char* nome)
{
    for (xmlNode* f = no ? no->children : nullptr; f; f = f->next)
        if (Nome(f, nome))
            return f;
    return nullptr;
}

} // namespace torka::edoc_kit
