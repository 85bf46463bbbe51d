// The client child lists' tests: the client role's database file plus the code tables of
// FilhasCliente.sql, the entity 500 (client 500) loaded as its editor loads it; writes of a
// list are tried through Grava, which answers what stopped them.
#pragma once

#include "ClienteFixture.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "platform/db/DatabaseError.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/clients/details/FilhaCliente.h"

#include <QFile>
#include <QFileInfo>

namespace torka::registry::testing {

// The shell's "open" recorded instead of run.
class ShellAnotado : public ShellArquivos {
public:
    bool abre(const QString& arquivo) override
    {
        abertos << arquivo;
        return true;
    }
    bool imprime(const QString&) override { return true; }
    QStringList abertos;
};

class FilhasTest : public ClienteTest {
public:
    void SetUp() override
    {
        ClienteTest::SetUp();
        QFile dados(test::sourcePath(QStringLiteral("tests/registry/entities/clients/FilhasCliente.sql")));
        ASSERT_TRUE(dados.open(QIODevice::ReadOnly));
        db::runScript(dono_.em(arquivo), QString::fromUtf8(dados.readAll()));
        Abre(500);
    }
    // Rows written by the owner before the editor opens the entity again (the open editor
    // holds the file's write lock).
    void Semeia(const QString& sql)
    {
        entidade->Descarta();
        ExecutaComoDono(sql);
        Abre(500);
    }
    // Posts and writes the list's pending row: empty when written, "<abort>" for a refused
    // check, else the error's message.
    static QString Grava(const std::function<void()>& grava)
    {
        try {
            grava();
            return {};
        } catch (const EAbort&) {
            return QStringLiteral("<abort>");
        } catch (const Exception& e) {
            return e.Message();
        }
    }
    static QString Grava(FilhaCliente& lista) { return Grava([&lista] { lista.Grava(); }); }
    // A file of the test's folder with those bytes; its path.
    QString Arquivo(const char* nome, const QByteArray& bytes)
    {
        const QString caminho = pasta.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    // The bytes and the plain name of the one file the shell was given to open.
    static std::pair<QByteArray, QString> Aberto(const ShellAnotado& shell)
    {
        EXPECT_EQ(shell.abertos.size(), 1);
        QFile f(shell.abertos.value(0));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return {f.readAll(), QFileInfo(f).fileName()};
    }
    static db::Field& F(FilhaCliente& lista, const char* campo) { return lista.q.FieldByName(QLatin1String(campo)); }
};

} // namespace torka::registry::testing
