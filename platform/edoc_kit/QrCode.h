// The QR code groups the authority asks of a signed document, placed between
// its inf element and its Signature (outside what the signature covers):
// - NFC-e, infNFeSupl: qrCode in version 2 of the QR code ("<page>?p=" and the
//   fields joined by "|", closed by the SHA-1, in upper-case hex, of those
//   fields followed by the CSC) and urlChave, the state's consult by key;
// - CT-e and MDF-e, infCTeSupl / infMDFeSupl: "<page>?chCTe=<key>&tpAmb=<n>"
//   ("chMDFe" for MDF-e), with "&sign=" and the key signed by the issuer's
//   certificate (RSA-SHA1, Base64) when the document is issued in contingency.
// The CSC is a secret: it is asked for the hash only and never kept or shown.
#pragma once

#include "platform/edoc_kit/Assinatura.h"

#include <QString>

#include <functional>

namespace torka::edoc_kit {

struct DadosQrNFCe {
    QString chave;       // 44 digits
    QString tpAmb;       // "1", "2"
    QString idCSC;       // the CSC's id as the state gave it ("000001"); written without leading zeros
    // Contingency off-line (tpEmis 9) only:
    QString diaEmissao;  // the two digits of dhEmi's day
    QString vNF;         // the note's total as written in it
    QString digVal;      // the signature's DigestValue (Base64)
};

// The qrCode text of version 2: on-line when diaEmissao is empty, else off-line.
QString QrCodeNFCe(const QString& paginaConsulta, const DadosQrNFCe& dados, const QString& csc);

// Adds infNFeSupl to the signed NFC-e, read from its own fields. An empty CSC or id,
// or a note that is not signed, raises ErroKit (the message never holds the CSC).
void IncluiQrCodeNFCe(xmlDoc* nota, const QString& paginaConsulta, const QString& urlChave, const QString& idCSC,
                      const std::function<QString()>& csc);

// Adds the transport document's group `supl` with its `qr` element.
void IncluiQrCodeTransporte(xmlDoc* doc, const char* supl, const char* qr, const QString& texto);

// The element before which the QR group goes (the document's Signature); ErroKit when unsigned.
xmlNode* AssinaturaDoDocumento(xmlDoc* doc);

} // namespace torka::edoc_kit
