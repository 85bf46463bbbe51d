// The names a TX2 field line may carry: element name, "_", element ID of the NF-e 4.00
// layout, read from the kit's schema-generated layout table (upper-cased, as compared).
#pragma once

#include "SourceDir.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

namespace torka::edoc::testing {

inline QSet<QString> NomesLeiauteNFe()
{
    QSet<QString> nomes;
    QFile f(test::sourcePath(QStringLiteral("platform/edoc_kit/data/nfe/nfe-4.00.tsv")));
    if (!f.open(QIODevice::ReadOnly))
        return nomes;
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList c = linha.split(QLatin1Char('\t'));
        if (linha.startsWith(QLatin1Char('#')) || c.size() < 2 || c[0] == u"-")
            continue;
        nomes << (c[1].section(QLatin1Char('/'), -1).remove(QLatin1Char('@')) + QLatin1Char('_') + c[0]).toUpper();
    }
    return nomes;
}

// The field lines of a block whose name is not one of the layout's; the group words, the
// e-mail lines and the printer line are not layout fields.
inline QString ForaDoLeiaute(const QStringList& linhas)
{
    static const QSet<QString> nomes = NomesLeiauteNFe();
    static const QStringList kForaDoXml{QStringLiteral("EMAIL"), QStringLiteral("ASSUNTO="), QStringLiteral("TEXTO="),
                                        QStringLiteral("ANEXAPDF="), QStringLiteral("INCLUIRPARTE="),
                                        QStringLiteral("SALVARPARTE="), QStringLiteral("IMPRESSORA=")};
    QStringList fora;
    for (const QString& l : linhas) {
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        if (igual < 0)
            continue;
        bool ignorar = false;
        for (const QString& p : kForaDoXml)
            ignorar = ignorar || l.startsWith(p, Qt::CaseInsensitive);
        if (!ignorar && !nomes.contains(l.left(igual).toUpper()))
            fora << l;
    }
    return fora.join(QLatin1Char('\n'));
}

} // namespace torka::edoc::testing
