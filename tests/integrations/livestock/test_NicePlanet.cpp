// The NicePlanet monitoring against a loopback stand-in of the service: a new request and
// a consultation with their requests and log rows (no password or token in any), and the
// failures the result and the log report.
#include "NicePlanetFixture.h"

#include "../RespostasHostis.h"

#include "platform/values/Format.h"

namespace torka::integrations::testing {
namespace {

TEST(NicePlanetTextos, CodigosDatasEChaves)
{
    const struct {
        const char* codigo;
        const char* solicitacao;
        const char* monitoramento;
    } codigos[] = {{"0", "Em Aberto", "Em Aberto"}, {"1", "Em Análise", "Liberado"}, {"2", "Respondida", "Alerta"},
                   {"3", "Dados Insuficientes", "Bloqueado"}, {"4", "", ""}, {"-1", "", ""}, {"", "", ""}};
    for (const auto& c : codigos) {
        EXPECT_EQ(DescricaoSolicitacao(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.solicitacao)) << c.codigo;
        EXPECT_EQ(DescricaoMonitoramento(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.monitoramento)) << c.codigo;
    }
    EXPECT_EQ(FormataDataServico(QStringLiteral("2024-03-05 14:30:00")), QStringLiteral("05/03/2024 14:30:00"));
    EXPECT_EQ(FormataDataServico(QStringLiteral("  ")), QString());
    EXPECT_EQ(AteUltimaChave(QStringLiteral(R"({"a":{"b":1}} lixo)")), QStringLiteral(R"({"a":{"b":1}})"));
    EXPECT_EQ(AteUltimaChave(QStringLiteral("sem chave")), QString());
    // The failure text is escaped by the JSON writer.
    EXPECT_EQ(JsonErro(QStringLiteral(R"(falhou "x" \ y)")), QStringLiteral(R"({"Erro":"falhou \"x\" \\ y"})"));
}

TEST_F(NicePlanetTest, UmaNovaSolicitacaoAutenticaEnviaOsIdsDoServicoEGravaDoisRegistrosDeLog)
{
    Servico({Autenticado(),
             test::Resposta(QStringLiteral("POST"), QStringLiteral("/solicitacao"), 200,
                            R"({"error":false,"insert_id":345,"status_solicitacao":"0",)"
                            R"("data_solicitacao":"2024-03-05 14:30:00","status":"Solicitação registrada"})")});
    tNicePlanetAPI api(*database);
    dialogs.ExpectMessage(QStringLiteral("Operação realizada com sucesso!"));
    const TMonitoramento m = api.obterMonitoramento(QStringLiteral("MT-5102504-ABC"), QStringLiteral("UN-7"), QStringLiteral("0"),
                                                   QString(), true, QStringLiteral("1"), QStringLiteral("urgente \"hoje\""),
                                                   QStringLiteral("70"));
    EXPECT_EQ(m.idSolicitacao, QStringLiteral("345"));
    EXPECT_EQ(m.status_solicitacao, QStringLiteral("0"));
    EXPECT_EQ(m.status_solicitacao_descricao, QStringLiteral("Em Aberto"));
    EXPECT_EQ(m.status_servico, QStringLiteral("Solicitação registrada"));
    ASSERT_TRUE(m.data_solicitacao);
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), *m.data_solicitacao), QStringLiteral("05/03/2024 14:30"));
    EXPECT_FALSE(m.data_conclusao);

    const auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0].body, R"({"email":"compras@frigorifico.com.br","senha":"Senha-Smgeo-9","dominio":"valderon"})");
    EXPECT_FALSE(pedidos[0].hasHeader("X-Token"));
    EXPECT_EQ(pedidos[1].header("X-Token"), "tk-vivo-123");
    EXPECT_EQ(pedidos[1].header("Content-Type"), "application/json");
    EXPECT_EQ(pedidos[1].body, R"({"pecuarista":"8801","propriedade":"9901","unidade_origem":"UN-7","prioridade":"1",)"
                               R"("observacoes":"urgente \"hoje\""})");
    EXPECT_EQ(Log(), QStringLiteral("601|OC 0|OC - 0|Executada|;"
                                    "602|idSolicitacao: 345|Ordem Compra Gado - 0|Executada|Operação realizada com sucesso!"));
    EXPECT_FALSE(TextosDoLog().contains(QStringLiteral("Senha-Smgeo-9")));
    EXPECT_FALSE(TextosDoLog().contains(QStringLiteral("tk-vivo-123")));
}

TEST_F(NicePlanetTest, UmaConsultaLeOPedidoEOMonitoramentoEmTresRegistros)
{
    Servico({Autenticado(),
             test::Resposta(QStringLiteral("GET"), QStringLiteral("/solicitacao/345"), 200,
                            R"([{"status":"ok","status_solicitacao":"2","parecer":"Sem restrições",)"
                            R"("data_conclusao":"2024-03-06 09:00:00"}])"),
             test::Resposta(QStringLiteral("GET"), QStringLiteral("/monitoramento/345"), 200,
                            R"([{"id":"m-1","situacao":"1","biomas":"Cerrado","latitude":"-15.6","status":"Concluído",)"
                            R"("PDF":"https:\\/\\/r.niceplanet.com\\/x.pdf","parecer":"Liberado sem ressalvas",)"
                            R"("data_monitoramento":"2024-03-06 08:00:00","latitudeDecimal":-15.61}])")});
    tNicePlanetAPI api(*database);
    const TMonitoramento m = api.obterMonitoramento(QStringLiteral("MT-5102504-ABC"), QStringLiteral("UN-7"), QStringLiteral("0"),
                                                   QStringLiteral("345"), false, QStringLiteral("0"), QStringLiteral(" "),
                                                   QStringLiteral("70"));
    EXPECT_EQ(m.idSolicitacao, QStringLiteral("345"));
    EXPECT_EQ(m.status_solicitacao_descricao, QStringLiteral("Respondida"));
    EXPECT_EQ(m.monitoramento, QStringLiteral("m-1"));
    EXPECT_EQ(m.status_monitoramento_descricao, QStringLiteral("Liberado"));
    EXPECT_EQ(m.bioma, QStringLiteral("Cerrado"));
    EXPECT_EQ(m.parecer, QStringLiteral("Liberado sem ressalvas"));
    EXPECT_EQ(m.pdf, QStringLiteral("https://r.niceplanet.com/x.pdf"));
    EXPECT_EQ(m.latitudeDecimal, QStringLiteral("-15.61"));
    EXPECT_EQ(m.anotacoes, QString());  // missing member: empty, the others read
    ASSERT_TRUE(m.data_conclusao);
    ASSERT_TRUE(m.data_monitoramento);
    EXPECT_FALSE(m.data_cadastro_partida);
    EXPECT_EQ(Log(), QStringLiteral("601|OC 0|OC - 0|Executada|;"
                                    "603|idSolicitacao: 345|Ordem Compra Gado - 0|Executada|Operação realizada com sucesso!;"
                                    "604|idSolicitacao: 345|Ordem Compra Gado - 0|Executada|Operação realizada com sucesso!"));
}

TEST_F(NicePlanetTest, FalhasFicamNoResultadoENoLogSemSairDaOperacao)
{
    Servico({Autenticado(),
             test::Resposta(QStringLiteral("GET"), QStringLiteral("/solicitacao/345"), 200,
                            R"([{"status":"ok","status_solicitacao":"3","parecer":"CAR cancelado"}])"),
             test::Resposta(QStringLiteral("GET"), QStringLiteral("/monitoramento/345"), 200, "[]"),
             test::Resposta(QStringLiteral("POST"), QStringLiteral("/solicitacao"), 500, "erro interno")});
    {
        // A fresh client with no CAR asks nothing and logs nothing.
        tNicePlanetAPI api(*database);
        const TMonitoramento m = api.obterMonitoramento(QString(), QStringLiteral("UN-7"), QStringLiteral("0"), QString(),
                                                       false, QStringLiteral("0"), QString(), QStringLiteral("70"));
        EXPECT_EQ(m.status_servico, QStringLiteral("Monitoramento Propriedade Rural - CAR não Informado"));
        EXPECT_EQ(m.smessage, m.status_servico);
        EXPECT_EQ(m.status_monitoramento, QStringLiteral("0"));
        EXPECT_EQ(m.status_solicitacao, QStringLiteral("3"));
        EXPECT_EQ(servidor->requests().size(), 0);
        EXPECT_EQ(Log(), QString());
    }
    tNicePlanetAPI api(*database);
    dialogs.ExpectMessage(QStringLiteral("CAR cancelado"));
    TMonitoramento m = api.obterMonitoramento(QStringLiteral("MT-5102504-ABC"), QStringLiteral("UN-7"), QStringLiteral("0"),
                                             QStringLiteral("345"), true, QStringLiteral("0"), QStringLiteral(" "),
                                             QStringLiteral("70"));
    EXPECT_EQ(m.smessage, QStringLiteral("CAR cancelado"));
    EXPECT_EQ(m.idSolicitacao, QStringLiteral("345"));
    EXPECT_EQ(m.status_monitoramento, QStringLiteral("0"));
    EXPECT_EQ(dialogs.Calls().back().type, ui::MsgDlgType::Warning);
    EXPECT_TRUE(Log().endsWith(QStringLiteral("604|idSolicitacao: 345|Ordem Compra Gado - 0|Falha|CAR cancelado")));

    // A property the service does not know; then the service failing the request.
    m = api.obterMonitoramento(QStringLiteral("MT-1"), QStringLiteral("UN-7"), QStringLiteral("0"), QString(), false,
                               QStringLiteral("0"), QString(), QStringLiteral("71"));
    EXPECT_EQ(m.status_servico, QStringLiteral("Propriedade Rural não encontrado para este domínio!"));
    EXPECT_EQ(m.status_solicitacao, QStringLiteral("3"));
    m = api.obterMonitoramento(QStringLiteral("MT-5102504-ABC"), QStringLiteral("UN-7"), QStringLiteral("0"), QString(), false,
                               QStringLiteral("0"), QString(), QStringLiteral("70"));
    EXPECT_EQ(m.smessage, QStringLiteral("HTTP 500"));
    EXPECT_EQ(m.status_solicitacao, QStringLiteral("3"));
    EXPECT_EQ(m.idSolicitacao, QString());
    EXPECT_TRUE(Log().endsWith(QStringLiteral("602|OC 0|Ordem Compra Gado - 0|Falha|HTTP 500"))) << Log().toStdString();
}

TEST_F(NicePlanetTest, UmaAutenticacaoRecusadaChegaAoResultadoEOLogNaoGuardaASenha)
{
    Servico({test::Resposta(QStringLiteral("POST"), QStringLiteral("/auth"), 200, R"({"message":"Usuário inválido"})")});
    tNicePlanetAPI api(*database);
    const TMonitoramento m = api.obterMonitoramento(QStringLiteral("MT-5102504-ABC"), QStringLiteral("UN-7"), QStringLiteral("9"),
                                                   QString(), false, QStringLiteral("0"), QString(), QStringLiteral("70"));
    EXPECT_EQ(m.status_servico, QStringLiteral("Usuário inválido"));
    EXPECT_EQ(Log(), QStringLiteral("601|OC 9|OC - 9|Falha na Execução|Usuário inválido;"
                                    "601|OC 9|Ordem Compra Gado - 9|Falha|Usuário inválido"));
    EXPECT_FALSE(TextosDoLog().contains(QStringLiteral("Senha-Smgeo-9")));
    EXPECT_TRUE(TextosDoLog().contains(QStringLiteral("compras@frigorifico.com.br")));
}

// A hostile answer to the login: no token, nothing asked of the service with it, the failure
// in the result and the log; the same process then logs in and reads the request.
TEST_F(NicePlanetTest, UmaRespostaHostilNaAutenticacaoFalhaEAProximaChamadaSegue)
{
    const QJsonObject consulta = test::Resposta(QStringLiteral("GET"), QStringLiteral("/solicitacao/345"), 200,
                                                R"([{"status":"ok","status_solicitacao":"2","parecer":"Sem restrições"}])");
    const QJsonObject monitoramento = test::Resposta(QStringLiteral("GET"), QStringLiteral("/monitoramento/345"), 200, "[]");
    for (const RespostaHostil& c : RespostasHostis(QStringLiteral("POST"), QStringLiteral("/auth"), R"({"status":"ok"})")) {
        SCOPED_TRACE(c.nome);
        servidor.reset();
        Servico({c.resposta, Autenticado(), consulta, monitoramento});
        {
            tNicePlanetAPI api(*database);
            const TMonitoramento m = api.obterMonitoramento(QStringLiteral("MT-5102504-ABC"), QStringLiteral("UN-7"), QStringLiteral("0"),
                                                           QStringLiteral("345"), false, QStringLiteral("0"), QString(),
                                                           QStringLiteral("70"));
            EXPECT_NE(m.status_solicitacao, QStringLiteral("2"));
            EXPECT_FALSE(m.status_servico.isEmpty() && m.smessage.isEmpty());
            EXPECT_EQ(servidor->requests().size(), 1);
        }
        tNicePlanetAPI api(*database);
        const TMonitoramento m = api.obterMonitoramento(QStringLiteral("MT-5102504-ABC"), QStringLiteral("UN-7"), QStringLiteral("0"),
                                                       QStringLiteral("345"), false, QStringLiteral("0"), QString(),
                                                       QStringLiteral("70"));
        EXPECT_EQ(m.status_solicitacao, QStringLiteral("2")) << m.status_servico.toStdString();
        const auto pedidos = servidor->requests();
        ASSERT_EQ(pedidos.size(), 4);
        EXPECT_EQ(pedidos[2].path, QStringLiteral("/solicitacao/345"));
        EXPECT_EQ(pedidos[2].header("X-Token"), "tk-vivo-123");
    }
}

} // namespace
} // namespace torka::integrations::testing
