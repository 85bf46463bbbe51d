// What the kit's tests share: their data files, and the xmlsec1 command.
#pragma once

#include "SourceDir.h"
#include "platform/net/PkiTeste.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <stdexcept>

namespace torka::test {

// The access key of the NF-e fixture (dados/nfe-lote.tx2).
inline constexpr char kChaveFixture[] = "35241212345678000195550010000012341123456781";

inline QByteArray DadoKit(const QString& nome)
{
    QFile file(sourcePath(QStringLiteral("tests/platform/edoc_kit/dados/") + nome));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing test data " + nome.toStdString());
    return file.readAll();
}

// The golden file's text; with TORKA_GRAVA_DOURADOS set the actual text is
// written over it first (to renew the golden files after a layout change).
inline QByteArray Dourado(const QString& nome, const QByteArray& atual)
{
    if (qEnvironmentVariableIsSet("TORKA_GRAVA_DOURADOS")) {
        QFile file(sourcePath(QStringLiteral("tests/platform/edoc_kit/dados/") + nome));
        if (file.open(QIODevice::WriteOnly))
            file.write(atual);
    }
    return DadoKit(nome);
}

// Runs a command and gives its exit code and its merged output.
inline std::pair<int, QByteArray> Executa(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000))
        return {-1, "time-out"};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll()};
}

// The test certificates, made once per test process.
inline const PkiTeste& Pki()
{
    static const PkiTeste pki;
    return pki;
}

// xmlsec1 --verify of the text, trusting the test CA; true when it verifies.
inline bool VerificaComXmlsec1(const PkiTeste& pki, const QByteArray& xml, const char* elemento)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("assinado.xml")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(xml);
    file.close();
    const auto [codigo, saida] = Executa(
        QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), QString::fromLatin1(elemento),
                                    QStringLiteral("--trusted-pem"), pki.path("ca.pem"), file.fileName()});
    return codigo == 0;
}

} // namespace torka::test
