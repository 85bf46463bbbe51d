// The connection of its own the checkout module opens: the installation's login of the
// integrations when it sets one, never the main connection's.
#include "CheckoutFixture.h"

#include "core/ConfiguracaoInstalacao.h"
#include "platform/db/DatabaseError.h"

#include <QSettings>

namespace torka::integrations::checkout {
namespace {

using namespace testing;

class ConexaoIntegracaoTest : public CheckoutTest {
public:
    void TearDown() override
    {
        DefineArquivoConfiguracaoInstalacao(QString());
        CheckoutTest::TearDown();
    }
    void Login(const char* usuario, const char* senha)
    {
        const QString path = pasta.filePath(QStringLiteral("torka.ini"));
        QFile::remove(path);
        {
            QSettings s(path, QSettings::IniFormat);
            s.setValue(QStringLiteral("Banco/UsuarioIntegracao"), QString::fromLatin1(usuario));
            s.setValue(QStringLiteral("Banco/SenhaIntegracao"), QString::fromLatin1(senha));
        }
        DefineArquivoConfiguracaoInstalacao(path);
    }
    static QString Usuario()
    {
        TValderonCheckoutConn c;
        c.Conexao();
        db::Query q(c.Alias());
        q.SQL().SetText(QStringLiteral("SELECT USER FROM DUAL"));
        q.Open();
        return q.Fields(0).AsString();
    }
};

TEST_F(ConexaoIntegracaoTest, OwnLoginFromTheSettings)
{
    // No login set: the main connection's.
    EXPECT_EQ(Usuario(), u"JOAO");
    Login("integra", "Outra2");
    EXPECT_EQ(Usuario(), u"INTEGRA");
    // The main connection's password is not the integrations' login.
    Login("INTEGRA", "Segredo1");
    try {
        Usuario();
        ADD_FAILURE() << "logged in with the main connection's password";
    } catch (const db::DatabaseError& erro) {
        EXPECT_TRUE(erro.Message().startsWith(u"ORA-01017")) << erro.Message().toStdString();
    }
    // An operation on a connection that cannot log in reports the failure, sends nothing.
    Servico({Uma("PUT", "/v2/orders/ON-77/capture", 200, R"({"status":2})")});
    QString reply;
    EXPECT_TRUE(Cliente().CapturarTransacao(QStringLiteral("7001"), reply).startsWith(u"ORA-01017"));
    EXPECT_TRUE(servidor->requests().isEmpty());
    EXPECT_EQ(Historico(), QString());
}

} // namespace
} // namespace torka::integrations::checkout
