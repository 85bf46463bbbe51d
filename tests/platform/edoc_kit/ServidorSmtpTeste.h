// The tests' loopback SMTP server (servidor_smtp.py beside this file): started on a free
// port of 127.0.0.1, it records each message it accepts.
#pragma once

#include "SourceDir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

namespace torka::test {

struct MensagemRecebida {
    QString de;
    QStringList para;
    bool tls = false;
    QStringList autenticacao;  // user and password, when the client logged in
    QByteArray dados;          // the message as sent after DATA
};

class ServidorSmtpTeste {
public:
    // modo: "starttls", "implicit" or "plain" (no TLS offered); opcoes as the script's.
    ServidorSmtpTeste(const QString& certificado, const QString& chave, const QString& modo,
                      const QStringList& opcoes = {})
    {
        if (!dir_.isValid())
            throw std::runtime_error("no temporary folder for the test server");
        registro_ = dir_.filePath(QStringLiteral("mensagens.jsonl"));
        processo_.setProgram(QStringLiteral("python3"));
        // -S: standard library only, without the site packages' start-up hooks.
        processo_.setArguments(QStringList{QStringLiteral("-S"), sourcePath(QStringLiteral("tests/platform/edoc_kit/servidor_smtp.py")),
                                           registro_, certificado, chave, modo}
                               + opcoes);
        processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo_.start();
        if (!processo_.waitForStarted(10000))
            throw std::runtime_error("the test SMTP server did not start");
        while (!processo_.canReadLine())
            if (!processo_.waitForReadyRead(120000))
                throw std::runtime_error("the test SMTP server did not say its port");
        porta_ = processo_.readLine().trimmed().toInt();
    }
    ~ServidorSmtpTeste()
    {
        processo_.kill();
        processo_.waitForFinished(10000);
    }
    ServidorSmtpTeste(const ServidorSmtpTeste&) = delete;
    ServidorSmtpTeste& operator=(const ServidorSmtpTeste&) = delete;

    int porta() const { return porta_; }

    // Waits, up to two minutes, until the server says `aviso` on its output (a stall it was
    // asked for has begun); false when it does not.
    bool espera(const QByteArray& aviso)
    {
        for (;;) {
            while (processo_.canReadLine())
                if (processo_.readLine().trimmed() == aviso)
                    return true;
            if (!processo_.waitForReadyRead(120000))
                return false;
        }
    }

    QList<MensagemRecebida> mensagens() const
    {
        QList<MensagemRecebida> lista;
        QFile file(registro_);
        if (!file.open(QIODevice::ReadOnly))
            return lista;
        while (!file.atEnd()) {
            const QJsonObject e = QJsonDocument::fromJson(file.readLine()).object();
            MensagemRecebida m;
            m.de = e.value("from").toString();
            for (const auto& r : e.value("rcpt").toArray())
                m.para << r.toString();
            m.tls = e.value("tls").toBool();
            for (const auto& a : e.value("auth").toArray())
                m.autenticacao << a.toString();
            m.dados = QByteArray::fromBase64(e.value("data").toString().toLatin1());
            lista << m;
        }
        return lista;
    }

private:
    QTemporaryDir dir_;
    QString registro_;
    QProcess processo_;
    int porta_ = 0;
};

} // namespace torka::test
