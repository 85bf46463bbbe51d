// The ApisulLog tests: the trip-monitoring model with company 1 monitored by ApisulLog
// (API 30 of the console with its "SMP" resource and token 4242), the service's address
// the loopback stand-in's, and its replies read from tests/integrations/apisul.
#pragma once

#include "TrafegusFixture.h"
#include "core/ConfiguracaoInstalacao.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>

namespace torka::integrations::testing {

inline const char* const kCadastrosApisul = R"SQL(
UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'A', ID_API_APISUL = 30 WHERE CODIGO_EMPRESA = 1;
INSERT INTO TORKA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN) VALUES (30, 'ApisulLog', 'http://127.0.0.1:9', 'frigo', 'Senha-AP-7', '4242');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (301, 30, 'SMP', '/smp')
)SQL";

class ApisulTest : public MonitoramentoTest {
public:
    void SetUp() override
    {
        MonitoramentoTest::SetUp();
        CadastrosApisul();
    }
    // A new copy of the model with the ApisulLog rows, no stand-in yet.
    void NovaCargaApisul()
    {
        servidor.reset();
        BancoNovo();
        CadastrosApisul();
    }
    void CadastrosApisul()
    {
        db::EngineSession* dono = &dono_.em(arquivo);
        db::runScript(*dono, QString::fromUtf8(kCadastrosApisul));
    }
    void TearDown() override
    {
        DefineArquivoConfiguracaoInstalacao(QString());
        MonitoramentoTest::TearDown();
    }
    // The stand-in with these replies, and the installation's ApisulLog address pointing at it.
    void Apisul(const QJsonArray& script)
    {
        servidor.emplace(script);
        const QString path = Configuracao();
        QFile::remove(path);
        {
            QSettings s(path, QSettings::IniFormat);
            s.setValue(QStringLiteral("ServicosSoap/EnderecoApisulLog"), servidor->url(QStringLiteral("/smp")));
            s.setValue(QStringLiteral("ServicosSoap/PermiteHttpSemCriptografia"), QStringLiteral("1"));
        }
        DefineArquivoConfiguracaoInstalacao(path);
    }
    QString Configuracao() const { return dir_.filePath(QStringLiteral("torka.ini")); }
    // A reply file with its {NAME} holes filled.
    static QByteArray Resposta(const char* nome, const QList<QPair<QString, QString>>& valores)
    {
        QFile f(test::sourcePath(QStringLiteral("tests/integrations/apisul/") + QLatin1String(nome)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        QString texto = QString::fromUtf8(f.readAll());
        for (const auto& [chave, valor] : valores)
            texto.replace(u'{' + chave + u'}', valor);
        return texto.toUtf8();
    }
    void GuardaSmp(const QString& smp, const QString& estado = QStringLiteral("7"))
    {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '%1', ID_INTEGRACAO_APISUL = %2 "
                                       "WHERE SEQUENCIAL_ROMANEIO = 500")
                            .arg(estado, smp.isNull() ? QStringLiteral("NULL") : u'\'' + smp + u'\''));
    }
    // Load 500 with two deliveries and a place abroad (the Trafegus trip's data), a tractor
    // with its tracker, two trailers and a kind of operation.
    void CargaSemeada()
    {
        db::EngineSession* dono = &dono_.em(arquivo);
        db::runScript(*dono, QString::fromUtf8(kCadastrosTrafegus));
        for (const char* nome : {"tests/integrations/trafegus/viagem.sql", "tests/integrations/apisul/envio.sql"}) {
            QFile f(test::sourcePath(QString::fromLatin1(nome)));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
            db::runScript(*dono, QString::fromUtf8(f.readAll()));
        }
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'A' WHERE CODIGO_EMPRESA = 1"));
    }
    QString Smp() { return ValorDono(QStringLiteral("SELECT id_integracao_apisul FROM torka_ven.romaneio WHERE sequencial_romaneio = 500")); }
    QString Pane(TF_IntegracaoMonitoramentoViagens* f) { return f->memoRetorno->toPlainText(); }

private:
    QTemporaryDir dir_;
};

} // namespace torka::integrations::testing
