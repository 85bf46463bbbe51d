#include "platform/edoc_kit/AssinaturaDireta.h"

#include "platform/edoc_kit/EscritaXml.h"

#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/strings.h>
#include <xmlsec/templates.h>
#include <xmlsec/transforms.h>
#include <xmlsec/xmltree.h>

#include <openssl/sha.h>

#include <algorithm>

namespace torka::edoc_kit {

namespace {

// The canonical form's escapes of an attribute's value and of a text.
constexpr EscapesXml kEscapesAtributo{{'<', "&lt;"}, {'&', "&amp;"}, {'"', "&quot;"},
                                      {'\t', "&#x9;"}, {'\n', "&#xA;"}, {'\r', "&#xD;"}};
constexpr EscapesXml kEscapesTexto{{'<', "&lt;"}, {'>', "&gt;"}, {'&', "&amp;"}, {'\r', "&#xD;"}};

void escapaAtributo(const xmlChar* v, EscritaXml& s)
{
    if (v)
        s.poeEscapado(v, kEscapesAtributo);
}

void escapaTexto(const xmlChar* v, EscritaXml& s)
{
    if (v)
        s.poeEscapado(v, kEscapesTexto);
}

// Only default declarations of the namespace `href` (or none) on the node.
bool soDeclaracaoPadrao(const xmlNode* no)
{
    for (const xmlNs* ns = no->nsDef; ns; ns = ns->next)
        if (ns->prefix)
            return false;
    return true;
}

bool elemento(const xmlNode* no, const xmlNode* apice, EscritaXml& s, std::vector<const xmlAttr*>& atributos)
{
    if (!no->ns || no->ns->prefix || !xmlStrEqual(no->ns->href, apice->ns->href))
        return false;
    if (no != apice && no->nsDef)
        return false;
    s.poe('<');
    s.poeNome(no->name);
    if (no == apice) {
        s.poe(" xmlns=\"");
        escapaAtributo(no->ns->href, s);
        s.poe('"');
    }
    const size_t base = atributos.size();
    for (const xmlAttr* a = no->properties; a; a = a->next) {
        if (a->ns || (a->children && (a->children->type != XML_TEXT_NODE || a->children->next)))
            return false;
        atributos.push_back(a);
    }
    std::sort(atributos.begin() + static_cast<std::ptrdiff_t>(base), atributos.end(),
              [](const xmlAttr* x, const xmlAttr* y) { return xmlStrcmp(x->name, y->name) < 0; });
    for (size_t i = base; i < atributos.size(); ++i) {
        s.poe(' ');
        s.poeNome(atributos[i]->name);
        s.poe("=\"");
        if (atributos[i]->children)
            escapaAtributo(atributos[i]->children->content, s);
        s.poe('"');
    }
    atributos.resize(base);
    s.poe('>');
    for (const xmlNode* f = no->children; f; f = f->next) {
        if (f->type == XML_TEXT_NODE)
            escapaTexto(f->content, s);
        else if (f->type != XML_ELEMENT_NODE || !elemento(f, apice, s, atributos))
            return false;
    }
    s.poe("</");
    s.poeNome(no->name);
    s.poe('>');
    return true;
}

QByteArray base64(const unsigned char* dados, size_t tamanho, int colunas)
{
    xmlChar* texto = xmlSecBase64Encode(dados, static_cast<xmlSecSize>(tamanho), colunas);
    const QByteArray saida(reinterpret_cast<const char*>(texto));
    xmlFree(texto);
    return saida;
}

} // namespace

bool C14nSimples(const xmlNode* apice, std::string& saida)
{
    if (!apice || apice->type != XML_ELEMENT_NODE || !apice->ns || apice->ns->prefix || !soDeclaracaoPadrao(apice))
        return false;
    for (const xmlNode* a = apice->parent; a && a->type == XML_ELEMENT_NODE; a = a->parent) {
        if (!soDeclaracaoPadrao(a))
            return false;
        for (const xmlAttr* at = a->properties; at; at = at->next)
            if (at->ns)
                return false;
    }
    EscritaXml escrita(saida);
    std::vector<const xmlAttr*> atributos;
    return elemento(apice, apice, escrita, atributos);
}

void SemQuebrasEntreElementos(xmlNode* assinatura)
{
    if (!assinatura)
        return;
    // A blank text beside elements is layout; a leaf's text (a value) stays.
    bool temElementos = false;
    for (xmlNode* f = assinatura->children; f && !temElementos; f = f->next)
        temElementos = f->type == XML_ELEMENT_NODE;
    for (xmlNode* f = assinatura->children; f;) {
        xmlNode* proximo = f->next;
        if (temElementos && f->type == XML_TEXT_NODE && xmlIsBlankNode(f)) {
            xmlUnlinkNode(f);
            xmlFreeNode(f);
        } else if (f->type == XML_ELEMENT_NODE) {
            SemQuebrasEntreElementos(f);
        }
        f = proximo;
    }
}

void ValoresNumaLinha(xmlNode* assinatura)
{
    const auto numaLinha = [](xmlNode* no) {
        if (!no)
            return;
        xmlChar* texto = xmlNodeGetContent(no);
        std::string valor;
        for (const xmlChar* c = texto; c && *c; ++c)
            if (*c != '\n' && *c != '\r' && *c != ' ' && *c != '\t')
                valor += static_cast<char>(*c);
        xmlFree(texto);
        xmlNodeSetContent(no, BAD_CAST valor.c_str());
    };
    numaLinha(xmlSecFindChild(assinatura, xmlSecNodeSignatureValue, xmlSecDSigNs));
    xmlNode* x509 = xmlSecFindNode(assinatura, xmlSecNodeX509Data, xmlSecDSigNs);
    for (xmlNode* f = x509 ? x509->children : nullptr; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE && xmlStrEqual(f->name, xmlSecNodeX509Certificate))
            numaLinha(f);
}

xmlNode* AssinaturaDireta(xmlDoc* doc, const QByteArray& uri, const std::string& c14nReferencia, EVP_PKEY* chave,
                          const std::vector<std::string>& certificados)
{
    xmlNode* assinatura = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    xmlNode* referencia = xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha1Id, nullptr,
                                                          BAD_CAST uri.constData(), nullptr);
    xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformEnvelopedId);
    xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformInclC14NId);
    xmlNode* x509 = xmlSecTmplKeyInfoAddX509Data(xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr));
    for (size_t i = 0; i < certificados.size(); ++i) {
        xmlNode* cert = i == 0 ? xmlSecTmplX509DataAddCertificate(x509) : xmlSecAddChild(x509, xmlSecNodeX509Certificate, xmlSecDSigNs);
        xmlNodeSetContent(cert, BAD_CAST certificados[i].c_str());
    }
    if (certificados.empty())
        xmlSecTmplX509DataAddCertificate(x509);
    SemQuebrasEntreElementos(assinatura);

    unsigned char resumo[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(c14nReferencia.data()), c14nReferencia.size(), resumo);
    xmlNodeSetContent(xmlSecFindNode(referencia, xmlSecNodeDigestValue, xmlSecDSigNs),
                      BAD_CAST base64(resumo, sizeof resumo, 0).constData());

    std::string assinado;
    bool ok = C14nSimples(xmlSecFindChild(assinatura, xmlSecNodeSignedInfo, xmlSecDSigNs), assinado);
    QByteArray valor;
    EVP_MD_CTX* ctx = ok ? EVP_MD_CTX_new() : nullptr;
    size_t tamanho = 0;
    ok = ctx && EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, chave) == 1
         && EVP_DigestSignUpdate(ctx, assinado.data(), assinado.size()) == 1
         && EVP_DigestSignFinal(ctx, nullptr, &tamanho) == 1;
    std::vector<unsigned char> bytes(tamanho);
    ok = ok && EVP_DigestSignFinal(ctx, bytes.data(), &tamanho) == 1;
    EVP_MD_CTX_free(ctx);
    if (!ok) {
        xmlFreeNode(assinatura);
        return nullptr;
    }
    xmlNodeSetContent(xmlSecFindChild(assinatura, xmlSecNodeSignatureValue, xmlSecDSigNs),
                      BAD_CAST base64(bytes.data(), tamanho, xmlSecBase64GetDefaultLineSize()).constData());
    return assinatura;
}

std::vector<std::string> CertificadosDaAssinatura(xmlNode* assinatura)
{
    std::vector<std::string> certificados;
    xmlNode* x509 = xmlSecFindNode(assinatura, xmlSecNodeX509Data, xmlSecDSigNs);
    for (xmlNode* f = x509 ? x509->children : nullptr; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE)
            continue;
        if (!xmlStrEqual(f->name, xmlSecNodeX509Certificate))
            return {};  // another kind of X509 data: the library's alone
        xmlChar* texto = xmlNodeGetContent(f);
        certificados.emplace_back(reinterpret_cast<const char*>(texto));
        xmlFree(texto);
    }
    return certificados;
}

} // namespace torka::edoc_kit
