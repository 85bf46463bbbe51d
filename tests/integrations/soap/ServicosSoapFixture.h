// What the service-client tests share: the contracts registered as at load, a
// settings file of their own (default addresses, the plain-HTTP allowance), a
// transport that records the request and answers a canned reply, and the
// recorded files beside this header.
#pragma once

#include "SourceDir.h"
#include "core/ConfiguracaoInstalacao.h"
#include "integrations/soap/RegistroServicosSoap.h"
#include "platform/net/soap/SoapClient.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace torka::test::soap {

inline QByteArray Gravado(const QString& name)
{
    QFile file(torka::test::sourcePath(QStringLiteral("tests/integrations/soap/") + name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no recorded file " << name.toStdString();
    return file.readAll();
}

// A SOAP 1.1 reply whose body holds `content`.
inline QByteArray EnvelopeResposta(const QByteArray& content)
{
    return "<soap:Envelope xmlns:soap='http://schemas.xmlsoap.org/soap/envelope/' "
           "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xmlns:xsd='http://www.w3.org/2001/XMLSchema'>"
           "<soap:Body>" + content + "</soap:Body></soap:Envelope>";
}

// Records each request and answers `reply` with status 200.
struct TransporteGravado {
    QList<net::HttpRequest> pedidos;
    QByteArray resposta;
    net::Transport transporte()
    {
        return [this](const net::HttpRequest& r) {
            pedidos.append(r);
            net::HttpResponse answer;
            answer.status = 200;
            answer.body = resposta;
            return answer;
        };
    }
};

class ServicosSoapTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        integrations::soap::RegistraServicosSoap();
        ASSERT_TRUE(dir_.isValid());
        Configura({{QStringLiteral("EnderecoRavex"), QStringLiteral("https://ravex.example/sivirafull/Service.asmx")},
                   {QStringLiteral("EnderecoApisulLog"), QStringLiteral("https://apisul.example/ApisulLog.Integracao.SMP.svc")},
                   {QStringLiteral("EnderecoAverbacao"), QStringLiteral("https://atm.example/20/index.soap")},
                   {QStringLiteral("EnderecoWsdlAverbacao"), QStringLiteral("https://atm.example/20/index.soap?wsdl")}});
    }
    void TearDown() override { DefineArquivoConfiguracaoInstalacao(QString()); }

    // Rewrites the settings file with these ServicosSoap keys.
    void Configura(const QList<QPair<QString, QString>>& valores)
    {
        const QString path = dir_.filePath(QStringLiteral("torka.ini"));
        QFile::remove(path);
        {
            QSettings settings(path, QSettings::IniFormat);
            for (const auto& [key, value] : valores)
                settings.setValue(QStringLiteral("ServicosSoap/") + key, value);
        }
        DefineArquivoConfiguracaoInstalacao(path);
    }
    void PermiteHttp()
    {
        QSettings settings(dir_.filePath(QStringLiteral("torka.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("ServicosSoap/PermiteHttpSemCriptografia"), QStringLiteral("1"));
    }

    QTemporaryDir dir_;
};

} // namespace torka::test::soap
