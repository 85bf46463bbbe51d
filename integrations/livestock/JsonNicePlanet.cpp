#include "integrations/livestock/JsonNicePlanet.h"

#include "integrations/console/LeituraJson.h"

#include <QJsonDocument>

#include <cmath>

namespace torka::integrations::niceplanet {

QString ObjetoJson(std::initializer_list<std::pair<const char*, QString>> membros)
{
    QString out = QStringLiteral("{");
    for (const auto& [nome, valor] : membros) {
        if (out.size() > 1)
            out += u',';
        // Each name and value through the writer: ["name","value"] without its brackets.
        const QString par = QString::fromUtf8(
            QJsonDocument(QJsonArray{QString::fromUtf8(nome), valor}).toJson(QJsonDocument::Compact));
        const qsizetype virgula = par.indexOf(QLatin1String("\",\""));
        out += par.mid(1, virgula) + u':' + par.mid(virgula + 2, par.size() - virgula - 3);
    }
    return out + u'}';
}

std::optional<QJsonObject> ComoObjeto(const QString& texto) { return integrations::LeObjetoJson(texto); }

std::optional<QJsonArray> ComoLista(const QString& texto) { return integrations::LeListaJson(texto); }

QString Texto(const QJsonObject& o, const char* nome)
{
    const QJsonValue v = o.value(QLatin1String(nome));
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        if (std::floor(d) == d && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return {};
    }
}

QString TextoInteiro(const QJsonObject& o, const char* nome)
{
    const QJsonValue v = o.value(QLatin1String(nome));
    if (v.isDouble())
        return QString::number(static_cast<qint64>(v.toDouble()));
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return QString::number(ok ? n : 0);
}

bool Verdadeiro(const QJsonObject& o, const char* nome)
{
    const QJsonValue v = o.value(QLatin1String(nome));
    return v.isBool() ? v.toBool() : v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace torka::integrations::niceplanet
