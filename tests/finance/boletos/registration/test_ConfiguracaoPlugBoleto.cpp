// The service's installation settings.
#include "finance/boletos/registration/ConfiguracaoPlugBoleto.h"
#include "finance/boletos/registration/ServicosPlugBoleto.h"

#include "core/ConfiguracaoInstalacao.h"
#include "platform/values/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::plugboleto;

namespace {

const char* const kTokenConfigurado = "feedfacefeedfacefeedfacefeedface";

class ConfiguracaoTest : public ::testing::Test {
protected:
    void TearDown() override { DefineArquivoConfiguracaoInstalacao(QString()); }
    void Arquivo(const QByteArray& linhas)
    {
        const QString caminho = pasta.filePath(QStringLiteral("torka.ini"));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[PlugBoleto]\nCnpjSoftwareHouse=11222333000181\nCnpjCedentePadrao=99888777000166\n" + linhas);
        f.close();
        // As an installation keeps it: the owner's alone.
        ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        DefineArquivoConfiguracaoInstalacao(caminho);
    }
    QTemporaryDir pasta;
};

} // namespace

TEST_F(ConfiguracaoTest, TheServiceAddressesByDefaultAndPerEnvironment)
{
    Arquivo(QByteArray("TokenSoftwareHouse=") + kTokenConfigurado + "\n");
    const ConfiguracaoPlugBoleto c = LeConfiguracaoPlugBoleto();
    EXPECT_EQ(c.hostPrincipalProducao, QStringLiteral("https://plugboleto.com.br"));
    EXPECT_EQ(c.hostPrincipalTeste, QStringLiteral("https://homologacao.plugboleto.com.br"));
    EXPECT_EQ(c.tokenSoftwareHouse, QString::fromLatin1(kTokenConfigurado));
    EXPECT_EQ(c.tempoLimiteSegundos, 60);

    TServicosPlugBoleto s(c);
    s.SetProducao(QStringLiteral("1"));
    EXPECT_EQ(s.IncluiServicoBoleto(), QStringLiteral("https://plugboleto.com.br/api/v1/boletos/lote"));
    EXPECT_EQ(s.ProtocoloPDF(), QStringLiteral("https://plugboleto.com.br/api/v1/boletos/impressao/lote/"));
    EXPECT_EQ(s.GeraArquivoRemessa(), QStringLiteral("https://homologacao.plugboleto.com.br/api/v1/remessas/lote"));
    for (const QString& flag : {QStringLiteral("0"), QString(), QStringLiteral("S")}) {
        s.SetProducao(flag);
        EXPECT_EQ(s.ConsultaBoleto(), QStringLiteral("https://homologacao.plugboleto.com.br/api/v1/boletos"));
        EXPECT_EQ(s.DescartaServicoBoleto(),
                  QStringLiteral("https://homologacao.plugboleto.com.br/api/v1/boletos/descarta/lote"));
        EXPECT_EQ(s.SolicitandoPDF(), QStringLiteral("https://homologacao.plugboleto.com.br/api/v1/boletos/impressao/lote"));
    }
}

TEST_F(ConfiguracaoTest, MalformedSettingsAreRefusedWithoutShowingTheToken)
{
    struct Case {
        QByteArray linhas;
        const char* chave;
    };
    const Case cases[] = {
        {"", "TokenSoftwareHouse"},
        {"TokenSoftwareHouse=FEEDFACEFEEDFACEFEEDFACEFEEDFACE\n", "TokenSoftwareHouse"},
        {QByteArray("TokenSoftwareHouse=") + kTokenConfigurado + "0\n", "TokenSoftwareHouse"},
        {QByteArray("TokenSoftwareHouse=") + kTokenConfigurado + "\nHostPrincipalTeste=http://homologacao.plugboleto.com.br\n",
         "HostPrincipalTeste"},
        {QByteArray("TokenSoftwareHouse=") + kTokenConfigurado + "\nHostPrincipalProducao=https://u:p@plugboleto.com.br\n",
         "HostPrincipalProducao"},
        {QByteArray("TokenSoftwareHouse=") + kTokenConfigurado + "\nTempoLimiteSegundos=0\n", "TempoLimiteSegundos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chave);
        Arquivo(c.linhas);
        try {
            LeConfiguracaoPlugBoleto();
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.chave))) << qPrintable(e.Message());
            EXPECT_FALSE(e.Message().contains(QStringLiteral("feedface"), Qt::CaseInsensitive));
        }
    }
    // The loopback may be spoken to in plain HTTP (the tests' server).
    Arquivo(QByteArray("TokenSoftwareHouse=") + kTokenConfigurado + "\nHostPrincipalTeste=http://127.0.0.1:8080/\n");
    EXPECT_EQ(LeConfiguracaoPlugBoleto().hostPrincipalTeste, QStringLiteral("http://127.0.0.1:8080"));
}

// The file holds the token: open to every user of the machine, or writable by another than its
// owner, it is refused without the token in the message; readable by the owner's group it serves.
TEST_F(ConfiguracaoTest, ASettingsFileOpenToOtherUsersIsRefused)
{
    Arquivo(QByteArray("TokenSoftwareHouse=") + kTokenConfigurado + "\n");
    QFile f(pasta.filePath(QStringLiteral("torka.ini")));
    struct Case {
        QFile::Permissions permissoes;
        bool aceito;
    } cases[] = {
        {QFile::ReadOwner | QFile::WriteOwner, true},
        {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup, true},
        {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther, false},
        {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup, false},
        {QFile::ReadOwner | QFile::WriteOwner | QFile::WriteOther, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.permissoes));
        ASSERT_TRUE(f.setPermissions(c.permissoes));
        try {
            EXPECT_EQ(LeConfiguracaoPlugBoleto().tokenSoftwareHouse, QString::fromLatin1(kTokenConfigurado));
            EXPECT_TRUE(c.aceito);
        } catch (const Exception& e) {
            EXPECT_FALSE(c.aceito) << qPrintable(e.Message());
            EXPECT_TRUE(e.Message().contains(QStringLiteral("chmod 600"))) << qPrintable(e.Message());
            EXPECT_TRUE(e.Message().contains(f.fileName())) << qPrintable(e.Message());
            EXPECT_FALSE(e.Message().contains(QStringLiteral("feedface"), Qt::CaseInsensitive));
        }
    }
}
