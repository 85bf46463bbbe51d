// The webhook connection module on the fixture's database and stand-in: the reply's
// "status" deciding the result, the log rows and the earlier pending rows a later
// call resolves.
#include "integrations/checkout/WebhooksConexao.h"

#include "CheckoutFixture.h"

#include "../RespostasHostis.h"

namespace torka::integrations::checkout {
namespace {

using namespace testing;

const QString kServico = QStringLiteral("api/reclassificacao");

class WebhooksTest : public CheckoutTest {
public:
    // The flag "N" call of the reclassification: the result, or "raised: " and the message.
    QString Envia(TConexao& conexao, int& status)
    {
        try {
            return conexao.RequestJson(QStringLiteral("ValderonWebhooks"), QStringLiteral("I"), kServico,
                                       QStringLiteral("500"), QJsonObject{{"documento", "Reclassificacao"}}, status,
                                       QStringLiteral("D"), QStringLiteral("N"));
        } catch (const Exception& e) {
            return QStringLiteral("raised: ") + e.Message();
        }
    }
    QString Log()
    {
        return Linhas(QStringLiteral("SELECT identificador, chave, situacao, resolve_integracao, id_resolve_integracao,\n"
                                     "       json_retorno, mensagem_retorno\n"
                                     "  FROM torka_mat.integracao_log ORDER BY id_integracao_log"));
    }
};

TEST_F(WebhooksTest, StatusOfTheReplyDecides)
{
    Servico({Uma("POST", "/api/reclassificacao", 200, R"({"status":"ERRO","mensagem":"produto sem estoque"})"),
             Uma("POST", "/api/reclassificacao", 200, R"({"status":"OK","message":"recebido"})")});
    TConexao conexao;
    int status = 0;
    EXPECT_TRUE(conexao.RecursoHabilitado(QStringLiteral("valderon"), QStringLiteral("RECLASSIFICACAO")));
    EXPECT_EQ(conexao.RetornaNomeServico(QStringLiteral("Webhooks"), QStringLiteral("Reclassificacao")), kServico);
    // A refusal is logged twice (the reply with its status, then 404 with the error
    // object, pending) and raised; the next call's success resolves the pending row.
    EXPECT_EQ(Envia(conexao, status), QStringLiteral("raised: produto sem estoque"));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(Envia(conexao, status), u"OK");
    const auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0].method, "POST");
    EXPECT_EQ(pedidos[0].header("Authorization"), "Basic " + QByteArray("erp:Segredo-Hook-77").toBase64());
    EXPECT_EQ(pedidos[0].header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    const QString ok = QStringLiteral(R"({"status":"OK","message":"recebido"})");
    const QString recusa = QStringLiteral(R"({"status":"ERRO","message":"produto sem estoque"})");
    const QString objeto = QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"produto sem estoque"})");
    EXPECT_EQ(Log(), QStringLiteral("EXCLUSÃO 500 Integração Concluida 0  %1 %1;"
                                    "EXCLUSÃO 500 Integração Pendente (Cliente) 0 3 %2 %2;"
                                    "EXCLUSÃO 500 Integração Concluida 0  %3 %3")
                         .arg(recusa, objeto, ok));
    // The call that resolved a row leaves the resource's summary as the refusal left it.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ultima_mensagem FROM torka_mat.integracao_recurso WHERE id_integracao_recurso = 401")),
              QStringLiteral("Integração com pendências"));
}

// A 403 without a body is the error object, logged with an empty reply, not raised;
// a reply without "status" and "message" is raised and logged with its message; an
// API without an address is neither sent nor logged.
TEST_F(WebhooksTest, RefusalsAndNonStandardReplies)
{
    Servico({Uma("POST", "/api/reclassificacao", 403, ""), Uma("POST", "/api/reclassificacao", 200, R"({"ok":true})")});
    TConexao conexao;
    int status = 0;
    EXPECT_EQ(Envia(conexao, status), QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})"));
    EXPECT_EQ(status, 403);
    EXPECT_EQ(Envia(conexao, status),
              QStringLiteral("raised: Atenção Json fora do padrão esperado pelo Valderon ERP! Campos esperados: status e "
                             "message, por favor verifique!"));
    EXPECT_EQ(Log(), QStringLiteral("EXCLUSÃO 500 Integração Pendente (Cliente) 0 2  ;"
                                    "EXCLUSÃO 500 Integração Pendente (Cliente) 1  {\"ok\":true} Atenção Json fora do "
                                    "padrão esperado pelo Valderon ERP! Campos esperados: status e message, por favor verifique!"));
    Dono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET URL = NULL WHERE ID_INTEGRACAO_API = 40"));
    EXPECT_EQ(Envia(conexao, status), QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})"));
    EXPECT_EQ(servidor->requests().size(), 2);
}

// An address ending with "/" and the resource's path meet with one "/"; an address over plain
// HTTP to another machine is refused before the basic credentials leave, and the refusal raised.
TEST_F(WebhooksTest, TheAddressIsJoinedByOneSlashAndCredentialsGoOnlyOverHttps)
{
    Servico({Uma("POST", "/api/reclassificacao", 200, R"({"status":"OK","message":"recebido"})")});
    Dono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET URL = '%1/' WHERE ID_INTEGRACAO_API = 40").arg(servidor->base()));
    TConexao conexao;
    int status = 0;
    EXPECT_EQ(Envia(conexao, status), u"OK");
    ASSERT_EQ(servidor->requests().size(), 1);
    EXPECT_EQ(servidor->requests()[0].path, QStringLiteral("/api/reclassificacao"));

    Dono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET URL = 'http://webhooks.exemplo.com.br:%1' WHERE ID_INTEGRACAO_API = 40")
             .arg(servidor->port()));
    const QString recusa = Envia(conexao, status);
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("raised: ")) && recusa.contains(QStringLiteral("sem criptografia"))) << recusa.toStdString();
    EXPECT_EQ(servidor->requests().size(), 1);
}

// Every hostile or wrong reply of the webhook is raised, never "OK"; the same process's next
// call is answered.
TEST_F(WebhooksTest, AHostileReplyIsRaisedAndTheNextCallIsAnswered)
{
    for (const auto& c : integrations::testing::RespostasHostis(QStringLiteral("POST"), QStringLiteral("/api/reclassificacao"),
                                                                R"({"id":"lnk-9","shortUrl":"https://c.io/x9"})", 3)) {
        SCOPED_TRACE(c.nome);
        SetUp();
        Servico({c.resposta, Uma("POST", "/api/reclassificacao", 200, R"({"status":"OK","message":"recebido"})")});
        TConexao conexao;
        conexao.TempoLimiteMs = 2000;
        int status = 0;
        const QString resultado = Envia(conexao, status);
        EXPECT_TRUE(resultado.startsWith(QStringLiteral("raised: "))) << resultado.toStdString();
        EXPECT_EQ(Envia(conexao, status), u"OK");
        EXPECT_EQ(servidor->requests().size(), 2);
    }
}

} // namespace
} // namespace torka::integrations::checkout
