// A statement run by another process (torka-sql, whose path the test file gets as TORKA_SQL) on
// a database file: its rows, tab-separated, without the header.
#pragma once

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

} // namespace torka::purchasing::testing
