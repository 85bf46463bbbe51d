// What the kit's tests share: their data files, and the xmlsec1 command.
#pragma once

#include "SourceDir.h"

#include <QFile>
#include <QProcess>
#include <QString>

#include <stdexcept>

namespace torka::test {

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

} // namespace torka::test
