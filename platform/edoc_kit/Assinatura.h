// XML-DSig as the authority's manuals set it: an enveloped signature of the
// element carrying the Id (infNFe, infEvento, infInut ...), RSA-SHA1 over
// inclusive C14N, the reference "#<Id>" with the enveloped and C14N
// transforms, and the signer's certificate in KeyInfo. The key comes from the
// company's A1 certificate (PKCS#12), whose password the caller hands over for
// each batch.
#pragma once

#include "platform/edoc_kit/XmlKit.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace torka::edoc_kit {

struct CertificadoA1 {
    QByteArray pkcs12;
    std::function<QString()> senha;  // asked at each use, never kept
};

// The certificate of a PKCS#12 file; ErroKit when the file cannot be read.
CertificadoA1 CertificadoDoArquivo(const QString& caminho, std::function<QString()> senha);

// Signs the first element named `elemento` (the first element with an Id
// when empty), appending the Signature to that element's parent (NFe, evento,
// inutNFe); a key that cannot be read or a signature that fails raises ErroKit.
void AssinaDocumento(xmlDoc* doc, const CertificadoA1& certificado, const char* elemento = "");

// The signer of a batch: the certificate's key is read at the first signature
// and serves the batch's other documents. The key read last stays decrypted in
// this process's memory for the next batches of the same file and password
// (found by the file's digest and a keyed digest of the password, dropped when
// another file or password is asked for, freed at exit; never written).
class AssinadorLote {
public:
    explicit AssinadorLote(const CertificadoA1& certificado);
    ~AssinadorLote();
    AssinadorLote(const AssinadorLote&) = delete;
    AssinadorLote& operator=(const AssinadorLote&) = delete;

    // As AssinaDocumento.
    void assina(xmlDoc* doc, const char* elemento = "");

    struct Chave;  // the key read (opaque)

private:
    CertificadoA1 certificado_;
    std::shared_ptr<Chave> chave_;
};

// The RSA-SHA1 signature of `dados` with the certificate's key (the "sign" of the
// transport documents' QR code in contingency); ErroKit when the key cannot be read.
QByteArray AssinaTexto(const CertificadoA1& certificado, const QByteArray& dados);

// The end of the certificate's validity; ErroKit when the file or password is wrong.
QDateTime VencimentoCertificado(const CertificadoA1& certificado);

} // namespace torka::edoc_kit
