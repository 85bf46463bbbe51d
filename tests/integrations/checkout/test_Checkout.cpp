// The card checkout through its connection module, on the fixture's database and stand-in.
#include "integrations/checkout/CieloCheckout.h"
#include "integrations/console/ConsoleIntegracao.h"

#include "CheckoutFixture.h"
#include "platform/system/SeloSegredo.h"

#include <sys/wait.h>
#include <unistd.h>

namespace torka::integrations::checkout {
namespace {

using namespace testing;

// The capture's path carries the amount only when the invoice total is below the
// pre-authorised value; a larger total is refused before any call.
TEST_F(CheckoutTest, CaptureByTheAmountRules)
{
    struct Caso {
        const char* titulos;  // the receivable titles' value; null: none (the full amount)
        const char* query;
        const char* resultado;
        const char* historico;
    };
    const Caso casos[] = {
        {nullptr, "", "OK", "V 2 15000"},
        {"120.5", "amount=12050", "OK", "V 2 12050"},
        {"150.01", nullptr,
         "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.titulos ? caso.titulos : "none");
        SetUp();
        if (caso.titulos) {
            Dono(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR) VALUES (1, 1, %1)").arg(caso.titulos));
            Dono(QStringLiteral("INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (1, 7001)"));
        }
        Servico({Uma("PUT", "/v2/orders/ON-77/capture", 200, R"({"status":2})")});
        QString reply;
        EXPECT_EQ(Cliente().CapturarTransacao(QStringLiteral("7001"), reply), QString::fromUtf8(caso.resultado));
        EXPECT_EQ(Historico(), QString::fromUtf8(caso.historico));
        EXPECT_EQ(Reservas(), 0);
        const auto pedidos = servidor->requests();
        if (!caso.query) {
            EXPECT_TRUE(pedidos.isEmpty());
            continue;
        }
        ASSERT_EQ(pedidos.size(), 1);
        EXPECT_EQ(pedidos[0].query, QString::fromUtf8(caso.query));
        EXPECT_EQ(pedidos[0].header("Authorization"), "Bearer tk-guardado-1");
        EXPECT_EQ(CartaoSituacao(), u"A");
        EXPECT_EQ(Valor(QStringLiteral("SELECT identificador || ' | ' || situacao || ' | ' || chave FROM torka_mat.integracao_log")),
                  QStringLiteral("ALTERAÇÃO | Integração Concluida | 7001"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT ultima_mensagem FROM torka_mat.integracao_recurso WHERE id_integracao_recurso = 302")),
                  QStringLiteral("Integração OK"));
    }
}

// Refusals and failures: each returns its message, writes no history and leaves the
// order unclaimed; the service's refusal of a capture, a 500 and the user without
// the integration right among them.
TEST_F(CheckoutTest, FailuresNeverReportSuccess)
{
    struct Caso {
        const char* nome;
        int status;
        const char* corpo;
        const char* resultado;
        bool envia;
    };
    const Caso casos[] = {
        {"refused", 200, R"({"status":3})", "Erro ao capturar a transação: Transação não autorizada", true},
        {"processing", 200, R"({"status":6})", "Erro ao capturar a transação: Transação em processamento", true},
        {"server error", 500, "falhou", R"({"errorCode":"404","status":"Erro","message":"Erro ao executar falhou"})", true},
        {"empty", 200, "", "Retorno da API vazio. Por favor verifique.", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        SetUp();
        Servico({Uma("PUT", "/v2/orders/ON-77/capture", caso.status, caso.corpo)});
        QString reply;
        EXPECT_EQ(Cliente().CapturarTransacao(QStringLiteral("7001"), reply), QString::fromUtf8(caso.resultado));
        EXPECT_EQ(Envios(QStringLiteral("/v2/orders/ON-77/capture")), 1);
        EXPECT_EQ(Historico(), QString());
        EXPECT_EQ(CartaoSituacao(), u"A");
        EXPECT_EQ(Reservas(), 0);
    }
    // The 500 is logged as pending with the service's status.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM torka_mat.integracao_log")), u"1");

    SetUp();
    Servico({Uma("PUT", "*", 200, R"({"status":2})")});
    QString reply;
    Dono(QStringLiteral("UPDATE TORKA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 8 WHERE SEQUENCIAL_PEDIDO = 7001"));
    EXPECT_EQ(Cliente().CapturarTransacao(QStringLiteral("7001"), reply),
              QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique."));
    EXPECT_EQ(Cliente().CancelarTransacao(QStringLiteral("x"), reply), QStringLiteral("Pedido não foi encontrado, Verifique."));
    Dono(QStringLiteral("UPDATE TORKA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 7 WHERE SEQUENCIAL_PEDIDO = 7001"));
    Conecta(QStringLiteral("MARIA"));
    EXPECT_EQ(Cliente().CapturarTransacao(QStringLiteral("7001"), reply),
              QStringLiteral("Usuário sem permissão para capturar ou cancelar transações de cartão."));
    EXPECT_TRUE(servidor->requests().isEmpty());
    EXPECT_EQ(Historico(), QString());
}

// A void is recorded as cancelled; an order already cancelled is not sent again.
TEST_F(CheckoutTest, VoidOnceOnly)
{
    Servico({Uma("PUT", "/v2/orders/ON-77/void", 200, R"({"status":5})")});
    QString reply;
    EXPECT_EQ(Cliente().CancelarTransacao(QStringLiteral("7001"), reply), u"OK");
    EXPECT_EQ(reply, QStringLiteral(R"({"status":5})"));
    EXPECT_EQ(CartaoSituacao(), u"C");
    EXPECT_EQ(Historico(), QStringLiteral("C 5 15000"));
    EXPECT_EQ(Cliente().CancelarTransacao(QStringLiteral("7001"), reply),
              QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique."));
    EXPECT_EQ(Envios(QStringLiteral("/v2/orders/ON-77/void")), 1);
}

// A token whose validity has passed (also one that ends right now) is renewed with
// basic authentication before the call; the log keeps no token, the API row the new
// one and its validity. A renewal that fails ends the capture before it is sent.
TEST_F(CheckoutTest, ExpiredTokenIsRenewedFirst)
{
    Dono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = TO_DATE('2026-12-18 10:30:00', 'YYYY-MM-DD HH24:MI:SS')"));
    Servico({Uma("POST", "/v2/token", 201, R"({"access_token":"tk-novo-5521","token_type":"bearer","expires_in":1200})"),
             Uma("PUT", "/v2/orders/ON-77/capture", 200, R"({"status":2})")});
    QString reply;
    EXPECT_EQ(Cliente().CapturarTransacao(QStringLiteral("7001"), reply), u"OK");
    const auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0].header("Authorization"), "Basic " + QByteArray("cliente-cielo:Segredo-Cielo-42").toBase64());
    EXPECT_EQ(pedidos[1].header("Authorization"), "Bearer tk-novo-5521");
    EXPECT_EQ(Valor(QStringLiteral("SELECT TO_CHAR(validade_token, 'HH24:MI:SS') FROM torka_mat.integracao_api WHERE id_integracao_api = 30")),
              QStringLiteral("10:50:00"));
    // The token is kept sealed.
    EXPECT_EQ(system::AbreSegredo(Valor(QStringLiteral("SELECT token FROM torka_mat.integracao_api WHERE id_integracao_api = 30")),
                                  QStringLiteral("INTEGRACAO_API_TOKEN")),
              QStringLiteral("tk-novo-5521"));
    const QString logs = Linhas(QStringLiteral("SELECT json_envio, json_retorno, mensagem_retorno FROM torka_mat.integracao_log"));
    EXPECT_FALSE(logs.contains(u"tk-novo-5521")) << logs.toStdString();
    EXPECT_TRUE(logs.contains(u"\"access_token\":\"\"")) << logs.toStdString();

    SetUp();
    Dono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = NULL"));
    Servico({Uma("POST", "/v2/token", 401, R"({"error":"invalid_client"})")});
    EXPECT_EQ(Cliente().CapturarTransacao(QStringLiteral("7001"), reply), QStringLiteral("Falha ao gerar novo token."));
    EXPECT_EQ(Envios(QStringLiteral("/v2/orders/ON-77/capture")), 0);
    EXPECT_EQ(Reservas(), 0);
}

// The payment by order number: status words to codes and history rows; a word the
// table does not know writes nothing.
TEST_F(CheckoutTest, PaymentByOrderNumber)
{
    struct Caso {
        const char* status;
        const char* cartao;
        const char* historico;
    };
    const Caso casos[] = {
        {"paid", "A", "F 2 9990"},
        {"Chargeback", "C", "C 8 9990"},
        {"Denied", "R", "C 3 9990"},
        {"Unknown", "A", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.status);
        SetUp();
        const QByteArray corpo = QStringLiteral(R"({"cart":{"items":[{"unitPrice":9990}]},"payment":{"status":"%1",)"
                                                R"("createdDate":"2026-12-17T08:00:00.000Z","finishedDate":"2026-12-17T09:15:00Z",)"
                                                R"("brand":"Visa","authorizationCode":"A77"}})")
                                     .arg(QString::fromUtf8(caso.status))
                                     .toUtf8();
        Servico({Uma("GET", "/v2/orders/status/ON-77", 200, corpo)});
        QString reply;
        EXPECT_EQ(Cliente().ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("7001"), reply), u"OK");
        EXPECT_EQ(CartaoSituacao(), QString::fromUtf8(caso.cartao));
        EXPECT_EQ(Historico(), QString::fromUtf8(caso.historico));
    }
    EXPECT_EQ(RetornaStatusTransacao(QStringLiteral("não finalizado")), 0);
    EXPECT_EQ(RetornaStatusTransacao(QStringLiteral("NÃO FINALIZADO")), 6);
    SetUp();
    Servico({Uma("GET", "/v2/orders/status/ON-77", 200,
                 R"({"payment":{"status":"PAID","createdDate":"2026-12-17T08:00:00Z","finishedDate":"2026-12-17T09:15:00Z","brand":"Visa","authorizationCode":"A77"}})")});
    QString reply;
    EXPECT_EQ(Cliente().ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("7001"), reply), u"OK");
    EXPECT_EQ(Valor(QStringLiteral("SELECT TO_CHAR(vigencia_autorizacao, 'YYYY-MM-DD HH24:MI'), TO_CHAR(data_evento, 'HH24:MI'),\n"
                                   "       bandeira, codigo_autorizacao, valor FROM torka_ven.historico_transacao_cartao\n"
                                   " WHERE id_historico_transacao_cartao <> 0")),
              QStringLiteral("2027-01-01 09:15 08:00 Visa A77 0"));
}

// Two workstations capturing one order at once: the second, started while the
// first's request is on its way, sends nothing and does not report success.
TEST_F(CheckoutTest, TwoCapturesAtOnceSendOnce)
{
    Servico({test::Resposta("PUT", "/v2/orders/ON-77/capture", 200, R"({"status":2})")});
    QString segundo = QStringLiteral("not run"), reply2;
    TCieloCheckout primeiro = Cliente();
    primeiro.PreparaConexao = [&](TValderonCheckoutConn& conexao) {
        conexao.Agora = [] { return kAgora; };
        conexao.Transporte = [&](const net::HttpRequest& pedido) {
            segundo = Cliente().CapturarTransacao(QStringLiteral("7001"), reply2);
            return net::Send(pedido);
        };
    };
    QString reply;
    EXPECT_EQ(primeiro.CapturarTransacao(QStringLiteral("7001"), reply), u"OK");
    EXPECT_EQ(segundo, QStringLiteral("Já existe uma captura ou cancelamento da transação do pedido em andamento; "
                                      "consulte o pagamento antes de repetir."));
    EXPECT_EQ(Envios(QStringLiteral("/v2/orders/ON-77/capture")), 1);
    EXPECT_EQ(Historico(), QStringLiteral("V 2 15000"));
    // Once recorded, the order is captured: a later capture is not sent.
    EXPECT_EQ(Cliente().CapturarTransacao(QStringLiteral("7001"), reply),
              QStringLiteral("A Transação já foi capturada no sistema Cielo, Verifique."));
    EXPECT_EQ(Envios(QStringLiteral("/v2/orders/ON-77/capture")), 1);
}

// A capture killed after its request reached the service, or whose answer never came,
// keeps the order claimed: no later capture or void is sent until a payment query has
// read the transaction's state back.
TEST_F(CheckoutTest, CaptureKilledHalfWayIsNotSentAgain)
{
    Servico({test::Resposta("PUT", "/v2/orders/ON-77/capture", 200, R"({"status":2})"),
             Uma("GET", "/v2/orders/status/ON-77", 200,
                 R"({"cart":{"items":[{"unitPrice":15000}]},"payment":{"status":"Paid","createdDate":"2026-12-17T08:00:00Z","finishedDate":"2026-12-17T09:15:00Z"}})")});
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        TCieloCheckout c;
        c.PreparaConexao = [](TValderonCheckoutConn& conexao) {
            // The fixture's clock, as every client here: on the real one the stored token has
            // lapsed and the token's renewal would be the request killed.
            conexao.Agora = [] { return kAgora; };
            conexao.Transporte = [](const net::HttpRequest& pedido) {
                net::Send(pedido);
                _exit(0);  // killed with the service's answer on its way
                return net::HttpResponse();
            };
        };
        QString reply;
        c.CapturarTransacao(QStringLiteral("7001"), reply);
        _exit(1);
    }
    int estado = 0;
    waitpid(filho, &estado, 0);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    EXPECT_EQ(Reservas(), 1);
    QString reply;
    const QString emAndamento = QStringLiteral("Já existe uma captura ou cancelamento da transação do pedido em "
                                               "andamento; consulte o pagamento antes de repetir.");
    EXPECT_EQ(Cliente().CapturarTransacao(QStringLiteral("7001"), reply), emAndamento);
    EXPECT_EQ(Cliente().CancelarTransacao(QStringLiteral("7001"), reply), emAndamento);
    EXPECT_EQ(Envios(QStringLiteral("/v2/orders/ON-77/capture")), 1);
    EXPECT_EQ(Envios(QStringLiteral("/v2/orders/ON-77/void")), 0);
    EXPECT_EQ(Cliente().ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("7001"), reply), u"OK");
    EXPECT_EQ(Reservas(), 0);

    // A dropped answer: failure, and the claim stays.
    SetUp();
    Servico({QJsonObject{{"method", "PUT"}, {"path", "/v2/orders/ON-77/capture"}, {"drop", true}}});
    EXPECT_NE(Cliente().CapturarTransacao(QStringLiteral("7001"), reply), u"OK");
    EXPECT_EQ(Reservas(), 1);
    EXPECT_EQ(Historico(), QString());
}

// The connection module's not-found rule and path: a 404 without a body under the rule
// is the expired reply while the pre-authorisation has lapsed, an error otherwise; an
// API without an address fails with status 500.
TEST_F(CheckoutTest, RequestJsonNotFoundRule)
{
    Servico({test::Resposta("GET", "/v2/orders/lnk-1/payments", 404, "")});
    TValderonCheckoutConn conexao;
    conexao.Agora = [] { return kAgora; };
    int status = 0;
    QString reply;
    EXPECT_EQ(conexao.RequestJson("30", "G", "/v2/orders", "CapturarTransacao", "7001", {}, "lnk-1/payments", status,
                                  reply, "G", TAutenticacao::OAUTH2, true, false),
              u"OK");
    EXPECT_EQ(status, 404);
    EXPECT_TRUE(reply.contains(QStringLiteral(R"("status":"EXPIRED")"))) << reply.toStdString();
    EXPECT_TRUE(reply.contains(QStringLiteral(R"("createdDate":"2026-12-18T10:30:00.000Z")")));
    EXPECT_EQ(conexao.RequestJson("30", "G", "/v2/orders", "CapturarTransacao", "7001", {}, "lnk-1/payments", status,
                                  reply, "G", TAutenticacao::OAUTH2, true, true),
              QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"Erro ao executar "})"));
    EXPECT_EQ(TValderonCheckoutConn::RetornaOperacao("G"), u"update");
    EXPECT_EQ(TValderonCheckoutConn::RetornaOperacao("D"), u"delete");
    EXPECT_EQ(TValderonCheckoutConn::RetornaOperacao("I"), u"insert");
    Dono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET URL = NULL"));
    EXPECT_EQ(conexao.RequestJson("30", "I", "/v2/orders", "CapturarTransacao", "7001", {}, "", status, reply, "I",
                                  TAutenticacao::OAUTH2, false, true),
              QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})"));
    EXPECT_EQ(status, 500);
}

// A long reply is logged whole in the large column; the message column takes what fits and
// says it was cut, and the row is written.
TEST_F(CheckoutTest, ALongReplyIsLoggedWholeAndItsMessageCutWithAMark)
{
    const QByteArray longo = R"({"payments":[],"detail":")" + QByteArray(6000, 'd') + R"("})";
    Servico({test::Resposta("GET", "/v2/orders/lnk-2/payments", 200, longo)});
    TValderonCheckoutConn conexao;
    conexao.Agora = [] { return kAgora; };
    int status = 0;
    QString reply;
    EXPECT_EQ(conexao.RequestJson("30", "G", "/v2/orders", "CapturarTransacao", "7001", {}, "lnk-2/payments", status,
                                  reply, "G", TAutenticacao::OAUTH2, false, false),
              u"OK");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM torka_mat.integracao_log WHERE json_retorno = '") +
                    QString::fromUtf8(longo) + QStringLiteral("'")),
              QStringLiteral("1"));
    const QString marca = QLatin1String(kMarcaCorte);
    EXPECT_EQ(Valor(QStringLiteral("SELECT mensagem_retorno FROM torka_mat.integracao_log WHERE LENGTH(json_retorno) > 6000")),
              QString::fromUtf8(longo.left(4000 - marca.size())) + marca);
}

} // namespace
} // namespace torka::integrations::checkout
