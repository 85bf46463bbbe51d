// XML compared after canonicalisation: elements and attributes by namespace
// URI and local name (prefixes and namespace declarations gone), attributes
// sorted, the QName of an xsi:type resolved to its URI, text between elements
// that is only white space dropped. Two documents that a namespace-aware
// reader cannot tell apart give the same text; each element is on a line of
// its own, so that a failing comparison shows the element that differs.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace torka::test {

inline QString XmlCanonico(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    QString out;
    std::vector<std::vector<std::pair<QString, QString>>> scopes;
    auto resolve = [&scopes](const QString& prefix) {
        for (auto s = scopes.rbegin(); s != scopes.rend(); ++s)
            for (const auto& [p, uri] : *s)
                if (p == prefix)
                    return uri;
        return QString();
    };
    int depth = 0;
    QString pendingText;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::EndElement) {
            if (!pendingText.trimmed().isEmpty())
                out += QString(depth * 2, u' ') + QStringLiteral("\"%1\"\n").arg(pendingText);
            pendingText.clear();
        }
        if (token == QXmlStreamReader::StartElement) {
            std::vector<std::pair<QString, QString>> scope;
            for (const auto& d : reader.namespaceDeclarations())
                scope.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
            scopes.push_back(scope);
            QStringList attributes;
            for (const auto& a : reader.attributes()) {
                QString value = a.value().toString();
                if (a.namespaceUri() == u"http://www.w3.org/2001/XMLSchema-instance" && a.name() == u"type") {
                    const qsizetype colon = value.indexOf(u':');
                    value = QStringLiteral("{%1}%2").arg(resolve(colon < 0 ? QString() : value.left(colon)), value.mid(colon + 1));
                }
                attributes << QStringLiteral("{%1}%2=\"%3\"").arg(a.namespaceUri().toString(), a.name().toString(), value);
            }
            std::sort(attributes.begin(), attributes.end());
            out += QString(depth * 2, u' ') + QStringLiteral("{%1}%2").arg(reader.namespaceUri().toString(), reader.name().toString());
            if (!attributes.isEmpty())
                out += u' ' + attributes.join(u' ');
            out += u'\n';
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            scopes.pop_back();
        } else if (token == QXmlStreamReader::Characters) {
            pendingText += reader.text();
        }
    }
    if (reader.hasError())
        out += QStringLiteral("(XML inválido: %1)\n").arg(reader.errorString());
    return out;
}

} // namespace torka::test
