#include "core/U_TORKA_Arquivos.h"

#include "core/U_Rotinas.h"
#include "platform/system/SystemLibrary.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <dlfcn.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSysInfo>
#include <atomic>
#include <mutex>

#include <qpdf/DLL.h>
#include <qpdf/qpdf-c.h>

#include <stdexcept>

namespace torka {

namespace {

// ---- Shell -------------------------------------------------------------------------

class ShellDesktop final : public ShellArquivos {
public:
    bool abre(const QString& arquivo) override
    {
        return QProcess::startDetached(QStringLiteral("xdg-open"), {arquivo});
    }
    bool imprime(const QString& arquivo) override
    {
        // "--" ends the options: a file name that begins with "-" stays a file name.
        return QProcess::startDetached(QStringLiteral("lp"), {QStringLiteral("--"), arquivo});
    }
};

ShellDesktop g_shellDesktop;
std::atomic<ShellArquivos*> g_shell{nullptr};

// ---- Cipher key ------------------------------------------------------------------

// The product's default cipher key (47 characters). Only a default: the
// installation sets its own key (see ChaveInternaCifra).
const char kChaveCifraPadrao[] = "T0rk@Cifra#Compatibilidade$NaoProtecao!2008&Kx9";

std::mutex g_chaveMutex;
QString g_chaveDefinida;

QString Hex2(unsigned valor)
{
    static const char hex[] = "0123456789ABCDEF";
    return QString(QChar(hex[(valor >> 4) & 0x0F])) + QChar(hex[valor & 0x0F]);
}

unsigned LeHex2(const QString& texto, qsizetype posicao)
{
    auto nibble = [&](qsizetype i) -> unsigned {
        const char16_t c = i < texto.size() ? texto[i].unicode() : u'\0';
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        throw EConvertError(QStringLiteral("Texto criptografado inválido"));
    };
    return nibble(posicao) * 16 + nibble(posicao + 1);
}

// Trim of the run-time library: every character up to the blank (controls too).
QString Apara(const QString& texto)
{
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= u' ')
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString SemBarraFinal(QString pasta)
{
    while (pasta.size() > 1 && pasta.endsWith(u'/'))
        pasta.chop(1);
    return pasta;
}

// ---- PDF merging ---------------------------------------------------------------------

// qpdf's C functions the merge calls, from the library opened on the first merge
// (linked, it and its TLS libraries cost every process that loads the library).
struct QpdfApi {
    decltype(&qpdf_init) init;
    decltype(&qpdf_cleanup) cleanup;
    decltype(&qpdf_silence_errors) silence_errors;
    decltype(&qpdf_set_suppress_warnings) set_suppress_warnings;
    decltype(&qpdf_has_error) has_error;
    decltype(&qpdf_get_error) get_error;
    decltype(&qpdf_get_error_full_text) get_error_full_text;
    decltype(&qpdf_empty_pdf) empty_pdf;
    decltype(&qpdf_read) read;
    decltype(&qpdf_get_num_pages) get_num_pages;
    decltype(&qpdf_get_page_n) get_page_n;
    decltype(&qpdf_add_page) add_page;
    decltype(&qpdf_init_write) init_write;
    decltype(&qpdf_write) write;
};

// The soname of qpdf 11's library.
static_assert(QPDF_MAJOR_VERSION == 11, "the qpdf soname below is qpdf 11's");
constexpr char kQpdfSoname[] = "libqpdf.so.29";

} // namespace

void InstalaPDFSplitMerge(bool avisa)
{
    const QString nome = QString::fromLatin1(kQpdfSoname);
    void* modulo = dlopen(kQpdfSoname, RTLD_LAZY | RTLD_LOCAL);
    if (!modulo) {
        const char* motivo = dlerror();
        ui::MessageDlg(QStringLiteral("Atenção não foi possível registrar a DLL %1\r%2")
                           .arg(nome, motivo ? QString::fromLocal8Bit(motivo) : QStringLiteral("biblioteca não encontrada")),
                       ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    dlclose(modulo);
    if (avisa)
        ui::MessageDlg(QStringLiteral("DLL %1 registrada com sucesso!").arg(nome), ui::MsgDlgType::Information, ui::mbOK);
}

namespace {

void resolveQpdf(QpdfApi& api)
{
    sys::OpenSystemLibrary(kQpdfSoname, {{"qpdf_init", sys::Slot(api.init)},
                                         {"qpdf_cleanup", sys::Slot(api.cleanup)},
                                         {"qpdf_silence_errors", sys::Slot(api.silence_errors)},
                                         {"qpdf_set_suppress_warnings", sys::Slot(api.set_suppress_warnings)},
                                         {"qpdf_has_error", sys::Slot(api.has_error)},
                                         {"qpdf_get_error", sys::Slot(api.get_error)},
                                         {"qpdf_get_error_full_text", sys::Slot(api.get_error_full_text)},
                                         {"qpdf_empty_pdf", sys::Slot(api.empty_pdf)},
                                         {"qpdf_read", sys::Slot(api.read)},
                                         {"qpdf_get_num_pages", sys::Slot(api.get_num_pages)},
                                         {"qpdf_get_page_n", sys::Slot(api.get_page_n)},
                                         {"qpdf_add_page", sys::Slot(api.add_page)},
                                         {"qpdf_init_write", sys::Slot(api.init_write)},
                                         {"qpdf_write", sys::Slot(api.write)}});
}

// One qpdf document, released on every way out. Its errors are kept for
// `confere`, never printed; warnings are not ours to print either.
class DocumentoPdf {
public:
    explicit DocumentoPdf(const QpdfApi& api) : api_(api), dados_(api.init())
    {
        api_.silence_errors(dados_);
        api_.set_suppress_warnings(dados_, QPDF_TRUE);
    }
    ~DocumentoPdf() { api_.cleanup(&dados_); }
    DocumentoPdf(const DocumentoPdf&) = delete;
    DocumentoPdf& operator=(const DocumentoPdf&) = delete;

    qpdf_data dados() const { return dados_; }
    // Raises the document's pending error, in qpdf's words.
    void confere() const
    {
        if (api_.has_error(dados_)) {
            const qpdf_error erro = api_.get_error(dados_);
            throw std::runtime_error(api_.get_error_full_text(dados_, erro));
        }
    }

private:
    const QpdfApi& api_;
    qpdf_data dados_;
};

} // namespace

// ---- Files and shell -----------------------------------------------------------

QString MesclaPDF(const QStringList& arquivos, const QString& nomeArquivo)
{
    if (nomeArquivo.isEmpty() || nomeArquivo.contains(u'/') || nomeArquivo.contains(u'\\') ||
        nomeArquivo == QStringLiteral(".") || nomeArquivo == QStringLiteral(".."))
        throw Exception(QStringLiteral("Nome de arquivo inválido para a mesclagem de PDF: %1").arg(nomeArquivo));
    return MesclaPDFEm(arquivos, PastaTemporaria() + nomeArquivo);
}

QString MesclaPDFEm(const QStringList& arquivos, const QString& destino)
{
    if (arquivos.isEmpty()) {
        QFile::remove(destino);
        return destino;
    }
    const QpdfApi& api = sys::SystemLibraryApi<QpdfApi, resolveQpdf>();
    try {
        DocumentoPdf saida(api);
        api.empty_pdf(saida.dados());
        saida.confere();
        // The source documents must live until the output is written: their
        // pages are copied from them when the writer runs.
        std::vector<std::unique_ptr<DocumentoPdf>> fontes;
        for (const QString& arquivo : arquivos) {
            auto fonte = std::make_unique<DocumentoPdf>(api);
            api.read(fonte->dados(), QFile::encodeName(arquivo).constData(), nullptr);
            fonte->confere();  // a damaged file raises
            const int paginas = api.get_num_pages(fonte->dados());
            fonte->confere();
            for (int i = 0; i < paginas; ++i) {
                const qpdf_oh pagina = api.get_page_n(fonte->dados(), static_cast<size_t>(i));
                fonte->confere();
                api.add_page(saida.dados(), fonte->dados(), pagina, QPDF_FALSE);
                saida.confere();
            }
            fontes.push_back(std::move(fonte));
        }
        // The writer keeps the file name's pointer until the write ends.
        const QByteArray nomeSaida = QFile::encodeName(destino);
        api.init_write(saida.dados(), nomeSaida.constData());
        saida.confere();
        api.write(saida.dados());
        saida.confere();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Erro ao mesclar os arquivos PDF: %1").arg(QString::fromUtf8(e.what())));
    }
    return destino;
}

ShellArquivos& ShellAtual()
{
    ShellArquivos* shell = g_shell.load();
    return shell ? *shell : g_shellDesktop;
}

void DefineShell(ShellArquivos* shell)
{
    g_shell.store(shell);
}

bool ShellDefinido()
{
    return g_shell.load() != nullptr;
}

bool AbreArquivo(const QString& arquivo)
{
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return false;
    return ShellAtual().abre(QFileInfo(arquivo).absoluteFilePath());
}

bool ImprimeArquivo(const QString& arquivo)
{
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return false;
    return ShellAtual().imprime(QFileInfo(arquivo).absoluteFilePath());
}

bool DLLDisponivel(const QString& arquivo)
{
    const QString nome = QFileInfo(arquivo).fileName();
    if (nome.compare(QStringLiteral("PDFSplitMerge.DLL"), Qt::CaseInsensitive) == 0 ||
        nome.compare(QStringLiteral("pdfkit.dll"), Qt::CaseInsensitive) == 0)
        return true;
    if (arquivo.isEmpty())
        return false;
    const QString caminho = QDir::isAbsolutePath(arquivo) ? arquivo : PastaModulo() + arquivo;
    void* modulo = dlopen(QFile::encodeName(caminho).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (modulo == nullptr)
        return false;
    dlclose(modulo);
    return true;
}

QByteArray ImagemJpeg(const QString& arquivo)
{
    const bool bitmap = QFileInfo(arquivo).suffix().compare(QStringLiteral("BMP"), Qt::CaseInsensitive) == 0;
    if (bitmap) {
        QImage imagem;
        if (!imagem.load(arquivo, "BMP"))
            throw Exception(QStringLiteral("Não foi possível ler a imagem %1").arg(arquivo));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (!imagem.save(&buffer, "JPEG"))
            throw Exception(QStringLiteral("Não foi possível converter a imagem %1 em JPEG").arg(arquivo));
        return jpeg;
    }
    // A JPEG is stored as the file holds it, after checking it reads as a JPEG.
    QFile arquivoJpeg(arquivo);
    if (!arquivoJpeg.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler a imagem %1").arg(arquivo));
    const QByteArray bytes = arquivoJpeg.readAll();
    QBuffer leitura;
    leitura.setData(bytes);
    leitura.open(QIODevice::ReadOnly);
    QImageReader leitor(&leitura, "JPEG");
    if (!leitor.canRead() || leitor.read().isNull())
        throw Exception(QStringLiteral("A imagem %1 não é um JPEG válido").arg(arquivo));
    return bytes;
}

void CarregaImagemBlob(DestinoImagemBlob& query, const QString& campo, const QString& arquivo)
{
    if (!query.emEdicaoOuInsercao())
        return;
    query.carregaBlob(campo, ImagemJpeg(arquivo));
}

// ---- Folders -------------------------------------------------------------------

QString DiretorioSistema()
{
    return SemBarraFinal(PastaModulo());
}

QString PastaTemporaria()
{
    return SemBarraFinal(QDir::tempPath()) + u'/';
}

QString PastaEspecial(int csidl)
{
    auto local = [](QStandardPaths::StandardLocation l) {
        return SemBarraFinal(QStandardPaths::writableLocation(l));
    };
    switch (csidl) {
    case CSIDL_DESKTOP:
        return local(QStandardPaths::DesktopLocation);
    case CSIDL_PERSONAL:
    case CSIDL_COMMON_DOCUMENTS:
        return local(QStandardPaths::DocumentsLocation);
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA:
    case CSIDL_COMMON_APPDATA:
        return local(QStandardPaths::GenericDataLocation);
    case CSIDL_WINDOWS:
    case CSIDL_SYSTEM:
    case CSIDL_PROGRAM_FILES:
        return DiretorioSistema();
    default:
        return {};
    }
}

QString PastaDadosComuns()
{
    return PastaEspecial(CSIDL_COMMON_APPDATA);
}

// ---- Environment ---------------------------------------------------------------

QString NomeComputadorLocal()
{
    return QSysInfo::machineHostName().left(15);
}

QString NomeComputadorCliente()
{
    const QString cliente = Apara(qEnvironmentVariable("ClientName"));
    const bool usaLocal = cliente.isEmpty() || cliente == QStringLiteral("Console") ||
                          cliente == QStringLiteral("MS Sans Serif") || cliente.size() < 4 ||
                          cliente.contains(u'?') || cliente.contains(QChar(0x00FF));
    return MaiusculasAZ(usaLocal ? NomeComputadorLocal() : cliente);
}

// ---- Text helpers --------------------------------------------------------------

QString TextoEmUmaLinha(const QString& texto)
{
    QString normalizado = texto;
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalizado.replace(u'\r', u'\n');
    QStringList linhas = normalizado.split(u'\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();  // a final line break ends the last line, it adds none
    QString resultado;
    for (const QString& linha : linhas)
        resultado += Apara(linha) + u' ';
    return Apara(resultado);
}

QStringList SeparaTexto(const QString& texto, const QString& delimitador)
{
    QString semQuebras = texto;
    semQuebras.remove(u'\r');
    semQuebras.remove(u'\n');
    if (semQuebras.isEmpty())
        return {};
    QStringList partes;
    QString atual;
    for (QChar c : semQuebras) {
        if (delimitador.contains(c)) {
            partes.append(atual);
            atual.clear();
        } else {
            atual.append(c);
        }
    }
    partes.append(atual);
    return partes;
}

QString RemoveCaracteres(const QString& texto)
{
    static const QString removidos = QString::fromUtf8("!:<>?Çç");
    QString resultado;
    for (QChar c : texto)
        if (!removidos.contains(c))
            resultado.append(c);
    return resultado;
}

QString NomeArquivoValido(const QString& texto)
{
    static const QString trocados = QStringLiteral("\"*/:<>?\\|");
    QString resultado = texto;
    for (QChar& c : resultado)
        if (trocados.contains(c))
            c = u'-';
    return resultado;
}

bool CaracteresValidos(const QString& texto)
{
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        const bool valido = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                            (u >= u'0' && u <= u'9') || u == u'_' || u == u'-' || u == u'.';
        if (!valido)
            return false;
    }
    return true;
}

bool ValidaEmail(const QString& email)
{
    if (Apara(email).isEmpty())
        return true;
    const qsizetype arroba = email.indexOf(u'@');
    if (arroba < 0)
        return false;
    const QString local = email.left(arroba);
    const QString dominio = email.mid(arroba + 1);
    if (local.isEmpty() || dominio.size() < 5)
        return false;
    const qsizetype ponto = dominio.indexOf(u'.');
    if (ponto < 0 || ponto >= dominio.size() - 2)
        return false;
    return CaracteresValidos(local) && CaracteresValidos(dominio);
}

Variant IIf(const Variant& condicao, const Variant& seVerdadeiro, const Variant& seFalso)
{
    return condicao.AsBoolean() ? seVerdadeiro : seFalso;
}

QString NomeMes(int mes)
{
    return MesExtenso(mes);
}

// ---- Cipher --------------------------------------------------------------------

QString ChaveInternaCifra()
{
    {
        std::lock_guard lock(g_chaveMutex);
        if (!g_chaveDefinida.isEmpty())
            return g_chaveDefinida;
    }
    const QString doAmbiente = qEnvironmentVariable("TORKA_CHAVE_CIFRA");
    if (!doAmbiente.isEmpty())
        return doAmbiente;
    return QString::fromLatin1(kChaveCifraPadrao);
}

void DefineChaveInternaCifra(const QString& chave)
{
    std::lock_guard lock(g_chaveMutex);
    g_chaveDefinida = chave;
}

// Each output pair v = ((code + previous pair) mod 255) xor key byte; the key
// runs cyclically over Chave + the installation's key.
QString CriptografaTexto(const QString& modo, const QString& texto, const QString& chave)
{
    const bool cifra = modo == QStringLiteral("E");
    const bool decifra = modo == QStringLiteral("D");
    if (!cifra && !decifra)
        return {};
    const QString chaveCompleta = chave + ChaveInternaCifra();
    const qsizetype tamanhoChave = chaveCompleta.size();
    auto byteChave = [&](qsizetype i) { return unsigned(chaveCompleta[i % tamanhoChave].unicode() & 0xFF); };

    QString resultado;
    if (cifra) {
        unsigned anterior = QRandomGenerator::global()->bounded(256u);
        resultado = Hex2(anterior);
        for (qsizetype i = 0; i < texto.size(); ++i) {
            const unsigned codigo = texto[i].unicode() < 255 ? texto[i].unicode() : unsigned(u'?');
            const unsigned valor = ((codigo + anterior) % 255) ^ byteChave(i);
            resultado += Hex2(valor);
            anterior = valor;
        }
        return resultado;
    }
    if (texto.isEmpty())
        return {};
    if (texto.size() % 2 != 0)
        throw EConvertError(QStringLiteral("Texto criptografado inválido"));
    unsigned anterior = LeHex2(texto, 0);
    for (qsizetype i = 2, k = 0; i < texto.size(); i += 2, ++k) {
        const unsigned valor = LeHex2(texto, i);
        const unsigned soma = valor ^ byteChave(k);
        resultado.append(QChar(char16_t((soma + 255 * 2 - anterior % 255) % 255)));
        anterior = valor;
    }
    return resultado;
}

} // namespace torka
