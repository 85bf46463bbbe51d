// Schema validation against the authority's published XSD packages (data/schemas):
// each package's root schema is read once; every failure names the element
// (and, for a converted document, the TX2 line it came from).
#pragma once

#include "platform/edoc_kit/XmlKit.h"

#include <QString>
#include <QStringList>

namespace torka::edoc_kit {

// The root schemas by name: "nfe_v4.00.xsd", "enviNFe_v4.00.xsd" ... of the NF-e package,
// "cte_v4.00.xsd" of CT-e 4.00 (PL_CTe_400), "mdfe_v3.00.xsd" of MDF-e 3.00 (PL_MDFe_300a).
enum class PacoteEsquema { NFe, CTe, MDFe };

// Validates the element (a whole document when no is its root) against the
// package's root schema `esquema`. Returns the failures, empty when valid.
// `linhas` maps elements to TX2 lines. With semAssinatura, the one failure of
// an NF-e that only lacks its (not yet made) signature is not counted.
QStringList ValidaEsquema(xmlDoc* doc, PacoteEsquema pacote, const char* esquema,
                          const LinhasTx2* linhas = nullptr, bool semAssinatura = false);

// Raises ErroKit with the failures joined by line breaks when any.
void ExigeEsquema(xmlDoc* doc, PacoteEsquema pacote, const char* esquema,
                  const LinhasTx2* linhas = nullptr, bool semAssinatura = false);

} // namespace torka::edoc_kit
