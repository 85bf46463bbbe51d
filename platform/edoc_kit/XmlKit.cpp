#include "platform/edoc_kit/XmlKit.h"

#include "platform/edoc_kit/Tx2.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <algorithm>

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

QByteArray TextoXml(xmlNode* no)
{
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
