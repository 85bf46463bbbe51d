// "Processa Retorno" against a loopback Ravex: the planned routes become loads with their
// vehicle and orders; the import's pointer moves only past a complete import; a route
// imported twice is one load; a plate of no active vehicle leaves its inconsistency; two
// workstations importing at once, and an import killed half-way, leave whole loads only.
#include "RavexFixture.h"
#include "../RespostasHostis.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cstdio>

namespace torka::integrations::testing {
namespace {

const QByteArray kDuasRotas = R"({"success":true,"data":[)"
                              R"({"id":"RT-1","distanciaAjustadaemMetros":12345,"veiculo":{"id":77,"Placa":"ABC-1D23"}},)"
                              R"({"id":"RT-2","distanciaAjustadaemMetros":800,"veiculo":{"Placa":"ABC1D23"}}]})";
const QByteArray kItensRt1 = R"({"success":true,"data":[{"id":"I-1","pedido":{"numero":9101,"ordemCarregamento":2}},)"
                             R"({"id":"I-2","pedido":{"numero":9102,"ordemCarregamento":null}}]})";
const QByteArray kItensRt2 = R"({"success":true,"data":[{"id":"I-3","pedido":{"numero":9103,"ordemCarregamento":1}}]})";

QJsonArray Respostas(bool login, int atrasoRt1 = 0, int atrasoRt2 = 0)
{
    QJsonArray r;
    if (login)
        r.append(Uma("POST", "/oauth/token", 200, kLoginRavex, 0));
    r.append(Uma("GET", "/rotas", 200, kDuasRotas, 0));
    QJsonObject rt1 = Uma("GET", "/rotas/RT-1/itens", 200, kItensRt1, 0), rt2 = Uma("GET", "/rotas/RT-2/itens", 200, kItensRt2, 0);
    if (atrasoRt1)
        rt1.insert(QStringLiteral("delay"), atrasoRt1);
    if (atrasoRt2)
        rt2.insert(QStringLiteral("delay"), atrasoRt2);
    r.append(rt1);
    r.append(rt2);
    return r;
}

class RavexRotasTest : public RavexTest {
protected:
    QString Ponteiro() { return Valor("SELECT ponteiro_integracao FROM torka_mat.integracao_recurso WHERE id_integracao_recurso = 318"); }
    int Cargas() { return Conta("SELECT COUNT(*) FROM torka_ven.romaneio WHERE id_integracao_ravex IS NOT NULL"); }
    int Ligacoes() { return Conta("SELECT COUNT(*) FROM torka_ven.retorno_roteirizador_pedido"); }
    QString CargaDoPedido(int pedido)
    {
        return Valor(QStringLiteral("SELECT r.id_integracao_ravex FROM torka_ven.pedido p, torka_ven.romaneio r"
                                    " WHERE p.sequencial_pedido = %1 AND r.sequencial_romaneio = p.sequencial_romaneio").arg(pedido));
    }
    // Both routes imported whole, each order on its route's load once.
    void DuasCargasInteiras()
    {
        EXPECT_EQ(Cargas(), 2);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM torka_ven.retorno_roteirizador"), 2);
        EXPECT_EQ(Ligacoes(), 3);
        EXPECT_EQ(Conta("SELECT COUNT(DISTINCT sequencial_pedido) FROM torka_ven.retorno_roteirizador_pedido"), 3);
        EXPECT_EQ(CargaDoPedido(9101), "RT-1");
        EXPECT_EQ(CargaDoPedido(9102), "RT-1");
        EXPECT_EQ(CargaDoPedido(9103), "RT-2");
    }
};

TEST_F(RavexRotasTest, TwoRoutesBecomeTwoLoadsAndThePointerMovesOnlyAfterBoth)
{
    Ravex(Respostas(true));
    auto* f = FormRavex();
    f->btnProcessaRetornoClick();
    EXPECT_EQ(Caminhos(), (QStringList{"GET /rotas", "GET /rotas/RT-1/itens", "GET /rotas/RT-2/itens"})) << Pane(f).toStdString();
    EXPECT_TRUE(Chamadas()[0].query.startsWith(QStringLiteral("pDataInicial=2024-03-05T14:30:00.000Z&pDataFinal=")))
        << Chamadas()[0].query.toStdString();
    DuasCargasInteiras();
    EXPECT_EQ(Valor("SELECT km_final || '|' || km_total_viagem_roteirizacao || '|' || codigo_veiculo || '|' || codigo_modalidade_frete ||"
                    "       '|' || frete || liberado || tipo_transporte || local_expedicao || '|' || usuario_visto"
                    "  FROM torka_ven.romaneio WHERE id_integracao_ravex = 'RT-1'"),
              "12,345|12,345|3|3|E1PRL|JOAO");
    EXPECT_EQ(Valor("SELECT ordem_carregamento || placa FROM torka_ven.retorno_roteirizador_pedido WHERE sequencial_pedido = 9102"),
              "2ABC-1D23");
    EXPECT_EQ(Valor("SELECT usuario_inclusao_romaneio FROM torka_ven.pedido WHERE sequencial_pedido = 9103"), "JOAO");
    EXPECT_EQ(Ponteiro(), TextoPonteiro(agora));
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Roteirização id: RT-2 concluída...")));
    delete f;

    // The same routes again (the pointer put back): the loads are found, nothing is doubled.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = '05/03/2024 14:30:00' WHERE ID_INTEGRACAO_RECURSO = 318"));
    auto* g = FormRavex();
    g->btnProcessaRetornoClick();
    DuasCargasInteiras();
    EXPECT_TRUE(Pane(g).contains(QStringLiteral("Roteirização id: RT-1 já importada no Romaneio")));
    EXPECT_EQ(Ponteiro(), TextoPonteiro(agora));
    delete g;
}

TEST_F(RavexRotasTest, APlateOfNoActiveVehicleLeavesItsInconsistencyAndThePointer)
{
    QByteArray rotas = kDuasRotas;
    rotas.replace("ABC1D23", "QWE-4R56");  // vehicle 4 is inactive
    Ravex({Uma("POST", "/oauth/token", 200, kLoginRavex, 0), Uma("GET", "/rotas", 200, rotas, 0),
           Uma("GET", "/rotas/RT-1/itens", 200, kItensRt1, 0), Uma("GET", "/rotas/RT-2/itens", 200, kItensRt2, 0)});
    auto* f = FormRavex();
    f->btnProcessaRetornoClick();
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Atenção! Veículo não cadastrado, verifique no console de integração")));
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Atenção! Falha na Atualização de Rotas")));
    EXPECT_EQ(Valor("SELECT placa || '|' || descricao_inconsistencia || '|' || codigo_empresa || '|' || sequencial_pedido"
                    "  FROM torka_ven.retorno_roteirizador_inconsis"),
              QString::fromUtf8("QWE-4R56|Veículo não cadastrado.|1|0"));
    EXPECT_EQ(Cargas(), 1);  // the first route is whole
    EXPECT_EQ(Ponteiro(), QStringLiteral("05/03/2024 14:30:00"));
    EXPECT_EQ(f->vIdentificador, QStringLiteral("Atualização de Rotas Pendente"));
    delete f;

    // The vehicle made active, the next import finishes from the same start.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FRO.EQUIPAMENTO SET ATIVO_INATIVO = 'A' WHERE CODIGO_EQUIPAMENTO = 4"));
    auto* g = FormRavex();
    g->btnProcessaRetornoClick();
    EXPECT_EQ(Cargas(), 2) << Pane(g).toStdString();
    EXPECT_EQ(Ligacoes(), 3);
    EXPECT_EQ(Valor("SELECT codigo_veiculo FROM torka_ven.romaneio WHERE id_integracao_ravex = 'RT-2'"), "4");
    EXPECT_EQ(Ponteiro(), TextoPonteiro(agora));
    delete g;
}

TEST_F(RavexRotasTest, AFailedOrdersAnswerMakesNoLoadAndLeavesThePointer)
{
    Ravex({Uma("POST", "/oauth/token", 200, kLoginRavex, 0), Uma("GET", "/rotas", 200, kDuasRotas, 0),
           Uma("GET", "/rotas/RT-1/itens", 500, "indisponivel", 0)});
    auto* f = FormRavex();
    f->btnProcessaRetornoClick();
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Atenção! Falha na Atualização de Rotas")));
    EXPECT_EQ(Cargas(), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM torka_ven.retorno_roteirizador"), 0);
    EXPECT_EQ(Ponteiro(), QStringLiteral("05/03/2024 14:30:00"));
    delete f;

    // A routes answer Ravex did not accept: its log line stays, nothing else moves.
    servidor.reset();
    Ravex({Uma("GET", "/rotas", 200, R"({"success":false,"id":"E-1"})", 0)});
    auto* g = FormRavex();
    g->btnProcessaRetornoClick();
    const auto linhas = LinhasLog();
    ASSERT_FALSE(linhas.empty());
    bool pendente = false;
    for (const auto& l : linhas)
        pendente = pendente || (l.identificador == QStringLiteral("Rotas Pendente INCLUSÃO") && l.chave == u"E-1");
    EXPECT_TRUE(pendente);
    EXPECT_EQ(Ponteiro(), QStringLiteral("05/03/2024 14:30:00"));
    delete g;
}

TEST_F(RavexRotasTest, ARefusedOrderStopsBeforeTheNextRouteAndACancelledOneIsSkipped)
{
    Ravex({Uma("POST", "/oauth/token", 200, kLoginRavex, 0), Uma("GET", "/rotas", 200, kDuasRotas, 0),
           Uma("GET", "/rotas/RT-1/itens", 200,
               R"({"success":true,"data":[{"id":"I-9","pedido":{"numero":9104,"ordemCarregamento":1}},)"
               R"({"pedido":{"numero":9105,"ordemCarregamento":2}},{"pedido":{"numero":9101,"ordemCarregamento":3}}]})", 0)});
    auto* f = FormRavex();
    f->btnProcessaRetornoClick();
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Pedido não é da empresa corrente")));
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("O Pedido 9105 está cancelado e não será vinculado ao Romaneio ")));
    EXPECT_EQ(Caminhos(), (QStringList{"GET /rotas", "GET /rotas/RT-1/itens"}));
    EXPECT_EQ(Cargas(), 1);
    EXPECT_EQ(Ligacoes(), 1);
    EXPECT_EQ(CargaDoPedido(9101), "RT-1");
    EXPECT_EQ(CargaDoPedido(9105), "");
    EXPECT_EQ(Ponteiro(), QStringLiteral("05/03/2024 14:30:00"));
    delete f;
}

// A hostile answer to the routes' list makes no load and leaves the import's pointer; the
// same process's next import makes both loads whole and moves it.
TEST_F(RavexRotasTest, AHostileRoutesAnswerMakesNoLoadAndTheNextImportFinishes)
{
    for (const RespostaHostil& c : RespostasHostis(QStringLiteral("GET"), QStringLiteral("/rotas"), kItensRt1, 6)) {
        SCOPED_TRACE(c.nome);
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = '05/03/2024 14:30:00' WHERE ID_INTEGRACAO_RECURSO = 318"));
        const int cargas = Cargas();
        const int ligacoes = Ligacoes();
        servidor.reset();
        QJsonArray script{Uma("POST", "/oauth/token", 200, kLoginRavex, 0), c.resposta};
        for (const auto& r : Respostas(false))
            script.append(r);
        Ravex(script);
        auto* f = FormRavex();
        f->btnProcessaRetornoClick();
        EXPECT_EQ(Cargas(), cargas);
        EXPECT_EQ(Ligacoes(), ligacoes);
        EXPECT_EQ(Ponteiro(), QStringLiteral("05/03/2024 14:30:00")) << Pane(f).toStdString();
        delete f;

        auto* g = FormRavex();
        g->btnProcessaRetornoClick();
        DuasCargasInteiras();
        EXPECT_EQ(Ponteiro(), TextoPonteiro(agora)) << Pane(g).toStdString();
        delete g;
    }
}

TEST_F(RavexRotasTest, NoRoutesLeavesThePointer)
{
    Ravex({Uma("POST", "/oauth/token", 200, kLoginRavex, 0), Uma("GET", "/rotas", 200, R"({"success":true,"data":[]})", 0)});
    auto* f = FormRavex();
    f->btnProcessaRetornoClick();
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Nenhuma Roteirização Disponível...")));
    EXPECT_EQ(Ponteiro(), QStringLiteral("05/03/2024 14:30:00"));
    delete f;
}

// One workstation: "Processa Retorno" on the file named by the environment, the pane on
// the standard output. Run only by the cases below, as a process of its own.
TEST_F(MonitoramentoTest, DISABLED_EstacaoRavex)
{
    arquivo = qEnvironmentVariable(kBancoEstacao);
    ASSERT_FALSE(arquivo.isEmpty());
    Conecta(QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
    auto* f = new TF_IntegracaoMonitoramentoViagens();
    f->vCodigoEmpresa = 1;
    f->vSequencialRomaneio = 600;
    f->Agora = [this] { return agora; };
    f->TempoLimiteMs = 120000;
    f->FormShow(nullptr);
    f->btnProcessaRetornoClick();
    std::printf("%s\n", f->memoRetorno->toPlainText().toUtf8().constData());
    std::fflush(stdout);
    delete f;
}

class RavexEstacoesTest : public RavexRotasTest {
protected:
    std::unique_ptr<QProcess> Estacao() { return ProcessoEstacao("MonitoramentoTest.DISABLED_EstacaoRavex", arquivo); }
};

TEST_F(RavexEstacoesTest, TwoWorkstationsImportingTheSameRoutesAtOnceMakeEachLoadOnce)
{
    // The first route's orders take a second, so both imports are inside it together.
    Ravex(Respostas(true, 1));
    database.reset();
    auto a = Estacao();
    auto b = Estacao();
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(180000));
        const QString saida = QString::fromUtf8(p->readAll());
        EXPECT_EQ(p->exitCode(), 0) << saida.toStdString();
        EXPECT_TRUE(saida.contains(QStringLiteral("Roteirização id: RT-2 concluída..."))) << saida.toStdString();
        EXPECT_FALSE(saida.contains(QStringLiteral("ORA-"))) << saida.toStdString();
    }
    BancoNovoSemCopia();
    DuasCargasInteiras();
    EXPECT_EQ(Ponteiro(), TextoPonteiro(agora));
}

TEST_F(RavexEstacoesTest, AnImportKilledHalfWayLeavesWholeLoadsOnlyAndTheNextOneFinishes)
{
    Ravex(Respostas(true, 0, 120));
    database.reset();
    auto estacao = Estacao();
    // Killed while Ravex holds the second route's orders.
    QDeadlineTimer prazo(120000);
    auto pedidosRt2 = [this] {
        for (const auto& q : servidor->requests())
            if (q.path == u"/rotas/RT-2/itens")
                return true;
        return false;
    };
    while (!pedidosRt2() && estacao->state() == QProcess::Running && !prazo.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(pedidosRt2()) << estacao->readAll().toStdString();
    estacao->kill();
    ASSERT_TRUE(estacao->waitForFinished(30000));
    BancoNovoSemCopia();
    EXPECT_EQ(Cargas(), 1);
    EXPECT_EQ(Ligacoes(), 2);
    EXPECT_EQ(Ponteiro(), QStringLiteral("05/03/2024 14:30:00"));

    servidor.reset();
    Ravex(Respostas(false));
    auto* f = FormRavex();
    f->btnProcessaRetornoClick();
    DuasCargasInteiras();
    EXPECT_EQ(Ponteiro(), TextoPonteiro(agora));
    delete f;
}

} // namespace
} // namespace torka::integrations::testing
