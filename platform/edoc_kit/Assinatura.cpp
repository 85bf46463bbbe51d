#include "platform/edoc_kit/Assinatura.h"

#include "platform/edoc_kit/AssinaturaDireta.h"
#include "platform/edoc_kit/Tx2.h"

#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/xmltree.h>

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <map>
#include <mutex>
#include <optional>

namespace torka::edoc_kit {

namespace {

void iniciaXmlsec()
{
    static std::once_flag uma;
    static bool pronto = false;
    std::call_once(uma, [] {
        // Failures come back as results and become our own messages; the library prints none.
        xmlSecErrorsSetCallback([](const char*, int, const char*, const char*, const char*, int, const char*) {});
        pronto = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecCryptoAppInit(nullptr) >= 0
                 && xmlSecCryptoInit() >= 0;
        // The signature's values and certificates in one line each, no edit characters in them
        // (the library wants a line length: one longer than any value).
        xmlSecBase64SetDefaultLineSize(1 << 20);
    });
    if (!pronto)
        throw ErroKit(QStringLiteral("A biblioteca de assinatura XML não pôde ser iniciada."));
}

// The element to sign: the first one of that name (with an Id when no name is given).
xmlNode* elementoAssinado(xmlNode* no, const char* nome)
{
    for (xmlNode* f = no->children; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE)
            continue;
        if (*nome ? xmlStrEqual(f->name, BAD_CAST nome) : xmlHasProp(f, BAD_CAST "Id") != nullptr)
            return f;
        if (xmlNode* dentro = elementoAssinado(f, nome))
            return dentro;
    }
    return nullptr;
}

// The certificates whose signature by the kit came out as the library's, by their file's digest,
// with the texts of their X509Certificate elements (public data: no key is kept here).
std::mutex conferidasMutex;
std::map<QByteArray, std::vector<std::string>>& conferidas()
{
    static std::map<QByteArray, std::vector<std::string>> mapa;
    return mapa;
}

QByteArray resumoArquivo(const QByteArray& pkcs12) { return QCryptographicHash::hash(pkcs12, QCryptographicHash::Sha256); }

std::optional<std::vector<std::string>> certificadosConferidos(const QByteArray& pkcs12)
{
    const QByteArray resumo = resumoArquivo(pkcs12);
    const std::lock_guard trava(conferidasMutex);
    const auto it = conferidas().find(resumo);
    return it == conferidas().end() ? std::nullopt : std::optional(it->second);
}

void confere(const QByteArray& pkcs12, const std::vector<std::string>& certificados)
{
    const QByteArray resumo = resumoArquivo(pkcs12);
    const std::lock_guard trava(conferidasMutex);
    conferidas()[resumo] = certificados;
}

struct SenhaTemporaria {
    QByteArray bytes;
    ~SenhaTemporaria() { bytes.fill('\0'); }
};

} // namespace

CertificadoA1 CertificadoDoArquivo(const QString& caminho, std::function<QString()> senha)
{
    QFile file(caminho);
    if (caminho.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw ErroKit(QStringLiteral("O certificado digital \"%1\" não pôde ser aberto.").arg(caminho));
    return {file.readAll(), std::move(senha)};
}

struct AssinadorLote::Chave {
    xmlSecKeyPtr chave = nullptr;
    ~Chave()
    {
        if (chave)
            xmlSecKeyDestroy(chave);
    }
};

namespace {

// The key of the certificate read last, decrypted: reading a PKCS#12 file (its key
// derivation) costs more than a note's signature, and the same certificate signs batch after
// batch. It is found by the file's digest and the password's digest keyed by a secret drawn
// for this process (no plain digest of a password is held); another file or password drops it
// before anything is read, a key that cannot be read is not kept, and it is freed at exit.
class ChaveGuardada {
public:
    static ChaveGuardada& instancia()
    {
        static ChaveGuardada guardada;
        return guardada;
    }

    // The key of that file and password, read with `le` unless kept; null when unreadable.
    template <typename Leitura>
    std::shared_ptr<AssinadorLote::Chave> chave(const QByteArray& arquivo, const QByteArray& senha, Leitura le)
    {
        const QByteArray resumoSenha = QMessageAuthenticationCode::hash(senha, segredo_, QCryptographicHash::Sha256);
        const std::lock_guard trava(mutex_);
        if (chave_ && (arquivo_ != arquivo || resumoSenha_ != resumoSenha))
            chave_.reset();
        if (!chave_) {
            auto lida = std::make_shared<AssinadorLote::Chave>();
            lida->chave = le();
            if (!lida->chave)
                return nullptr;
            chave_ = std::move(lida);
            arquivo_ = arquivo;
            resumoSenha_ = resumoSenha;
        }
        return chave_;
    }

private:
    ChaveGuardada()
    {
        segredo_.resize(32);
        QRandomGenerator::system()->generate(segredo_.begin(), segredo_.end());
    }

    std::mutex mutex_;
    QByteArray segredo_;
    QByteArray arquivo_, resumoSenha_;
    std::shared_ptr<AssinadorLote::Chave> chave_;
};

} // namespace

AssinadorLote::AssinadorLote(const CertificadoA1& certificado) : certificado_(certificado) {}

AssinadorLote::~AssinadorLote() = default;

void AssinaDocumento(xmlDoc* doc, const CertificadoA1& certificado, const char* elemento)
{
    AssinadorLote(certificado).assina(doc, elemento);
}

void AssinadorLote::assina(xmlDoc* doc, const char* elemento)
{
    iniciaXmlsec();
    xmlNode* raiz = xmlDocGetRootElement(doc);
    xmlNode* alvo = raiz ? elementoAssinado(raiz, elemento) : nullptr;
    xmlAttr* id = alvo ? xmlHasProp(alvo, BAD_CAST "Id") : nullptr;
    if (!id)
        throw ErroKit(QStringLiteral("O XML não tem o elemento com Id a assinar."));
    xmlChar* valorId = xmlNodeListGetString(doc, id->children, 1);
    const QByteArray uri = QByteArray("#") + reinterpret_cast<const char*>(valorId);
    if (!xmlGetID(doc, valorId))
        xmlAddID(nullptr, doc, valorId, id);
    xmlFree(valorId);

    // The password is asked once a batch; the key read then is the one kept for this file and
    // password, or read now.
    if (!chave_ || !chave_->chave) {
        SenhaTemporaria senha{certificado_.senha ? certificado_.senha().toUtf8() : QByteArray()};
        chave_ = ChaveGuardada::instancia().chave(resumoArquivo(certificado_.pkcs12), senha.bytes, [&] {
            return xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(certificado_.pkcs12.constData()),
                                                static_cast<xmlSecSize>(certificado_.pkcs12.size()),
                                                xmlSecKeyDataFormatPkcs12, senha.bytes.constData(), nullptr, nullptr);
        });
        if (!chave_)
            chave_ = std::make_shared<Chave>();  // unreadable: this batch's documents are refused
    }
    EVP_PKEY* evp = chave_->chave ? xmlSecOpenSSLEvpKeyDataGetEvp(xmlSecKeyGetValue(chave_->chave)) : nullptr;
    std::string c14n;
    const bool simples = evp && C14nSimples(alvo, c14n);
    if (const auto certificados = certificadosConferidos(certificado_.pkcs12); simples && certificados) {
        if (xmlNode* direta = AssinaturaDireta(doc, uri, c14n, evp, *certificados)) {
            xmlAddChild(alvo->parent, direta);
            return;
        }
    }

    xmlNode* assinatura = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    xmlAddChild(alvo->parent, assinatura);
    xmlNode* referencia = xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha1Id, nullptr,
                                                          BAD_CAST uri.constData(), nullptr);
    xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformEnvelopedId);
    xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformInclC14NId);
    xmlNode* x509 = xmlSecTmplKeyInfoAddX509Data(xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr));
    xmlSecTmplX509DataAddCertificate(x509);
    SemQuebrasEntreElementos(assinatura);

    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = chave_->chave ? xmlSecKeyDuplicate(chave_->chave) : nullptr;
    const bool chave = ctx->signKey != nullptr;
    const bool assinou = chave && xmlSecDSigCtxSign(ctx, assinatura) >= 0;
    xmlSecDSigCtxDestroy(ctx);
    if (!assinou) {
        xmlUnlinkNode(assinatura);
        xmlFreeNode(assinatura);
        throw ErroKit(chave ? QStringLiteral("A assinatura do XML falhou.")
                            : QStringLiteral("O certificado digital não pôde ser lido (arquivo ou senha incorretos)."));
    }
    ValoresNumaLinha(assinatura);
    // The kit's own signature of this document beside the library's: the same bytes, and the
    // key's next documents are signed by the kit.
    if (simples && !certificadosConferidos(certificado_.pkcs12)) {
        const std::vector<std::string> certificados = CertificadosDaAssinatura(assinatura);
        xmlNode* direta = certificados.empty() ? nullptr : AssinaturaDireta(doc, uri, c14n, evp, certificados);
        if (direta && TextoXml(direta) == TextoXml(assinatura))
            confere(certificado_.pkcs12, certificados);
        if (direta)
            xmlFreeNode(direta);
    }
}

QByteArray AssinaTexto(const CertificadoA1& certificado, const QByteArray& dados)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(certificado.pkcs12.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &bytes, static_cast<long>(certificado.pkcs12.size()));
    SenhaTemporaria senha{certificado.senha ? certificado.senha().toUtf8() : QByteArray()};
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    QByteArray assinatura;
    if (p12 && PKCS12_parse(p12, senha.bytes.constData(), &chave, &cert, nullptr) == 1 && chave) {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        size_t tamanho = 0;
        if (ctx && EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, chave) == 1
            && EVP_DigestSignUpdate(ctx, dados.constData(), static_cast<size_t>(dados.size())) == 1
            && EVP_DigestSignFinal(ctx, nullptr, &tamanho) == 1) {
            assinatura.resize(static_cast<qsizetype>(tamanho));
            if (EVP_DigestSignFinal(ctx, reinterpret_cast<unsigned char*>(assinatura.data()), &tamanho) == 1)
                assinatura.truncate(static_cast<qsizetype>(tamanho));
            else
                assinatura.clear();
        }
        EVP_MD_CTX_free(ctx);
    }
    X509_free(cert);
    EVP_PKEY_free(chave);
    PKCS12_free(p12);
    if (assinatura.isEmpty())
        throw ErroKit(QStringLiteral("O certificado digital não pôde ser lido (arquivo ou senha incorretos)."));
    return assinatura;
}

QDateTime VencimentoCertificado(const CertificadoA1& certificado)
{
    const auto* dados = reinterpret_cast<const unsigned char*>(certificado.pkcs12.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &dados, static_cast<long>(certificado.pkcs12.size()));
    SenhaTemporaria senha{certificado.senha ? certificado.senha().toUtf8() : QByteArray()};
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    const bool lido = p12 && PKCS12_parse(p12, senha.bytes.constData(), &chave, &cert, nullptr) == 1 && cert;
    QDateTime vence;
    if (lido) {
        tm quando{};
        if (ASN1_TIME_to_tm(X509_get0_notAfter(cert), &quando) == 1)
            vence = QDateTime(QDate(quando.tm_year + 1900, quando.tm_mon + 1, quando.tm_mday),
                              QTime(quando.tm_hour, quando.tm_min, quando.tm_sec), Qt::UTC);
    }
    X509_free(cert);
    EVP_PKEY_free(chave);
    PKCS12_free(p12);
    if (!vence.isValid())
        throw ErroKit(QStringLiteral("O certificado digital não pôde ser lido (arquivo ou senha incorretos)."));
    return vence;
}

} // namespace torka::edoc_kit
