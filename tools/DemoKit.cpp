#include "tools/DemoKit.h"

#include "platform/db/EngineSession.h"
#include "platform/system/SeloSegredo.h"

#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>

namespace torka::demo {

namespace {

template <typename T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* p) { Free(p); })>;

[[noreturn]] void fail(const char* step)
{
    throw std::runtime_error(std::string("o certificado de teste não pôde ser criado: ") + step);
}

// 18 random bytes as 24 characters of base64url: the certificate's password.
QString randomPassword()
{
    unsigned char bytes[18];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        fail("RAND_bytes");
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The company's test certificate as the authority's A1 ones are named: "NAME:CNPJ".
QByteArray makePkcs12(const QString& password, QDateTime& expiry)
{
    Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_RSA_gen(2048));
    if (!key)
        fail("EVP_RSA_gen");
    Owned<X509, X509_free> cert(X509_new());
    if (!cert || X509_set_version(cert.get(), 2) != 1)
        fail("X509_new");
    Owned<BIGNUM, BN_free> serial(BN_new());
    if (!serial || BN_rand(serial.get(), 64, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1 ||
        !BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert.get())))
        fail("serial");
    constexpr long kOneYear = 365L * 24 * 60 * 60;
    if (!X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0) ||
        !X509_gmtime_adj(X509_getm_notAfter(cert.get()), kOneYear))
        fail("validity");
    X509_NAME* name = X509_get_subject_name(cert.get());
    const auto add = [name](const char* field, const char* value) {
        if (X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(value), -1,
                                       -1, 0) != 1)
            fail(field);
    };
    add("C", "BR");
    add("O", "TORKA DEMONSTRACAO - SEM VALOR FISCAL");
    add("CN", "FRIGORIFICO DEMO LTDA:11222333000181");
    if (X509_set_issuer_name(cert.get(), name) != 1 || X509_set_pubkey(cert.get(), key.get()) != 1 ||
        X509_sign(cert.get(), key.get(), EVP_sha256()) <= 0)
        fail("X509_sign");
    const QByteArray pass = password.toUtf8();
    Owned<PKCS12, PKCS12_free> p12(
        PKCS12_create(pass.constData(), "FRIGORIFICO DEMO LTDA", key.get(), cert.get(), nullptr, 0, 0, 0, 0, 0));
    if (!p12)
        fail("PKCS12_create");
    unsigned char* der = nullptr;
    const int size = i2d_PKCS12(p12.get(), &der);
    if (size <= 0)
        fail("i2d_PKCS12");
    QByteArray bytes(reinterpret_cast<const char*>(der), size);
    OPENSSL_free(der);
    expiry = QDateTime::currentDateTimeUtc().addSecs(kOneYear);
    return bytes;
}

} // namespace

KitDemo configureKitMode(db::EngineSession& session, const QString& folder)
{
    KitDemo kit;
    const QString password = randomPassword();
    const QByteArray p12 = makePkcs12(password, kit.vencimento);
    kit.certificado = QDir(folder).absoluteFilePath(QStringLiteral("certificado-demo.pfx"));
    QFile::remove(kit.certificado);
    QFile file(kit.certificado);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.write(p12) != p12.size())
        throw std::runtime_error(
            QStringLiteral("não foi possível gravar %1: %2").arg(kit.certificado, file.errorString()).toStdString());
    file.close();
    db::ParameterValues p{{QStringLiteral("caminho"), Variant(kit.certificado)},
                          {QStringLiteral("senha"), Variant(system::SelaSegredo(password, QStringLiteral("SENHA_CERTIFICADO")))}};
    session.execute(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET MENSAGEIRO = 'N', CAMINHO_CERTIFICADO = :caminho, "
                                   "SENHA_CERTIFICADO = :senha WHERE CODIGO_EMPRESA = 1"),
                    p);
    return kit;
}

} // namespace torka::demo
