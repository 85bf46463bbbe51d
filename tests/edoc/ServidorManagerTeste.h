// A stand-in of the e-document server on the tests' loopback HTTP server: the
// "/ManagerAPIWeb/" paths of data/manager/regras.json, each answered from its recorded reply
// file, only to requests that carry the expected cookie; any other request gets 403. Every
// request is recorded.
#pragma once

#include "SourceDir.h"
#include "platform/net/ServidorHttpTeste.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <stdexcept>

namespace torka::edoc::testing {

inline QByteArray LeDadoManager(const QString& nome)
{
    QFile f(test::sourcePath(QStringLiteral("tests/edoc/data/manager/") + nome));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("recorded reply missing: " + nome.toStdString());
    return f.readAll();
}

inline QJsonArray RegrasManager(const QString& cookie)
{
    QJsonArray script;
    const QJsonArray regras = QJsonDocument::fromJson(LeDadoManager(QStringLiteral("regras.json"))).array();
    for (const auto& r : regras) {
        QJsonObject regra = r.toObject();
        const QByteArray corpo = LeDadoManager(regra.take(QStringLiteral("file")).toString());
        if (corpo.startsWith("%PDF"))
            regra.insert(QStringLiteral("bodyBase64"), QString::fromLatin1(corpo.toBase64()));
        else
            regra.insert(QStringLiteral("body"), QString::fromUtf8(corpo));
        regra.insert(QStringLiteral("status"), 200);
        regra.insert(QStringLiteral("cookie"), cookie);
        script.append(regra);
    }
    script.append(QJsonObject{{"path", "*"}, {"status", 403}, {"body", "Cookie ManagerAPIWeb ausente ou inválido"}});
    return script;
}

class ServidorManagerTeste : public test::ServidorHttpTeste {
public:
    explicit ServidorManagerTeste(const QString& cookie, bool tls = false) : ServidorHttpTeste(RegrasManager(cookie), tls) {}
};

} // namespace torka::edoc::testing
