// The tests' loopback HTTP server (servidor_http.py beside this file): started on
// a free port of 127.0.0.1 with its script of answers, it records every request.
#pragma once

#include "RunFolder.h"
#include "SourceDir.h"
#include "platform/net/HttpClient.h"

#include <QDir>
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
    QString rawQuery;  // as it came, still encoded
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
    // With tls, the server speaks HTTPS with a self-signed certificate for 127.0.0.1,
    // which no client trusts.
    explicit ServidorHttpTeste(const QJsonArray& script, bool tls = false) : tls_(tls)
    {
        start(script, {});
    }
    // HTTPS with the given certificate and key (PEM files); with a client CA the
    // server also demands a client certificate signed by it.
    struct Tls {
        QString certificate, key, clientCa;
    };
    ServidorHttpTeste(const QJsonArray& script, const Tls& tls) : tls_(true) { start(script, tls); }
    ~ServidorHttpTeste()
    {
        process_.kill();
        process_.waitForFinished(10000);
    }
    ServidorHttpTeste(const ServidorHttpTeste&) = delete;
    ServidorHttpTeste& operator=(const ServidorHttpTeste&) = delete;

    int port() const { return port_; }
    QString base() const { return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? "https" : "http").arg(port_); }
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
            r.rawQuery = entry.value("rawQuery").toString();
            for (const auto& pair : entry.value("headers").toArray())
                r.headers.append({pair.toArray().at(0).toString().toLatin1(),
                                  pair.toArray().at(1).toString().toLatin1()});
            r.body = QByteArray::fromBase64(entry.value("body").toString().toLatin1());
            list.append(r);
        }
        return list;
    }

private:
    void start(const QJsonArray& script, Tls tls)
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
        // -S: the server needs only the standard library, so the interpreter skips the site
        // packages and their start-up hooks (half its start-up, a few hundred starts a run).
        QStringList arguments{QStringLiteral("-S"), sourcePath(QStringLiteral("tests/platform/net/servidor_http.py")), scriptPath,
                              recordPath_};
        if (!tls.certificate.isEmpty()) {
            arguments << tls.certificate << tls.key;
            if (!tls.clientCa.isEmpty())
                arguments << tls.clientCa;
        } else if (tls_) {
            const QString folder = runFolder(QStringLiteral("tls-autoassinado-1"), tlsDir_, [](const QString& into) {
                QProcess openssl;
                openssl.setWorkingDirectory(into);
                openssl.start(QStringLiteral("openssl"),
                              {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                               QStringLiteral("-nodes"), QStringLiteral("-keyout"), QStringLiteral("key.pem"), QStringLiteral("-out"),
                               QStringLiteral("cert.pem"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                               QStringLiteral("/CN=127.0.0.1")});
                if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
                    throw std::runtime_error("openssl could not make the test certificate");
            });
            arguments << QDir(folder).filePath(QStringLiteral("cert.pem")) << QDir(folder).filePath(QStringLiteral("key.pem"));
        }
        process_.setProgram(QStringLiteral("python3"));
        process_.setArguments(arguments);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (!process_.waitForStarted(10000))
            throw std::runtime_error("the test server did not start");
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(120000))
                throw std::runtime_error("the test server did not say its port");
        port_ = process_.readLine().trimmed().toInt();
    }

    bool tls_ = false;
    QTemporaryDir dir_;
    QTemporaryDir tlsDir_;  // the self-signed set when the run has no folder of its own
    QString recordPath_;
    QProcess process_;
    int port_ = 0;
};

} // namespace torka::test
