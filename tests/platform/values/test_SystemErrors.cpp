#include "platform/values/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

using namespace torka;

namespace {

TEST(SystemErrors, TheCausesOfRealFileErrorsInPortuguese)
{
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("arquivo.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    struct Case {
        QString path;
        QIODevice::OpenMode mode;
        const char* cause;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("nao-existe.txt")), QIODevice::ReadOnly, "arquivo ou pasta inexistente"},
        {plain.fileName() + QStringLiteral("/dentro.txt"), QIODevice::WriteOnly, "um dos nomes do caminho não é uma pasta"},
        {dir.path(), QIODevice::WriteOnly, "é uma pasta, não um arquivo"},
    };
    for (const Case& c : cases) {
        QFile file(c.path);
        ASSERT_FALSE(file.open(c.mode)) << c.path.toStdString();
        EXPECT_EQ(FileErrorText(file), QString::fromUtf8(c.cause)) << file.errorString().toStdString();
    }
    QFile fine(plain.fileName());
    ASSERT_TRUE(fine.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileErrorText(fine), QString());
}

TEST(SystemErrors, AMessageKeepsItsPathAndLosesOnlyTheEnglishCause)
{
    struct Case {
        const char* message;
        const char* expected;
    };
    const Case cases[] = {
        {"Não foi possível criar o arquivo /mnt/cd/PG0001.REM: Read-only file system",
         "Não foi possível criar o arquivo /mnt/cd/PG0001.REM: sistema de arquivos somente leitura"},
        {"Não foi possível abrir o banco de dados /tmp/x.db: file is not a database",
         "Não foi possível abrir o banco de dados /tmp/x.db: o arquivo não é um banco de dados"},
        // The longer text first: not "arquivos abertos demais in system".
        {"falhou: Too many open files in system", "falhou: arquivos abertos demais no sistema"},
        {"a: Permission denied; b: No space left on device",
         "a: permissão negada; b: não há espaço livre no dispositivo"},
        {"libx.so: cannot open shared object file: No such file or directory",
         "libx.so: não foi possível abrir a biblioteca: arquivo ou pasta inexistente"},
        {"Um texto sem causa do sistema", "Um texto sem causa do sistema"},
        // A cause that is the whole message, that begins it or ends it; texts shorter
        // than any cause.
        {"database is locked", "o banco de dados está bloqueado por outro processo"},
        {"Is a directory: /tmp", "é uma pasta, não um arquivo: /tmp"},
        {"x: File exists", "x: o arquivo já existe"},
        {"", ""},
        {"Fil", "Fil"},
        // Words that begin as a cause begins, a cause cut short, and a cause after them.
        {"Permanece o arquivo; Read-onl; database is lock", "Permanece o arquivo; Read-onl; database is lock"},
        {"Permanece: Permission denied", "Permanece: permissão negada"},
        {"Linha 3: O pagamento 1 não está entre os pagamentos deste sistema ainda sem retorno; o registro não foi "
         "considerado.",
         "Linha 3: O pagamento 1 não está entre os pagamentos deste sistema ainda sem retorno; o registro não foi "
         "considerado."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InPortuguese(QString::fromUtf8(c.message)), QString::fromUtf8(c.expected)) << c.message;
}

// A cause is found wherever it lies in a message: after a text of any length, at the
// end or with more after it, the shortest and the longest.
TEST(SystemErrors, ACauseIsFoundAtEveryPlaceOfAMessage)
{
    for (const char* english : {"File exists", "Broken pipe", "database disk image is malformed"}) {
        const QString expected = InPortuguese(QString::fromUtf8(english));
        ASSERT_NE(expected, QString::fromUtf8(english));
        for (int before = 0; before <= 17; ++before)
            for (const char* after : {"", ".", " em /tmp/a"}) {
                const QString prefix(before, QChar(u'a' + before % 26));
                EXPECT_EQ(InPortuguese(prefix + QString::fromUtf8(english) + QString::fromUtf8(after)),
                          prefix + expected + QString::fromUtf8(after))
                    << english << " after " << before;
            }
    }
}

TEST(SystemErrors, ErrnoValues)
{
    EXPECT_EQ(SystemErrorText(EROFS), QStringLiteral("sistema de arquivos somente leitura"));
    EXPECT_EQ(SystemErrorText(ENOSPC), QStringLiteral("não há espaço livre no dispositivo"));
    // A value outside the table keeps the system's text and says its number.
    EXPECT_TRUE(SystemErrorText(EHOSTDOWN).endsWith(QStringLiteral("(erro %1 do sistema)").arg(EHOSTDOWN)));
}

} // namespace
