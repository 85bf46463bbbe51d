// "Envia Pedidos" and "Envia Carga" against a loopback Ravex: the master records an order
// needs are registered and their ids kept, the order and its items sent and marked "E";
// a second run finds every id and sends nothing.
#include "RavexFixture.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cstdio>

namespace torka::integrations::testing {
namespace {

class RavexPedidosTest : public RavexTest {
protected:
    QJsonArray RespostasPedidos()
    {
        return {Uma("POST", "/oauth/token", 200, kLoginRavex),
                Uma("POST", "/grupos", 200, Aceita("G-5")),
                Uma("GET", "/estados", 200, Aceita("UF-SC")),
                Uma("GET", "/estados/UF-SC/cidades/S%C3%A3o%20Jos%C3%A9%2FSC", 200, Aceita("CID-1")),
                Uma("POST", "/pontos", 200, R"({"success":true,"data":123})"),
                Uma("POST", "/produtos", 200, Aceita("PR-61")),
                Uma("POST", "/produtos", 200, Aceita("PR-62")),
                Uma("POST", "/pedidos", 200, Aceita("PD-9101")),
                Uma("POST", "/pedidos/PD-9101/itens", 200, Aceita("IT-9201")),
                Uma("POST", "/pedidos/PD-9101/itens", 200, Aceita("IT-9202")),
                Uma("GET", "/estados", 200, Aceita("UF-PR")),
                Uma("GET", "/estados/UF-PR/cidades/Curitiba", 200, Aceita("CID-2")),
                Uma("POST", "/pedidos", 200, Aceita("PD-9102")),
                Uma("POST", "/pedidos/PD-9102/itens", 200, Aceita("IT-9203"))};
    }
};

TEST_F(RavexPedidosTest, TheOrdersRegisterTheirMasterDataKeepEveryIdAndASecondRunSendsNothing)
{
    Ravex(RespostasPedidos());
    ListaPedidos({9101, 9102});
    auto* f = FormRavex();
    f->btnEnviaPedidosClick();
    EXPECT_EQ(Caminhos(), (QStringList{"POST /grupos", "GET /estados", "GET /estados/UF-SC/cidades/S%C3%A3o%20Jos%C3%A9%2FSC",
                                       "POST /pontos", "POST /produtos", "POST /produtos", "POST /pedidos",
                                       "POST /pedidos/PD-9101/itens", "POST /pedidos/PD-9101/itens", "GET /estados",
                                       "GET /estados/UF-PR/cidades/Curitiba", "POST /pedidos", "POST /pedidos/PD-9102/itens"}))
        << Pane(f).toStdString();
    const auto chamadas = Chamadas();
    ASSERT_EQ(chamadas.size(), 13);
    EXPECT_EQ(chamadas[1].query, QStringLiteral("sigla=SC&pais=Brasil"));
    EXPECT_EQ(chamadas[0].body, QByteArray(R"({"nome":"SUPERMERCADO"})"));
    EXPECT_EQ(chamadas[0].header("Authorization"), QByteArray("Bearer tk-rx-live-91"));
    // The point carries the client's address, its e-mail twice and the city just found.
    EXPECT_EQ(chamadas[3].body,
              QByteArray(R"({"codigo":"40","tipoPessoa":"F","cnPjCpf":"11222333000181","numeroIdentificacao":"254000111",)"
                         R"("nome":"MERCADO BOM PRECO LTDA","telefone":"4933221100","email":"compras@bompreco.com.br",)"
                         R"("contato":"compras@bompreco.com.br","endereco":"RUA DAS FLORES, 120","complemento":"",)"
                         R"("bairro":"CENTRO","cep":"89801000","latitude":"-27.1","longitude":"-52.6",)"
                         R"("grupoReferenciaId":"G-5","cidadeId":"CID-1"})"));
    EXPECT_EQ(chamadas[6].body,
              QByteArray(R"({"numero":"9101","estimativaEntrega":"2024-03-07T08:00:00.000Z","dataPedido":"2024-03-05T14:30:00.000Z",)"
                         R"("pesoBruto":"12.00","pesoLiquido":"12.00","valorPedido":"1500.5","observacoes":"ENTREGAR PELA MANHA",)"
                         R"("unidadeId":"7","pontoReferenciaId":"123"})"));
    EXPECT_EQ(chamadas[7].body, QByteArray(R"({"quantidade":"10","valorUnitario":"25.5","produtoId":"PR-61"})"));

    EXPECT_EQ(Valor("SELECT id_integracao_ravex FROM torka_fin.tipo_cliente WHERE sequencial_tipo_cliente = 5"), "G-5");
    EXPECT_EQ(Valor("SELECT id_integracao_ravex || '|' || id_uf_ravex || '|' || id_cidade_ravex FROM torka_fin.cliente WHERE codigo_cliente = 40"),
              "123|UF-SC|CID-1");
    // The second order's delivery place has a state: its own ids are looked up and kept there.
    EXPECT_EQ(Valor("SELECT id_uf_ravex || '|' || id_cidade_ravex FROM torka_fin.local_entrega WHERE sequencial_local_entrega = 41"),
              "UF-PR|CID-2");
    EXPECT_EQ(Valor("SELECT id_integracao_ravex FROM torka_ven.produto WHERE sequencial_produto = 62"), "PR-62");
    EXPECT_EQ(Valor("SELECT id_integracao_ravex FROM torka_ven.pedido WHERE sequencial_pedido = 9102"), "PD-9102");
    EXPECT_EQ(Valor("SELECT id_integracao_ravex FROM torka_ven.item_pedido WHERE sequencial_item_pedido = 9203"), "IT-9203");
    EXPECT_EQ(Valor("SELECT COUNT(*) || '|' || MIN(situacao_integracao) || MIN(situacao_pedido) || MIN(nome_arquivo) FROM torka_ven.pedido_integracao"),
              "2|EFAPI");
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Pedido 9102 integrado com sucesso...")));
    const int logs = Logs();
    EXPECT_EQ(logs, 14);  // the login and each accepted call
    delete f;

    // The same orders again: every record carries its id, nothing is sent.
    auto* g = FormRavex();
    g->btnEnviaPedidosClick();
    EXPECT_EQ(Chamadas().size(), 13) << Pane(g).toStdString();
    EXPECT_TRUE(Pane(g).contains(QStringLiteral("Cidade e Estado já parametrizados...")));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM torka_ven.pedido_integracao"), 2);
    EXPECT_EQ(Logs(), logs);
    delete g;
}

TEST_F(RavexPedidosTest, ARefusedSendEndsTheRunKeepingWhatWasRegisteredAndTheNextRunGoesOnFromThere)
{
    Ravex({Uma("POST", "/oauth/token", 200, kLoginRavex), Uma("POST", "/grupos", 200, Aceita("G-5")),
           Uma("GET", "/estados", 200, Aceita("UF-SC")), Uma("GET", "/estados/UF-SC/cidades/S%C3%A3o%20Jos%C3%A9%2FSC", 200, Aceita("CID-1")),
           Uma("POST", "/pontos", 200, R"({"success":"false","message":"cnpj invalido"})")});
    ListaPedidos({9101});
    auto* f = FormRavex();
    f->btnEnviaPedidosClick();
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Atenção! Falha no Envio do Ponto de Referência - ")));
    EXPECT_EQ(f->vIdentificador, QStringLiteral("Envio de Ponto de Referência Pendente"));
    EXPECT_EQ(Valor("SELECT id_integracao_ravex FROM torka_fin.tipo_cliente WHERE sequencial_tipo_cliente = 5"), "G-5");
    EXPECT_EQ(Valor("SELECT id_integracao_ravex FROM torka_fin.cliente WHERE codigo_cliente = 40"), "");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM torka_ven.pedido_integracao"), 0);
    delete f;

    servidor.reset();
    Ravex({Uma("POST", "/pontos", 200, Aceita("PT-40")), Uma("POST", "/produtos", 200, Aceita("PR-61")),
           Uma("POST", "/produtos", 200, Aceita("PR-62")), Uma("POST", "/pedidos", 200, Aceita("PD-9101")),
           Uma("POST", "/pedidos/PD-9101/itens", 200, Aceita("IT-9201")), Uma("POST", "/pedidos/PD-9101/itens", 200, Aceita("IT-9202"))});
    auto* g = FormRavex();
    g->btnEnviaPedidosClick();
    EXPECT_EQ(Caminhos(), (QStringList{"POST /pontos", "POST /produtos", "POST /produtos", "POST /pedidos",
                                       "POST /pedidos/PD-9101/itens", "POST /pedidos/PD-9101/itens"}))
        << Pane(g).toStdString();
    EXPECT_EQ(Valor("SELECT situacao_integracao FROM torka_ven.pedido_integracao WHERE sequencial_pedido = 9101"), "E");
    delete g;
}

TEST_F(RavexPedidosTest, AnOrderOfAnotherCompanyListedIsNotSent)
{
    Ravex({Uma("POST", "/oauth/token", 200, kLoginRavex)});
    ListaPedidos({9104});
    auto* f = FormRavex();
    f->btnEnviaPedidosClick();
    EXPECT_TRUE(Chamadas().isEmpty());
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Pedido não é da empresa corrente")));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM torka_ven.pedido_integracao"), 0);
    delete f;
}

TEST_F(RavexPedidosTest, AClientWithoutARavexCityIsNeverSentAsAPoint)
{
    Ravex({Uma("POST", "/oauth/token", 200, kLoginRavex), Uma("POST", "/grupos", 200, Aceita("G-5")),
           Uma("GET", "/estados", 200, kNaoEncontrado), Uma("GET", "*", 200, kNaoEncontrado)});
    ListaPedidos({9101});
    auto* f = FormRavex();
    f->btnEnviaPedidosClick();
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Estado não encontrada")));
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Cidade não encontrada")));
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("cidadeId não encontrada, verifique se a cidade informada do cliente possui "
                                                "cadastro na plataforma Ravex e envie novamente.")));
    for (const auto& c : Chamadas())
        EXPECT_NE(c.path, QStringLiteral("/pontos"));
    delete f;
}

TEST_F(RavexPedidosTest, TheLoadsVehicleIsSentWithItsTypeUnderItsCarrierOnce)
{
    Ravex({Uma("POST", "/oauth/token", 200, kLoginRavex), Uma("POST", "/tipos-veiculo", 200, Aceita("TV-2")),
           Uma("GET", "/transportadoras/11%2E222%2E333%2F0001-81", 200, Aceita("TR-9"), 0),
           Uma("POST", "/veiculos", 200, Aceita("VE-3"))});
    auto* f = FormRavex();
    f->btnEnviaCargaClick();
    EXPECT_EQ(Caminhos(), (QStringList{"POST /tipos-veiculo", "GET /transportadoras/11%2E222%2E333%2F0001-81", "POST /veiculos"}))
        << Pane(f).toStdString();
    const auto chamadas = Chamadas();
    ASSERT_EQ(chamadas.size(), 3);
    // The type's capacity in the workstation's format; the vehicle's weights with full stops.
    EXPECT_EQ(chamadas[0].body, QByteArray(R"({"nome":"TRUCK","peso":"12,5","cubagem":"14000","tara":"1500,5","descricao":"","ehCavalo":false})"));
    EXPECT_EQ(chamadas[2].body,
              QByteArray(R"({"transportadoraId":"TR-9","tipoVeiculoId":"TV-2","frota":"F-12","placa":"ABC 1D23","peso":"12.5",)"
                         R"("cubagem":"14000","tara":"1500.5","eixos":"2","spot":false,"estrangeiro":false})"));
    EXPECT_EQ(Valor("SELECT id_integracao_ravex FROM torka_fro.tipo_frota WHERE id_tipo_frota = 2"), "TV-2");
    EXPECT_EQ(Valor("SELECT id_integracao_ravex FROM torka_fro.proprietario WHERE id_proprietario = 9"), "TR-9");
    EXPECT_EQ(Valor("SELECT id_integracao_ravex FROM torka_fro.equipamento WHERE codigo_equipamento = 3"), "VE-3");
    delete f;

    // Again: only the carrier is looked up.
    auto* g = FormRavex();
    g->btnEnviaCargaClick();
    EXPECT_EQ(Chamadas().size(), 4);
    EXPECT_TRUE(Pane(g).contains(QStringLiteral("Veículo já está integrado com Ravex")));
    delete g;
}

TEST_F(RavexPedidosTest, TheRoutingScreensValuesTakeThePlaceOfTheDatabases)
{
    Ravex({Uma("POST", "/oauth/token", 200, kLoginRavex), Uma("POST", "/grupos", 200, Aceita("G-5")),
           Uma("GET", "*", 200, kNaoEncontrado, 0)});
    ListaPedidos({9101});
    auto* f = FormRavex();
    f->Ravex().Roteirizacao.descricaoTipoCliente = QStringLiteral("ATACADO \"A\"");
    f->btnEnviaPedidosClick();
    ASSERT_FALSE(Chamadas().isEmpty());
    EXPECT_EQ(Chamadas()[0].body, QByteArray(R"({"nome":"ATACADO \"A\""})"));
    delete f;
}

} // namespace
} // namespace torka::integrations::testing

namespace torka::integrations::testing {
namespace {

// One workstation: "Envia Pedidos" of orders 9101 and 9102 on the file named by the
// environment, the pane on the standard output. Run only by the cases below.
TEST_F(MonitoramentoTest, DISABLED_EstacaoRavexPedidos)
{
    arquivo = qEnvironmentVariable(kBancoEstacao);
    ASSERT_FALSE(arquivo.isEmpty());
    Conecta(QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
    for (int p : {9101, 9102})
        Executa(QStringLiteral("INSERT INTO TORKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, %1)").arg(p));
    auto* f = new TF_IntegracaoMonitoramentoViagens();
    f->vCodigoEmpresa = 1;
    f->vSequencialRomaneio = 600;
    f->Agora = [this] { return agora; };
    f->TempoLimiteMs = 120000;
    f->FormShow(nullptr);
    f->btnEnviaPedidosClick();
    std::printf("%s\n", f->memoRetorno->toPlainText().toUtf8().constData());
    std::fflush(stdout);
    delete f;
}

class RavexPedidosEstacoesTest : public RavexTest {
protected:
    std::unique_ptr<QProcess> Estacao() { return ProcessoEstacao("MonitoramentoTest.DISABLED_EstacaoRavexPedidos", arquivo); }
    QJsonArray Respostas(int atrasoGrupo, int atrasoPedido)
    {
        QJsonObject grupo = Uma("POST", "/grupos", 200, Aceita("G-5"), 0), pedido = Uma("POST", "/pedidos", 200, Aceita("PD-1"), 0);
        if (atrasoGrupo)
            grupo.insert(QStringLiteral("delay"), atrasoGrupo);
        if (atrasoPedido)
            pedido.insert(QStringLiteral("delay"), atrasoPedido);
        return {Uma("POST", "/oauth/token", 200, kLoginRavex, 0), grupo, Uma("GET", "/estados", 200, Aceita("UF-1"), 0),
                Uma("GET", "*", 200, Aceita("CID-1"), 0), Uma("POST", "/pontos", 200, Aceita("PT-1"), 0),
                Uma("POST", "/produtos", 200, Aceita("PR-1"), 0), pedido, Uma("POST", "*", 200, Aceita("IT-1"), 0)};
    }
    int Enviados(const char* caminho)
    {
        int n = 0;
        for (const auto& r : servidor->requests())
            n += r.method == "POST" && r.path == QLatin1String(caminho);
        return n;
    }
};

TEST_F(RavexPedidosEstacoesTest, TwoWorkstationsSendingTheSameOrdersAtOnceRegisterEachRecordOnce)
{
    // The reference group takes a second, so the second run comes while the first holds the claim.
    Ravex(Respostas(1, 0));
    database.reset();
    auto a = Estacao();
    auto b = Estacao();
    int recusadas = 0;
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(180000));
        const QString saida = QString::fromUtf8(p->readAll());
        EXPECT_EQ(p->exitCode(), 0) << saida.toStdString();
        EXPECT_FALSE(saida.contains(QStringLiteral("ORA-"))) << saida.toStdString();
        recusadas += saida.contains(QStringLiteral("Outra estação está enviando os registros da empresa à Ravex"));
    }
    EXPECT_LE(recusadas, 1);
    EXPECT_EQ(Enviados("/grupos"), 1);
    EXPECT_EQ(Enviados("/pontos"), 1);
    EXPECT_EQ(Enviados("/pedidos"), 2);
    BancoNovoSemCopia();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM torka_ven.pedido_integracao WHERE situacao_integracao = 'E'"), 2);
    EXPECT_EQ(Valor("SELECT reservado_ravex_por FROM torka_ven.parametros WHERE codigo_empresa = 1"), "");
}

TEST_F(RavexPedidosEstacoesTest, ARunKilledHalfWayKeepsWhatWasRegisteredAndTheNextRunSendsOnlyTheRest)
{
    Ravex(Respostas(0, 120));
    database.reset();
    auto estacao = Estacao();
    // Killed while Ravex holds the first order.
    QDeadlineTimer prazo(120000);
    while (Enviados("/pedidos") == 0 && estacao->state() == QProcess::Running && !prazo.hasExpired())
        QThread::msleep(20);
    ASSERT_EQ(Enviados("/pedidos"), 1) << estacao->readAll().toStdString();
    estacao->kill();
    ASSERT_TRUE(estacao->waitForFinished(30000));
    BancoNovoSemCopia();
    EXPECT_EQ(Valor("SELECT id_integracao_ravex FROM torka_fin.cliente WHERE codigo_cliente = 40"), "PT-1");
    EXPECT_FALSE(Valor("SELECT reservado_ravex_por FROM torka_ven.parametros WHERE codigo_empresa = 1").isEmpty());
    // Within its minutes the killed run's claim stops a new run; once it is that old, it is taken over.
    ListaPedidos({9101, 9102});
    servidor.reset();
    Ravex(Respostas(0, 0));
    auto* f = FormRavex();
    f->btnEnviaPedidosClick();
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Outra estação está enviando os registros da empresa à Ravex")));
    EXPECT_TRUE(Chamadas().isEmpty());
    delete f;
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET RESERVADO_RAVEX_EM = RESERVADO_RAVEX_EM - 1 WHERE CODIGO_EMPRESA = 1"));
    auto* g = FormRavex();
    g->btnEnviaPedidosClick();
    // The group, state, city, point and products are not sent again; the order whose answer never came is.
    EXPECT_EQ(Enviados("/grupos"), 0) << Pane(g).toStdString();
    EXPECT_EQ(Enviados("/pontos"), 0);
    EXPECT_EQ(Enviados("/produtos"), 0);
    EXPECT_EQ(Enviados("/pedidos"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM torka_ven.pedido_integracao WHERE situacao_integracao = 'E'"), 2);
    delete g;
}

} // namespace
} // namespace torka::integrations::testing
