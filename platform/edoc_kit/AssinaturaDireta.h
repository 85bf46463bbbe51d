// The enveloped signature written by the kit itself for the trees it builds, beside the
// XML security library: the referenced element canonicalised in one pass (inclusive C14N),
// SHA-1 and RSA-SHA1 by OpenSSL, the Signature made from the library's own template. A key
// is trusted to it only after the library signed a document with it and the kit's signature
// of that document came out the same, byte for byte; a tree it does not canonicalise (another
// namespace, a comment, an entity ...) is left to the library.
#pragma once

#include <libxml/tree.h>
#include <openssl/evp.h>

#include <QByteArray>

#include <string>
#include <vector>

namespace torka::edoc_kit {

// Inclusive C14N 1.0 without comments of the subtree of `apice`, when every element is in
// the apex's namespace (no prefix, declared nowhere below it), no ancestor declares a prefix
// or carries a namespaced attribute, attributes have no namespace and the only other nodes
// are text; false when the tree is not such.
bool C14nSimples(const xmlNode* apice, std::string& saida);

// The Signature element (not yet in the tree) of the element with that reference, as the
// library's template makes it, with the digest of `c14nReferencia`, the RSA-SHA1 value of its
// own SignedInfo and the certificates' texts; null when the SignedInfo cannot be
// canonicalised or signed.
xmlNode* AssinaturaDireta(xmlDoc* doc, const QByteArray& uri, const std::string& c14nReferencia, EVP_PKEY* chave,
                          const std::vector<std::string>& certificados);

// Takes out the line breaks the library's template puts between the Signature's elements: an
// authority may refuse edit characters between tags. Done before its SignedInfo is signed.
void SemQuebrasEntreElementos(xmlNode* assinatura);

// The library breaks the lines of SignatureValue and X509Certificate: written in one line, as
// neither is signed.
void ValoresNumaLinha(xmlNode* assinatura);

// The certificates' texts of a Signature the library wrote (its X509Certificate elements).
std::vector<std::string> CertificadosDaAssinatura(xmlNode* assinatura);

} // namespace torka::edoc_kit
