// An order's payment link created and updated: the link object sent (the order's
// pre-authorised amount, weight and item lines), the order and history after the
// answer, and a link never sent twice for one order.
#include "CheckoutFixture.h"

namespace torka::integrations::checkout {
namespace {

using namespace testing;

// Order 7003 (number 57) of the Cielo species with two items: a loose item shipped and
// weighed (10.25 of 10.5 kg at 60.00) and an unshipped unit item of 4.5 kg on average
// (3 boxes at 20.00 the kilo); the company pre-authorises 10 % above the order's value.
const char* const kPedidoComItens[] = {
    "INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, PERC_PRE_AUTORIZACAO) VALUES (1, 10)",
    "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA, SITUACAO)"
    " VALUES (7003, 57, 1, 7, 'A')",
    "INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, PESO_LIQUIDO)"
    " VALUES (91, 'PICANHA BOVINA RESFRIADA PECA', 'KG', 1)",
    "INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, UNIDADE_PESO, PESO_LIQUIDO)"
    " VALUES (92, 'LINGUICA TOSCANA', 'CX', 'KG', 5)",
    "INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
    " VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, EMBALAGEM, QUANTIDADE_PESO) VALUES (1, 7003, 91, 10.5, 60, 'P', 1, 'L', 10.25)",
    "INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
    " VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, PESO_MEDIO_ESTOQUE) VALUES (2, 7003, 92, 3, 20, 'U', 0, 4.5)",
    "INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE)"
    " VALUES (308, 30, 'CriarLinkPagamento', '/v2/links')",
    "INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE)"
    " VALUES (309, 30, 'AtualizarLinkPagamento', '/v2/links')",
};

const char* const kCorpoCriacao =
    R"J({"Type":"Asset","name":"Pedido (57)","description":"PICANHA BOVINA RESFR -     10,250(KG) -     R$615,00|LINGUICA TOSCANA     -     13,500(KG) -     R$270,00|","showDescription":"true","price":"75900","weight":"23750","shipping":{"type":"Free"},"SoftDescriptor":"Pedido57"})J";

const QByteArray kLinkCriado = R"({"id":"lnk-57","shortUrl":"https://c.io/57","price":75900})";

class CriacaoLinkTest : public CheckoutTest {
public:
    void SetUp() override
    {
        CheckoutTest::SetUp();
        for (const char* sql : kPedidoComItens)
            Dono(QString::fromUtf8(sql));
    }
    QString Pedido()
    {
        return Linhas(QStringLiteral("SELECT id_link, url_link, situacao, cartao_situacao, perc_pre_autorizacao\n"
                                     "  FROM torka_ven.pedido WHERE sequencial_pedido = 7003"));
    }
    QString HistoricoLink()
    {
        return Linhas(QStringLiteral("SELECT operacao, status, ROUND(valor * 100), link_preautorizacao\n"
                                     "  FROM torka_ven.historico_transacao_cartao WHERE sequencial_pedido = 7003\n"
                                     " ORDER BY id_historico_transacao_cartao"));
    }
    static size_t Notificacoes()
    {
        return db::oracle::PackageRegistry::instance().calls("TORKA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO").size();
    }
};

// The creation sends the link object with its pairs in order (amount with the company's
// margin, weight in grams, one line per item) and records the link waiting for payment;
// the update sends it without "showDescription" to the link's own path.
TEST_F(CriacaoLinkTest, CreateAndUpdateTheLink)
{
    Servico({Uma("POST", "/v2/links", 201, kLinkCriado),
             Uma("PUT", "/v2/links/lnk-57", 200, R"({"id":"lnk-57","shortUrl":"https://c.io/57b","price":75900})")});
    QString reply;
    ASSERT_EQ(Cliente().CriarLinkPagamento(QStringLiteral("7003"), reply), u"OK");
    EXPECT_EQ(reply, QString::fromUtf8(kLinkCriado));
    auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(QString::fromUtf8(pedidos[0].body), QString::fromUtf8(kCorpoCriacao));
    EXPECT_EQ(pedidos[0].header("Authorization"), "Bearer tk-guardado-1");
    EXPECT_EQ(Pedido(), QStringLiteral("lnk-57 https://c.io/57 E P 10"));
    EXPECT_EQ(HistoricoLink(), QStringLiteral("A 1 75900 https://c.io/57"));
    EXPECT_EQ(Notificacoes(), 1u);
    EXPECT_EQ(Reservas(), 0);

    ASSERT_EQ(Cliente().AtualizarLinkPagamento(QStringLiteral("7003"), reply), u"OK");
    pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 2);
    QString semDescricao = QString::fromUtf8(kCorpoCriacao);
    semDescricao.remove(QStringLiteral(",\"showDescription\":\"true\""));
    EXPECT_EQ(QString::fromUtf8(pedidos[1].body), semDescricao);
    EXPECT_EQ(Pedido(), QStringLiteral("lnk-57 https://c.io/57b E P 10"));
    EXPECT_EQ(HistoricoLink(), QStringLiteral("A 1 75900 https://c.io/57;A 1 75900 https://c.io/57b"));
    EXPECT_EQ(Notificacoes(), 2u);
}

// A link never goes to the client twice: a second creation while the first's request is
// on its way sends nothing, and once recorded the live link refuses another until it is
// cancelled. Without the integration right nothing is sent; an update needs a link.
TEST_F(CriacaoLinkTest, NeverTwoLinksForOneOrder)
{
    Servico({test::Resposta("POST", "/v2/links", 201, kLinkCriado)});
    QString segundo = QStringLiteral("not run"), reply2;
    TCieloCheckout primeiro = Cliente();
    primeiro.PreparaConexao = [&](TValderonCheckoutConn& conexao) {
        conexao.Agora = [] { return kAgora; };
        conexao.Transporte = [&](const net::HttpRequest& pedido) {
            segundo = Cliente().CriarLinkPagamento(QStringLiteral("7003"), reply2);
            return net::Send(pedido);
        };
    };
    QString reply;
    EXPECT_EQ(Cliente().AtualizarLinkPagamento(QStringLiteral("7003"), reply),
              QStringLiteral("ID Link Checkout Cielo não localizado, Verifique."));
    EXPECT_EQ(primeiro.CriarLinkPagamento(QStringLiteral("7003"), reply), u"OK");
    EXPECT_EQ(segundo, QStringLiteral("Já existe um envio ao Checkout Cielo do pedido em andamento, Verifique."));
    const QString vivo = QStringLiteral("O pedido já possui Link de Pagamento Checkout Cielo, Verifique.");
    EXPECT_EQ(Cliente().CriarLinkPagamento(QStringLiteral("7003"), reply), vivo);
    EXPECT_EQ(servidor->requests().size(), 1);
    EXPECT_EQ(Notificacoes(), 1u);
    EXPECT_EQ(Reservas(), 0);

    // A cancelled link gives way to a new one.
    Dono(QStringLiteral("UPDATE TORKA_VEN.PEDIDO SET CARTAO_SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 7003"));
    EXPECT_EQ(Cliente().CriarLinkPagamento(QStringLiteral("7003"), reply), u"OK");
    EXPECT_EQ(servidor->requests().size(), 2);

    SetUp();
    Servico({test::Resposta("POST", "/v2/links", 201, kLinkCriado)});
    Conecta(QStringLiteral("MARIA"));
    EXPECT_EQ(Cliente().CriarLinkPagamento(QStringLiteral("7003"), reply),
              QStringLiteral("Usuário sem permissão para enviar links de pagamento do Checkout Cielo."));
    EXPECT_TRUE(servidor->requests().isEmpty());
    EXPECT_EQ(HistoricoLink(), QString());
}

// A creation whose answer never came, or was refused, records no link and holds no
// claim (the service's link, if any, is known to nobody): the order can be sent again.
TEST_F(CriacaoLinkTest, AFailedCreationRecordsNothing)
{
    Servico({QJsonObject{{"method", "POST"}, {"path", "/v2/links"}, {"drop", true}, {"times", 1}},
             Uma("POST", "/v2/links", 500, R"({"message":"erro interno"})"),
             Uma("POST", "/v2/links", 201, kLinkCriado)});
    QString reply;
    EXPECT_NE(Cliente().CriarLinkPagamento(QStringLiteral("7003"), reply), u"OK");
    EXPECT_EQ(Cliente().CriarLinkPagamento(QStringLiteral("7003"), reply),
              QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"Erro ao executar {\"message\":\"erro interno\"}"})"));
    EXPECT_EQ(Pedido(), QStringLiteral("  A  10"));
    EXPECT_EQ(HistoricoLink(), QString());
    EXPECT_EQ(Notificacoes(), 0u);
    EXPECT_EQ(Reservas(), 0);
    EXPECT_EQ(Cliente().CriarLinkPagamento(QStringLiteral("7003"), reply), u"OK");
    EXPECT_EQ(Pedido(), QStringLiteral("lnk-57 https://c.io/57 E P 10"));
}

} // namespace
} // namespace torka::integrations::checkout
