// A statement run by another process (torka-sql, whose path the test file gets as TORKA_SQL) on
// a database file: its rows, tab-separated, without the header.
#pragma once

#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace torka::purchasing::testing {

inline QStringList OutroProcesso(const QString& path, const QString& sql)
{
    QProcess outro;
    outro.start(QStringLiteral(TORKA_SQL), {QStringLiteral("--tsv"), path, sql});
    if (!outro.waitForFinished(120000) || outro.exitCode() != 0) {
        ADD_FAILURE() << outro.readAllStandardError().toStdString();
        return {};
    }
    QStringList linhas = QString::fromUtf8(outro.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!linhas.isEmpty())
        linhas.removeFirst();  // the header
    return linhas;
}

// The same while this process waits in its event loop, as a screen waits for its user; the
// other process's error, when it fails, is the one line returned.
inline QStringList OutroProcessoEsperando(const QString& path, const QString& sql)
{
    QProcess outro;
    QEventLoop espera;
    QObject::connect(&outro, &QProcess::finished, &espera, &QEventLoop::quit);
    QObject::connect(&outro, &QProcess::errorOccurred, &espera, &QEventLoop::quit);
    outro.start(QStringLiteral(TORKA_SQL), {QStringLiteral("--tsv"), path, sql});
    espera.exec();
    outro.waitForFinished();
    if (outro.exitCode() != 0)
        return {QString::fromUtf8(outro.readAllStandardError()).trimmed()};
    QStringList linhas = QString::fromUtf8(outro.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!linhas.isEmpty())
        linhas.removeFirst();  // the header
    return linhas;
}

} // namespace torka::purchasing::testing
