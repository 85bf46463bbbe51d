// The tests' loopback HTTP server (servidor_http.py beside this file): started on
// a free port of 127.0.0.1 with its script of answers, it records every request.
#pragma once

#include "SourceDir.h"
#include "platform/net/HttpClient.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

namespace torka::test {

struct RequisicaoRecebida {
    QByteArray method;
    QString path;
    QString query;
    net::HttpHeaders headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const
    {
        for (const auto& [key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }
    bool hasHeader(const QByteArray& name) const
    {
        for (const auto& entry : headers)
            if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
};

// One answer of the script: a status and a body for a method and path.
inline QJsonObject Resposta(const QString& method, const QString& path, int status, const QByteArray& body = {})
{
    return QJsonObject{{"method", method}, {"path", path}, {"status", status},
                       {"bodyBase64", QString::fromLatin1(body.toBase64())}};
}

class ServidorHttpTeste {
public:
    explicit ServidorHttpTeste(const QJsonArray& script)
    {
        if (!dir_.isValid())
            throw std::runtime_error("no temporary folder for the test server");
        const QString scriptPath = dir_.filePath(QStringLiteral("script.json"));
        QFile file(scriptPath);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the test server's script");
        file.write(QJsonDocument(script).toJson());
        file.close();
        recordPath_ = dir_.filePath(QStringLiteral("requests.jsonl"));
        process_.setProgram(QStringLiteral("python3"));
        process_.setArguments({sourcePath(QStringLiteral("tests/platform/net/servidor_http.py")), scriptPath,
                               recordPath_});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (!process_.waitForStarted(10000))
            throw std::runtime_error("the test server did not start");
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(20000))
                throw std::runtime_error("the test server did not say its port");
        port_ = process_.readLine().trimmed().toInt();
    }
    ~ServidorHttpTeste()
    {
        process_.kill();
        process_.waitForFinished(10000);
    }
    ServidorHttpTeste(const ServidorHttpTeste&) = delete;
    ServidorHttpTeste& operator=(const ServidorHttpTeste&) = delete;

    int port() const { return port_; }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    QString url(const QString& path) const { return base() + path; }

    QList<RequisicaoRecebida> requests() const
    {
        QList<RequisicaoRecebida> list;
        QFile file(recordPath_);
        if (!file.open(QIODevice::ReadOnly))
            return list;
        while (!file.atEnd()) {
            const QJsonObject entry = QJsonDocument::fromJson(file.readLine()).object();
            RequisicaoRecebida r;
            r.method = entry.value("method").toString().toLatin1();
            r.path = entry.value("path").toString();
            r.query = entry.value("query").toString();
            for (const auto& pair : entry.value("headers").toArray())
                r.headers.append({pair.toArray().at(0).toString().toLatin1(),
                                  pair.toArray().at(1).toString().toLatin1()});
            r.body = QByteArray::fromBase64(entry.value("body").toString().toLatin1());
            list.append(r);
        }
        return list;
    }

private:
    QTemporaryDir dir_;
    QString recordPath_;
    QProcess process_;
    int port_ = 0;
};

} // namespace torka::test
