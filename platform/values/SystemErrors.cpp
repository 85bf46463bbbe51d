#include "platform/values/SystemErrors.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace torka {

namespace {

struct SystemCause {
    int errorNumber;       // 0: not an errno value
    const char* english;   // the text of the C library, of Qt, of the loader or of SQLite
    const char* portuguese;
};

// errno values first (glibc's texts, which Qt's file classes repeat), then the
// loader's and the embedded database's own causes.
constexpr SystemCause kCauses[] = {
    {EPERM, "Operation not permitted", "operação não permitida"},
    {ENOENT, "No such file or directory", "arquivo ou pasta inexistente"},
    {EIO, "Input/output error", "erro de entrada e saída no dispositivo"},
    {ENXIO, "No such device or address", "dispositivo inexistente"},
    {E2BIG, "Argument list too long", "lista de argumentos longa demais"},
    {EBADF, "Bad file descriptor", "descritor de arquivo inválido"},
    {EAGAIN, "Resource temporarily unavailable", "recurso temporariamente indisponível"},
    {ENOMEM, "Cannot allocate memory", "memória insuficiente"},
    {EACCES, "Permission denied", "permissão negada"},
    {EBUSY, "Device or resource busy", "dispositivo ou recurso ocupado"},
    {EEXIST, "File exists", "o arquivo já existe"},
    {EXDEV, "Invalid cross-device link", "origem e destino em sistemas de arquivos diferentes"},
    {ENODEV, "No such device", "dispositivo inexistente"},
    {ENOTDIR, "Not a directory", "um dos nomes do caminho não é uma pasta"},
    {EISDIR, "Is a directory", "é uma pasta, não um arquivo"},
    {EINVAL, "Invalid argument", "argumento inválido"},
    {ENFILE, "Too many open files in system", "arquivos abertos demais no sistema"},
    {EMFILE, "Too many open files", "arquivos abertos demais"},
    {ETXTBSY, "Text file busy", "arquivo em uso"},
    {EFBIG, "File too large", "arquivo grande demais"},
    {ENOSPC, "No space left on device", "não há espaço livre no dispositivo"},
    {ESPIPE, "Illegal seek", "posicionamento inválido"},
    {EROFS, "Read-only file system", "sistema de arquivos somente leitura"},
    {EMLINK, "Too many links", "links demais"},
    {EPIPE, "Broken pipe", "conexão interrompida (pipe)"},
    {ENAMETOOLONG, "File name too long", "nome de arquivo longo demais"},
    {ENOTEMPTY, "Directory not empty", "a pasta não está vazia"},
    {ELOOP, "Too many levels of symbolic links", "links simbólicos demais no caminho"},
    {EDQUOT, "Disk quota exceeded", "cota de disco excedida"},
    {ESTALE, "Stale file handle", "arquivo de rede inválido (stale file handle)"},
    {ETIMEDOUT, "Connection timed out", "tempo de conexão esgotado"},
    {ECONNREFUSED, "Connection refused", "conexão recusada"},
    {0, "Unknown error", "erro desconhecido"},
    {0, "Destination file exists", "o arquivo de destino já existe"},
    // The dynamic loader (dlerror).
    {0, "cannot open shared object file", "não foi possível abrir a biblioteca"},
    {0, "invalid ELF header", "cabeçalho ELF inválido (o arquivo não é uma biblioteca)"},
    {0, "file too short", "arquivo curto demais para uma biblioteca"},
    {0, "undefined symbol", "símbolo indefinido"},
    // The embedded database (SQLite's result texts).
    {0, "unable to open database file", "não foi possível abrir o arquivo do banco de dados"},
    {0, "file is not a database", "o arquivo não é um banco de dados"},
    {0, "database is locked", "o banco de dados está bloqueado por outro processo"},
    {0, "database table is locked", "a tabela está bloqueada por outro comando"},
    {0, "attempt to write a readonly database", "o banco de dados está somente para leitura"},
    {0, "disk I/O error", "erro de entrada e saída no disco"},
    {0, "database disk image is malformed", "o arquivo do banco de dados está corrompido"},
    {0, "database or disk is full", "o banco de dados ou o disco está cheio"},
    {0, "access permission denied", "permissão de acesso negada"},
};

struct Replacement {
    QString english;
    QString portuguese;
};

// Every English text of the table, and the C library's own text of each errno
// value when it differs (another locale), longest first: "Too many open files in
// system" is replaced before "Too many open files".
const std::vector<Replacement>& replacements()
{
    static const std::vector<Replacement> list = [] {
        std::vector<Replacement> r;
        for (const SystemCause& cause : kCauses) {
            const QString portuguese = QString::fromUtf8(cause.portuguese);
            r.push_back({QString::fromUtf8(cause.english), portuguese});
            if (cause.errorNumber != 0) {
                const QString own = QString::fromLocal8Bit(std::strerror(cause.errorNumber));
                if (own != r.back().english)
                    r.push_back({own, portuguese});
            }
        }
        std::stable_sort(r.begin(), r.end(),
                         [](const Replacement& a, const Replacement& b) { return a.english.size() > b.english.size(); });
        return r;
    }();
    return list;
}

// A text once replaced is not looked at again: "erro desconhecido" holds no
// English text, but a Portuguese text could hold a shorter English one.
QString replaceOnce(const QString& message, std::size_t from)
{
    const std::vector<Replacement>& list = replacements();
    for (std::size_t i = from; i < list.size(); ++i) {
        const qsizetype at = message.indexOf(list[i].english);
        if (at < 0)
            continue;
        return replaceOnce(message.left(at), i) + list[i].portuguese +
               replaceOnce(message.mid(at + list[i].english.size()), i);
    }
    return message;
}

// Where an English text of the table may lie: four characters of it, as one bit of a
// table, and the texts that hold them there. Every text is at least `step` + 3
// characters long, so any of them in a message covers one of the message's places a
// multiple of `step`, with the four characters there among the first `step` places of
// the text: only those places are looked at, and a text is compared only where its four
// characters are. Most messages are the system's own, in Portuguese, and a job may
// print a million of them.
struct Starts {
    struct Text {
        std::size_t key;
        qsizetype offset;  // where the four characters lie in the text
        const QString* english;
    };
    std::bitset<1 << 16> bits;
    std::vector<Text> texts;  // by key
    qsizetype step = 1;
    bool everywhere = false;  // a text shorter than four characters: every message is searched
};

// Four characters as one word, mixed into 16 bits.
std::size_t startKey(const QChar* c)
{
    std::uint64_t word;
    std::memcpy(&word, c, sizeof word);
    return static_cast<std::size_t>((word * 0x9E3779B97F4A7C15ull) >> 48);
}

const Starts& starts()
{
    static const Starts table = [] {
        Starts t;
        qsizetype shortest = std::numeric_limits<qsizetype>::max();
        for (const Replacement& r : replacements())
            shortest = std::min(shortest, r.english.size());
        if (shortest < 4) {
            t.everywhere = true;
            return t;
        }
        t.step = shortest - 3;
        for (const Replacement& r : replacements())
            for (qsizetype offset = 0; offset < t.step; ++offset) {
                const std::size_t key = startKey(r.english.constData() + offset);
                t.bits.set(key);
                t.texts.push_back({key, offset, &r.english});
            }
        std::sort(t.texts.begin(), t.texts.end(), [](const Starts::Text& a, const Starts::Text& b) {
            return a.key < b.key;
        });
        return t;
    }();
    return table;
}

bool holdsEnglish(const QString& message)
{
    const Starts& table = starts();
    if (table.everywhere)
        return true;
    for (qsizetype i = 0; i + 4 <= message.size(); i += table.step) {
        const std::size_t key = startKey(message.constData() + i);
        if (!table.bits.test(key))
            continue;
        const auto first = std::lower_bound(table.texts.begin(), table.texts.end(), key,
                                            [](const Starts::Text& text, std::size_t k) { return text.key < k; });
        for (auto t = first; t != table.texts.end() && t->key == key; ++t)
            if (i >= t->offset && QStringView(message).sliced(i - t->offset).startsWith(*t->english))
                return true;
    }
    return false;
}

} // namespace

QString SystemErrorText(int errorNumber)
{
    for (const SystemCause& cause : kCauses)
        if (cause.errorNumber != 0 && cause.errorNumber == errorNumber)
            return QString::fromUtf8(cause.portuguese);
    return QStringLiteral("%1 (erro %2 do sistema)")
        .arg(QString::fromLocal8Bit(std::strerror(errorNumber)))
        .arg(errorNumber);
}

QString FileErrorText(const QFileDevice& file)
{
    if (file.error() == QFileDevice::NoError)
        return QString();
    return InPortuguese(file.errorString());
}

namespace {

struct InjectedFault {
    int error = 0;
    QString folder;  // absolute, clean
};

const InjectedFault& injectedFault()
{
    static const InjectedFault fault = [] {
        InjectedFault f;
        const QString text = qEnvironmentVariable("TORKA_TEST_FALHA_ESCRITA");
        const qsizetype colon = text.indexOf(u':');
        if (colon <= 0)
            return f;
        constexpr std::pair<const char*, int> kNames[] = {{"ENOSPC", ENOSPC}, {"EROFS", EROFS},   {"EACCES", EACCES},
                                                          {"EDQUOT", EDQUOT}, {"EFBIG", EFBIG}, {"EIO", EIO}};
        for (const auto& [name, error] : kNames)
            if (text.left(colon) == QLatin1String(name))
                f.error = error;
        f.folder = QDir::cleanPath(QDir::current().absoluteFilePath(text.mid(colon + 1)));
        return f;
    }();
    return fault;
}

bool faultFor(const QFileDevice& file)
{
    const InjectedFault& fault = injectedFault();
    if (fault.error == 0 || file.fileName().isEmpty())
        return false;
    const QString folder = QFileInfo(file.fileName()).absolutePath();
    return folder == fault.folder || folder.startsWith(fault.folder + u'/');
}

} // namespace

int WriteWhole(QFileDevice& file, const char* data, qint64 size)
{
    const int fd = file.handle();
    if (fd < 0)
        return EBADF;
    const bool injected = faultFor(file);
    const qint64 limit = injected ? size / 2 : size;
    qint64 done = 0;
    while (done < limit) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(limit - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;  // a write of some bytes that takes none: no endless loop
        done += n;
    }
    return injected ? injectedFault().error : 0;
}

QString InPortuguese(QString message)
{
    if (!holdsEnglish(message))
        return message;
    return replaceOnce(message, 0);
}

} // namespace torka
