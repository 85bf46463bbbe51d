// The card checkout against hostile and wrong replies of the service: no such reply passes
// for success, nothing stored is overwritten, and the next call of the same process goes on.
#include "CheckoutFixture.h"

#include "../RespostasHostis.h"

namespace torka::integrations::checkout {
namespace {

using namespace testing;
using integrations::testing::RespostaHostil;
using integrations::testing::RespostasHostis;

class RespostasHostisCheckoutTest : public CheckoutTest {
public:
    QString Pedido()
    {
        return Linhas(QStringLiteral("SELECT id_link, url_link, order_number_link, situacao, cartao_situacao\n"
                                     "  FROM torka_ven.pedido WHERE sequencial_pedido = 7001"));
    }
    static size_t Notificacoes()
    {
        return db::oracle::PackageRegistry::instance().calls("TORKA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO").size();
    }
};

const QByteArray kLinkOk = R"({"id":"lnk-9","shortUrl":"https://c.io/x9","price":15050})";

TEST_F(RespostasHostisCheckoutTest, AHostileLinkQueryReplyKeepsTheStoredLink)
{
    for (const RespostaHostil& c : RespostasHostis(QStringLiteral("GET"), QStringLiteral("/v2/links/lnk-1"), R"({"status":2})")) {
        SCOPED_TRACE(c.nome);
        SetUp();
        Servico({c.resposta, Uma("GET", "/v2/links/lnk-1", 200, kLinkOk)});
        QString reply;
        const QString resultado = Cliente().ConsultarLinkPagamento(QStringLiteral("7001"), reply);
        EXPECT_NE(resultado, u"OK");
        EXPECT_FALSE(resultado.trimmed().isEmpty());
        EXPECT_EQ(Pedido(), QStringLiteral("lnk-1  ON-77 A A"));
        EXPECT_EQ(Historico(), QString());
        EXPECT_EQ(Notificacoes(), 0u);
        EXPECT_EQ(Reservas(), 0);
        // The next call is answered and recorded.
        EXPECT_EQ(Cliente().ConsultarLinkPagamento(QStringLiteral("7001"), reply), u"OK");
        EXPECT_EQ(Pedido(), QStringLiteral("lnk-9 https://c.io/x9 ON-77 E P"));
        EXPECT_EQ(Notificacoes(), 1u);
    }
}

// A capture answered by anything but its own reply fails; what the service did stays unknown,
// so the claim holds the order until a payment query tells, after which a capture goes on.
TEST_F(RespostasHostisCheckoutTest, AHostileCaptureReplyIsNeverASuccess)
{
    const QByteArray pagamento = R"({"cart":{"items":[{"unitPrice":15000}]},"payment":{"status":"Authorized",)"
                                 R"("createdDate":"2026-12-17T08:00:00Z","finishedDate":"2026-12-17T09:15:00Z"}})";
    for (const RespostaHostil& c : RespostasHostis(QStringLiteral("PUT"), QStringLiteral("/v2/orders/ON-77/capture"), kLinkOk)) {
        SCOPED_TRACE(c.nome);
        SetUp();
        Servico({c.resposta, Uma("GET", "/v2/orders/status/ON-77", 200, pagamento),
                 Uma("PUT", "/v2/orders/ON-77/capture", 200, R"({"status":2})")});
        QString reply;
        const QString resultado = Cliente().CapturarTransacao(QStringLiteral("7001"), reply);
        EXPECT_NE(resultado, u"OK");
        EXPECT_FALSE(resultado.trimmed().isEmpty());
        EXPECT_EQ(Historico(), QString());
        EXPECT_EQ(CartaoSituacao(), u"A");
        EXPECT_EQ(Cliente().ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("7001"), reply), u"OK");
        EXPECT_EQ(Reservas(), 0);
        EXPECT_EQ(Cliente().CapturarTransacao(QStringLiteral("7001"), reply), u"OK");
        EXPECT_TRUE(Historico().endsWith(QStringLiteral("V 2 15000"))) << Historico().toStdString();
    }
}

// The console's address and a resource's path meet with one "/" whichever of them has it.
TEST_F(RespostasHostisCheckoutTest, AddressAndPathAreJoinedByOneSlash)
{
    Servico({Uma("GET", "/v2/links/lnk-1", 200, kLinkOk)});
    Dono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_RECURSO SET STORED_PROCEDURE = 'v2/links' WHERE ID_INTEGRACAO_RECURSO = 305"));
    QString reply;
    EXPECT_EQ(Cliente().ConsultarLinkPagamento(QStringLiteral("7001"), reply), u"OK");
    ASSERT_EQ(servidor->requests().size(), 1);
    EXPECT_EQ(servidor->requests()[0].path, QStringLiteral("/v2/links/lnk-1"));
}

// Credentials never leave over plain HTTP: the call is refused before anything is sent, and
// the refusal is the result.
TEST_F(RespostasHostisCheckoutTest, APlainHttpAddressIsRefusedBeforeSending)
{
    Servico({Uma("GET", "*", 200, kLinkOk)});
    Dono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET URL = 'http://checkout.exemplo.com.br:%1/' WHERE ID_INTEGRACAO_API = 30")
             .arg(servidor->port()));
    QString reply;
    const QString resultado = Cliente().ConsultarLinkPagamento(QStringLiteral("7001"), reply);
    EXPECT_TRUE(resultado.contains(QStringLiteral("sem criptografia"))) << resultado.toStdString();
    EXPECT_TRUE(servidor->requests().isEmpty());
    EXPECT_EQ(Pedido(), QStringLiteral("lnk-1  ON-77 A A"));
}

} // namespace
} // namespace torka::integrations::checkout
