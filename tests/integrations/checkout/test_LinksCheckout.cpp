// The payment link of an order: its query and deletion, and its payments by link id
// with the not-found rule and the replication mode around the recorded payment.
#include "CheckoutFixture.h"

namespace torka::integrations::checkout {
namespace {

using namespace testing;

class LinksCheckoutTest : public CheckoutTest {
public:
    QString Pedido()
    {
        return Linhas(QStringLiteral("SELECT id_link, url_link, order_number_link, situacao, cartao_situacao\n"
                                     "  FROM torka_ven.pedido WHERE sequencial_pedido = 7001"));
    }
    static size_t Chamadas(const char* rotina) { return db::oracle::PackageRegistry::instance().calls(rotina).size(); }
    // A link recorded earlier whose pre-authorisation ends at the given hour of today.
    void LinkAte(const char* hora)
    {
        Dono(QStringLiteral("INSERT INTO TORKA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,"
                            " OPERACAO, VALOR, STATUS, VIGENCIA_AUTORIZACAO) VALUES (-1, 7001, 'A', 150, 1,"
                            " TO_DATE('2026-12-18 %1', 'YYYY-MM-DD HH24:MI:SS'))").arg(QString::fromLatin1(hora)));
    }
};

// A link query records the link as waiting for payment, valid 360 hours without an
// expiration date, and queues its notification; a deletion clears it.
TEST_F(LinksCheckoutTest, QueryAndDeleteTheLink)
{
    Servico({Uma("GET", "/v2/links/lnk-1", 200, R"({"id":"lnk-9","shortUrl":"https://c.io/x9","price":15050})"),
             Uma("DELETE", "/v2/links/lnk-9", 204, "")});
    QString reply;
    EXPECT_EQ(Cliente().ConsultarLinkPagamento(QStringLiteral("7001"), reply), u"OK");
    EXPECT_EQ(Pedido(), QStringLiteral("lnk-9 https://c.io/x9 ON-77 E P"));
    EXPECT_EQ(Historico(), QStringLiteral("A 1 15050"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT TO_CHAR(vigencia_autorizacao, 'YYYY-MM-DD HH24:MI'), link_preautorizacao\n"
                                   "  FROM torka_ven.historico_transacao_cartao WHERE operacao = 'A'")),
              QStringLiteral("2027-01-02 10:30 https://c.io/x9"));
    EXPECT_EQ(Chamadas("TORKA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO"), 1u);
    EXPECT_EQ(Cliente().ExcluirLinkPagamento(QStringLiteral("7001"), reply), u"OK");
    EXPECT_EQ(Pedido(), QStringLiteral("  ON-77 E C"));
    EXPECT_EQ(Historico(), QStringLiteral("A 1 15050;C 5 "));
    EXPECT_EQ(Chamadas("TORKA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO"), 1u);
    EXPECT_EQ(Cliente().ConsultarLinkPagamento(QStringLiteral("7001"), reply),
              QStringLiteral("ID Link Checkout Cielo não localizado, Verifique."));
    EXPECT_EQ(servidor->requests().size(), 2);
}

// A link without payments (404, no body) after its pre-authorisation lapsed is recorded
// as expired; while it is still valid the 404 is an error that writes nothing.
TEST_F(LinksCheckoutTest, PaymentsOfALinkWithNone)
{
    struct Caso {
        const char* hora;
        const char* resultado;
        const char* pedido;
        const char* historico;
    };
    const Caso casos[] = {
        {"10:29:59", "OK", "lnk-1  ON-77 C C", "C 4 0"},
        {"10:30:00", R"({"errorCode":"404","status":"Erro","message":"Erro ao executar "})", "lnk-1  ON-77 A A", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.hora);
        SetUp();
        LinkAte(caso.hora);
        Servico({Uma("GET", "/v2/links/lnk-1/payments", 404, "")});
        QString reply;
        EXPECT_EQ(Cliente().ConsultarPagamentoIDLink(QStringLiteral("7001"), reply), QString::fromUtf8(caso.resultado));
        EXPECT_EQ(Pedido(), QString::fromUtf8(caso.pedido));
        EXPECT_EQ(Linhas(QStringLiteral("SELECT operacao, status, ROUND(valor * 100) FROM torka_ven.historico_transacao_cartao\n"
                                        " WHERE id_historico_transacao_cartao > 0")),
                  QString::fromUtf8(caso.historico));
        EXPECT_EQ(Chamadas("TORKA.PKG_RPL.ENABLE_REPLICATION_MODE"), Chamadas("TORKA.PKG_RPL.DISABLE_REPLICATION_MODE"));
    }
}

// A payment whose recording fails leaves nothing written and the replication mode
// switched off again.
TEST_F(LinksCheckoutTest, ReplicationModeIsSwitchedOffOnFailure)
{
    const QByteArray longo(61, 'N');
    Servico({Uma("GET", "/v2/links/lnk-1/payments", 200,
                 R"({"orders":[{"orderNumber":")" + longo + R"(","payment":{"status":"Paid","price":15000,"createdDate":"2026-12-18T09:00:00Z"}}]})")});
    QString reply;
    EXPECT_NE(Cliente().ConsultarPagamentoIDLink(QStringLiteral("7001"), reply), u"OK");
    EXPECT_EQ(Chamadas("TORKA.PKG_RPL.ENABLE_REPLICATION_MODE"), 1u);
    EXPECT_EQ(Chamadas("TORKA.PKG_RPL.DISABLE_REPLICATION_MODE"), 1u);
    EXPECT_EQ(Historico(), QString());
    EXPECT_EQ(Pedido(), QStringLiteral("lnk-1  ON-77 A A"));
}

} // namespace
} // namespace torka::integrations::checkout
