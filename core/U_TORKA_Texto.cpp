#include "core/U_TORKA_Texto.h"

#include "platform/values/Format.h"

#include <cmath>
#include <cstdlib>

namespace torka {

QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo)
{
    if (Antigo.isEmpty())
        return Texto;
    QString result = Texto;
    // QString::replace scans left to right and does not rescan what it inserted.
    result.replace(Antigo, Novo, Qt::CaseSensitive);
    return result;
}

namespace {

struct BlockMarkers {
    QString start, end, newStart, newEnd;
};

BlockMarkers markersFor(const QString& name, bool activate)
{
    const QString removedStart = QStringLiteral("/*") + name + QStringLiteral("(R)");
    const QString removedEnd = name + QStringLiteral("(R)*/");
    const QString activeStart = QStringLiteral("/*") + name + QStringLiteral("(I)*/");
    const QString activeEnd = QStringLiteral("/*") + name + QStringLiteral("(F)*/");
    if (activate)
        return {removedStart, removedEnd, activeStart, activeEnd};
    return {activeStart, activeEnd, removedStart, removedEnd};
}

} // namespace

QString AtivaBlocoSQLTexto(const QString& sql, const QStringList& Blocos, bool Ativa)
{
    QString text = sql;
    for (const QString& name : Blocos) {
        const BlockMarkers m = markersFor(name, Ativa);
        for (;;) {
            const qsizetype startAt = text.indexOf(m.start);
            if (startAt < 0)
                break;
            const qsizetype endAt = text.indexOf(m.end, startAt + m.start.size());
            if (endAt < 0)
                break;
            const qsizetype blockEnd = endAt + m.end.size();
            QString block = text.mid(startAt, blockEnd - startAt);
            block.replace(m.start, m.newStart);
            block.replace(m.end, m.newEnd);
            if (Ativa)
                block.replace(QStringLiteral("::"), QStringLiteral(":"));
            else
                block.replace(QStringLiteral(":"), QStringLiteral("::"));
            text = text.left(startAt) + block + text.mid(blockEnd);
        }
    }
    return text;
}

QString LinhaParametroSessao(const LinhaSessao& row)
{
    QString name = row.name;
    name.remove(QStringLiteral("*BDE*"));
    return name + u'=' + row.c_value;
}

int IdiomaDoParametro(const QString& value)
{
    return static_cast<int>(StrToIntDef(value, 1));
}

bool RelogioServidorDivergente(DateTime servidor, DateTime local)
{
    constexpr long long threeHoursMs = 3LL * 60 * 60 * 1000;
    const long long difference = std::llround((servidor - local) * 86400000.0);
    return std::llabs(difference) > threeHoursMs;
}

} // namespace torka
