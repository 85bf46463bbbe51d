// The postal-code tests: the entity registry's database file (city 7 "SAO PAULO" SP and the
// CEP 01310-100) with the company's CNPJ, the service's contract registered as at load, and a
// settings file that points the service at the loopback server over plain HTTP with known
// token parts.
#pragma once

#include "EntidadeFixture.h"
#include "SourceDir.h"
#include "core/ConfiguracaoInstalacao.h"
#include "platform/net/ServidorHttpTeste.h"
#include "registry/postal/WS_CEP.h"

#include <QSettings>

namespace torka::registry::testing {

inline const QString kCaminhoCep = QStringLiteral("/WS/ConsultaCepWS.dll/soap/IPLHCep");

inline QByteArray GravadoCep(const QString& nome)
{
    QFile file(test::sourcePath(nome.contains(u'/') ? nome : QStringLiteral("tests/registry/postal/") + nome));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "no recorded file " << nome.toStdString();
    return file.readAll();
}

// An answer of the service at its path.
inline QJsonObject RespostaCep(const QByteArray& corpo, int status = 200)
{
    QJsonObject regra = test::Resposta(QStringLiteral("POST"), kCaminhoCep, status, corpo);
    regra.insert(QStringLiteral("headers"), QJsonObject{{QStringLiteral("Content-Type"), QStringLiteral("text/xml; charset=utf-8")}});
    return regra;
}

// The loopback postal-code service and the settings that point at it, for any fixture.
class CepLoopback {
public:
    ~CepLoopback()
    {
        servidor.reset();
        DefineArquivoConfiguracaoInstalacao(QString());
    }
    // Starts the loopback server with its script and points the settings at it.
    void Servidor(const QJsonArray& roteiro, const QList<QPair<QString, QString>>& outras = {})
    {
        servidor = std::make_unique<test::ServidorHttpTeste>(roteiro);
        QList<QPair<QString, QString>> valores{{QStringLiteral("HostCep"), QStringLiteral("127.0.0.1:%1").arg(servidor->port())},
                                               {QStringLiteral("EsquemaCep"), QStringLiteral("http")},
                                               {QStringLiteral("PermiteHttpSemCriptografia"), QStringLiteral("1")},
                                               {QStringLiteral("PrefixoTokenCep"), QStringLiteral("AB")},
                                               {QStringLiteral("SufixoTokenCep"), QStringLiteral("1234567")},
                                               {QStringLiteral("ClienteTokenCep"), QStringLiteral("Z")}};
        valores << outras;
        Configura(valores);
    }
    void Configura(const QList<QPair<QString, QString>>& valores)
    {
        const QString caminho = pastaConfiguracao.filePath(QStringLiteral("torka.ini"));
        QFile::remove(caminho);
        {
            QSettings settings(caminho, QSettings::IniFormat);
            for (const auto& [chave, valor] : valores)
                settings.setValue(QStringLiteral("ServicosSoap/") + chave, valor);
        }
        DefineArquivoConfiguracaoInstalacao(caminho);
    }
    QList<test::RequisicaoRecebida> Pedidos() const { return servidor ? servidor->requests() : QList<test::RequisicaoRecebida>{}; }

    QTemporaryDir pastaConfiguracao;
    std::unique_ptr<test::ServidorHttpTeste> servidor;
};

class CepTest : public EntidadeTest, public CepLoopback {
public:
    void SetUp() override
    {
        EntidadeTest::SetUp();
        postal::RegistraWSCep();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET CGC = '12.345.678/0001-95' WHERE CODIGO_EMPRESA = 1"));
    }
};

} // namespace torka::registry::testing
