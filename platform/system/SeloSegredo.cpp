#include "platform/system/SeloSegredo.h"

#include "platform/system/SystemLibrary.h"
#include "platform/values/Exceptions.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// libcrypto's EVP interface, declared here so that the build needs no OpenSSL headers.
extern "C" {
struct evp_cipher_ctx_st;
struct evp_cipher_st;
struct engine_st;
}

namespace torka::system {

namespace {

constexpr int kCtrlGcmSetIvLen = 0x9, kCtrlGcmGetTag = 0x10, kCtrlGcmSetTag = 0x11;
constexpr int kTamanhoChave = 32, kTamanhoNonce = 12, kTamanhoTag = 16;
const QLatin1String kPrefixo("selo1:");

using Ctx = evp_cipher_ctx_st;
using Cipher = evp_cipher_st;

struct CryptoApi {
    Ctx* (*EVP_CIPHER_CTX_new)();
    void (*EVP_CIPHER_CTX_free)(Ctx*);
    const Cipher* (*EVP_aes_256_gcm)();
    int (*EVP_EncryptInit_ex)(Ctx*, const Cipher*, engine_st*, const unsigned char*, const unsigned char*);
    int (*EVP_EncryptUpdate)(Ctx*, unsigned char*, int*, const unsigned char*, int);
    int (*EVP_EncryptFinal_ex)(Ctx*, unsigned char*, int*);
    int (*EVP_DecryptInit_ex)(Ctx*, const Cipher*, engine_st*, const unsigned char*, const unsigned char*);
    int (*EVP_DecryptUpdate)(Ctx*, unsigned char*, int*, const unsigned char*, int);
    int (*EVP_DecryptFinal_ex)(Ctx*, unsigned char*, int*);
    int (*EVP_CIPHER_CTX_ctrl)(Ctx*, int, int, void*);
    int (*RAND_bytes)(unsigned char*, int);
};

void resolveCrypto(CryptoApi& api)
{
    sys::OpenSystemLibrary("libcrypto.so.3", {{"EVP_CIPHER_CTX_new", sys::Slot(api.EVP_CIPHER_CTX_new)},
                                              {"EVP_CIPHER_CTX_free", sys::Slot(api.EVP_CIPHER_CTX_free)},
                                              {"EVP_aes_256_gcm", sys::Slot(api.EVP_aes_256_gcm)},
                                              {"EVP_EncryptInit_ex", sys::Slot(api.EVP_EncryptInit_ex)},
                                              {"EVP_EncryptUpdate", sys::Slot(api.EVP_EncryptUpdate)},
                                              {"EVP_EncryptFinal_ex", sys::Slot(api.EVP_EncryptFinal_ex)},
                                              {"EVP_DecryptInit_ex", sys::Slot(api.EVP_DecryptInit_ex)},
                                              {"EVP_DecryptUpdate", sys::Slot(api.EVP_DecryptUpdate)},
                                              {"EVP_DecryptFinal_ex", sys::Slot(api.EVP_DecryptFinal_ex)},
                                              {"EVP_CIPHER_CTX_ctrl", sys::Slot(api.EVP_CIPHER_CTX_ctrl)},
                                              {"RAND_bytes", sys::Slot(api.RAND_bytes)}});
}

const CryptoApi& crypto() { return sys::SystemLibraryApi<CryptoApi, resolveCrypto>(); }

class Contexto {
public:
    Contexto() : ctx_(crypto().EVP_CIPHER_CTX_new())
    {
        if (!ctx_)
            throw Exception(QStringLiteral("Não foi possível preparar a cifra dos segredos."));
    }
    ~Contexto() { crypto().EVP_CIPHER_CTX_free(ctx_); }
    Contexto(const Contexto&) = delete;
    Contexto& operator=(const Contexto&) = delete;
    Ctx* get() const { return ctx_; }

private:
    Ctx* ctx_;
};

std::mutex& travaCaminho()
{
    static std::mutex m;
    return m;
}

QString& caminhoDefinido()
{
    static QString caminho;
    return caminho;
}

const unsigned char* bytes(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
unsigned char* bytes(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

QByteArray leChave(const QString& caminho)
{
    const QByteArray nome = QFile::encodeName(caminho);
    const int fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return {};
    struct stat st {};
    QByteArray chave(kTamanhoChave, '\0');
    const bool lida = ::fstat(fd, &st) == 0 && ::read(fd, chave.data(), kTamanhoChave) == kTamanhoChave;
    ::close(fd);
    if (!lida)
        throw Exception(QStringLiteral("O arquivo de chave dos segredos está incompleto: ") + caminho);
    if ((st.st_mode & 077) != 0 || st.st_uid != ::geteuid())
        throw Exception(QStringLiteral("O arquivo de chave dos segredos deve ser do usuário e legível só por ele (0600): ") +
                        caminho);
    return chave;
}

// The key, made when missing: written to a file of its own and linked to the name, which
// fails when another process linked its key first; that key is then the one read.
QByteArray chaveParaSelar(const QString& caminho)
{
    QByteArray chave = leChave(caminho);
    if (!chave.isEmpty())
        return chave;
    const QString pasta = QFileInfo(caminho).absolutePath();
    QDir().mkpath(pasta);
    ::chmod(QFile::encodeName(pasta).constData(), 0700);
    chave.resize(kTamanhoChave);
    if (crypto().RAND_bytes(bytes(chave), kTamanhoChave) != 1)
        throw Exception(QStringLiteral("Não foi possível gerar a chave dos segredos."));
    QByteArray temporario = QFile::encodeName(caminho) + ".XXXXXX";
    const int fd = ::mkstemp(temporario.data());
    if (fd < 0)
        throw Exception(QStringLiteral("Não foi possível criar o arquivo de chave dos segredos: ") + caminho);
    const bool escrita = ::fchmod(fd, 0600) == 0 && ::write(fd, chave.constData(), kTamanhoChave) == kTamanhoChave &&
                         ::fsync(fd) == 0;
    ::close(fd);
    const bool ligada = escrita && ::link(temporario.constData(), QFile::encodeName(caminho).constData()) == 0;
    ::unlink(temporario.constData());
    if (!escrita)
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo de chave dos segredos: ") + caminho);
    return ligada ? chave : leChave(caminho);
}

} // namespace

void DefineArquivoChaveSegredos(const QString& caminho)
{
    std::lock_guard lock(travaCaminho());
    caminhoDefinido() = caminho;
}

QString ArquivoChaveSegredos()
{
    {
        std::lock_guard lock(travaCaminho());
        if (!caminhoDefinido().isEmpty())
            return caminhoDefinido();
    }
    const QString doAmbiente = qEnvironmentVariable("TORKA_CHAVE_SEGREDOS");
    if (!doAmbiente.isEmpty())
        return doAmbiente;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/torka/segredos.chave");
}

bool EstaSelado(const QString& valor) { return valor.startsWith(kPrefixo); }

QString SelaSegredo(const QString& texto, const QString& contexto)
{
    const QByteArray chave = chaveParaSelar(ArquivoChaveSegredos());
    const QByteArray claro = texto.toUtf8(), aad = contexto.toUtf8();
    QByteArray nonce(kTamanhoNonce, '\0'), cifrado(claro.size(), '\0'), tag(kTamanhoTag, '\0');
    if (crypto().RAND_bytes(bytes(nonce), kTamanhoNonce) != 1)
        throw Exception(QStringLiteral("Não foi possível selar o segredo."));
    Contexto c;
    int n = 0, fim = 0;
    const CryptoApi& api = crypto();
    const bool ok = api.EVP_EncryptInit_ex(c.get(), api.EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                    api.EVP_CIPHER_CTX_ctrl(c.get(), kCtrlGcmSetIvLen, kTamanhoNonce, nullptr) == 1 &&
                    api.EVP_EncryptInit_ex(c.get(), nullptr, nullptr, bytes(chave), bytes(nonce)) == 1 &&
                    api.EVP_EncryptUpdate(c.get(), nullptr, &n, bytes(aad), static_cast<int>(aad.size())) == 1 &&
                    api.EVP_EncryptUpdate(c.get(), bytes(cifrado), &n, bytes(claro), static_cast<int>(claro.size())) == 1 &&
                    api.EVP_EncryptFinal_ex(c.get(), bytes(cifrado) + n, &fim) == 1 &&
                    api.EVP_CIPHER_CTX_ctrl(c.get(), kCtrlGcmGetTag, kTamanhoTag, tag.data()) == 1;
    if (!ok)
        throw Exception(QStringLiteral("Não foi possível selar o segredo."));
    return kPrefixo + QString::fromLatin1((nonce + cifrado + tag).toBase64());
}

QString AbreSegredo(const QString& selado, const QString& contexto)
{
    if (!EstaSelado(selado))
        throw Exception(QStringLiteral("O segredo \"") + contexto +
                        QStringLiteral("\" não está selado: grave-o novamente pela configuração."));
    const QByteArray dados = QByteArray::fromBase64(selado.mid(kPrefixo.size()).toLatin1());
    if (dados.size() < kTamanhoNonce + kTamanhoTag)
        throw Exception(QStringLiteral("O segredo \"") + contexto + QStringLiteral("\" está danificado."));
    const QString caminho = ArquivoChaveSegredos();
    const QByteArray chave = leChave(caminho);
    if (chave.isEmpty())
        throw Exception(QStringLiteral("O arquivo de chave dos segredos não existe: ") + caminho);
    const QByteArray nonce = dados.left(kTamanhoNonce), tag = dados.right(kTamanhoTag), aad = contexto.toUtf8();
    const QByteArray cifrado = dados.mid(kTamanhoNonce, dados.size() - kTamanhoNonce - kTamanhoTag);
    QByteArray claro(cifrado.size(), '\0');
    QByteArray tagMutavel = tag;
    Contexto c;
    int n = 0, fim = 0;
    const CryptoApi& api = crypto();
    const bool ok = api.EVP_DecryptInit_ex(c.get(), api.EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                    api.EVP_CIPHER_CTX_ctrl(c.get(), kCtrlGcmSetIvLen, kTamanhoNonce, nullptr) == 1 &&
                    api.EVP_DecryptInit_ex(c.get(), nullptr, nullptr, bytes(chave), bytes(nonce)) == 1 &&
                    api.EVP_DecryptUpdate(c.get(), nullptr, &n, bytes(aad), static_cast<int>(aad.size())) == 1 &&
                    api.EVP_DecryptUpdate(c.get(), bytes(claro), &n, bytes(cifrado), static_cast<int>(cifrado.size())) == 1 &&
                    api.EVP_CIPHER_CTX_ctrl(c.get(), kCtrlGcmSetTag, kTamanhoTag, tagMutavel.data()) == 1 &&
                    api.EVP_DecryptFinal_ex(c.get(), bytes(claro) + n, &fim) == 1;
    if (!ok)
        throw Exception(QStringLiteral("O segredo \"") + contexto +
                        QStringLiteral("\" não abre com a chave desta instalação (outra chave, outro campo ou valor alterado)."));
    return QString::fromUtf8(claro);
}

} // namespace torka::system
