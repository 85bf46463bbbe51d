// The Trafegus trip of a seeded load: the trip document against its golden copy, and
// the states and log rows of insertion, confirmation and cancellation.
#include "TrafegusFixture.h"
#include "RespostasHostis.h"

#include "SourceDir.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace torka::integrations::testing {
namespace {

QString Arquivo(const char* nome)
{
    QFile f(test::sourcePath(QStringLiteral("tests/integrations/trafegus/") + QLatin1String(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll()).trimmed();
}

class TrafegusViagemTest : public TrafegusTest {
public:
    void SetUp() override
    {
        TrafegusTest::SetUp();
        CargaSemeada();
    }
    void CargaSemeada()
    {
        auto dono = db::EngineSession::open(arquivo);
        db::runScript(*dono, Arquivo("viagem.sql"));
    }
    // The golden document with the two estimates of this run's clock.
    QString Esperado()
    {
        // Qt writes a moment with a fixed offset as "Z" or "+hh:mm".
        auto iso = [](const QDateTime& d) { return d.toOffsetFromUtc(d.offsetFromUtc()).toString(Qt::ISODateWithMs); };
        const QDateTime t = agora.toQDateTime();
        return Arquivo("viagem.json").replace(QStringLiteral("{INICIO}"), iso(t.addSecs(600))).replace(QStringLiteral("{FIM}"), iso(t.addSecs(86400)));
    }
};

TEST_F(TrafegusViagemTest, TheTripDocumentOfASeededLoad)
{
    auto* f = Form();
    EXPECT_EQ(QString::fromUtf8(f->DocumentoViagemTrafegus()).toStdString(), Esperado().toStdString());
}

TEST_F(TrafegusViagemTest, ALoadWithoutInvoicesSendsOneEmptyTrip)
{
    Executa(QStringLiteral("DELETE FROM TORKA_MAT.NOTA_SAIDA"));
    auto* f = Form();
    EXPECT_EQ(f->DocumentoViagemTrafegus(), QByteArray(R"({"viagem":[{}]})"));
}

// The registry found at once, for the runs below.
QJsonArray Conhecidos()
{
    return {Uma("GET", "/veiculo/ABC1D23", 200, R"({"codigo":"1"})"), Uma("GET", "/motorista/111%2E444%2E777%2F35", 200, R"({"codigo":"2"})"),
            Uma("GET", "/ajudante/52998224725", 200, R"({"codigo":"3"})"), Uma("GET", "/transportador/11222333000181", 200, R"({"codigo":"4"})")};
}

TEST_F(TrafegusViagemTest, ATripIsInsertedConfirmedAndCancelledWithItsStatesAndLogRows)
{
    QJsonArray script = Conhecidos();
    script.append(Uma("POST", "/viagem", 200, R"({"cod_viagem":9876})"));
    script.append(Uma("PUT", "/viagem/9876/status", 201, R"({"ok":true})"));
    script.append(Uma("PUT", "/viagem/9876/status", 201, R"({"ok":true})"));
    Trafegus(script);
    auto* f = Form();
    f->btn_EnviaClick();
    EXPECT_FALSE(f->vErro) << Pane(f).toStdString();
    EXPECT_TRUE(f->vViagemFaturada);
    EXPECT_EQ(Estado(), QStringLiteral("2"));
    EXPECT_EQ(ValorDono(QStringLiteral("SELECT id_viagem_trafegus FROM torka_ven.romaneio WHERE sequencial_romaneio = 500")), QStringLiteral("9876"));
    auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 6);
    EXPECT_EQ(QString::fromUtf8(pedidos[4].body), Esperado());
    EXPECT_EQ(pedidos[4].header("X-App-Trafegus"), QByteArray("417"));
    EXPECT_EQ(pedidos[5].body, QByteArray(" {\"status_viagem\": {\"id_novo_status\": 1}}"));
    for (const char* linha : {"Viagem enviado com sucesso!", "Viagem Efetivada com sucesso!"})
        EXPECT_TRUE(Pane(f).contains(QString::fromUtf8(linha))) << linha;

    // A confirmed trip is not sent again.
    f->btn_EnviaClick();
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Atenção Viagem Enviada!")));
    EXPECT_EQ(servidor->requests().size(), 6);

    dialogs.ExpectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    f->btnCancelaClick();
    EXPECT_EQ(Estado(), QStringLiteral("3"));
    pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 7);
    EXPECT_EQ(pedidos[6].body, QByteArray(" {\"status_viagem\": {\"id_novo_status\": 2}}"));

    const auto linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 7);
    EXPECT_TRUE(linhas[4].identificador.contains(QStringLiteral("InserirViagem Romaneio: 500")));
    EXPECT_EQ(linhas[4].envio, Esperado());
    EXPECT_EQ(linhas[4].chave, QStringLiteral("500"));
    EXPECT_TRUE(linhas[5].identificador.contains(QStringLiteral("Efetivando viagem")));
    EXPECT_EQ(linhas[5].envio, QStringLiteral("{}"));
    EXPECT_EQ(linhas[5].mensagem, QStringLiteral("Sucesso"));
    EXPECT_TRUE(linhas[6].identificador.contains(QStringLiteral("Cancelamento viagem")));

    // Cancelled: a new send is refused.
    f->btn_EnviaClick();
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Atenção Viagem Cancelada")));
    EXPECT_EQ(servidor->requests().size(), 7);
}

TEST_F(TrafegusViagemTest, RefusedInsertionsAndConfirmationsLeaveTheLoadAsItWas)
{
    // Refused insertion: its messages, a row with 999, no confirmation.
    QJsonArray script = Conhecidos();
    script.append(Uma("POST", "/viagem", 200, R"({"mensagem":["PGR inválido"]})"));
    Trafegus(script);
    auto* f = Form();
    f->btn_EnviaClick();
    EXPECT_TRUE(f->vErro);
    EXPECT_FALSE(f->vViagemFaturada);
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("[\"PGR inválido\"]")));
    EXPECT_EQ(servidor->requests().size(), 5);
    EXPECT_EQ(LinhasLog().back().situacao, QStringLiteral("Integração Pendente (Falha)"));
    EXPECT_EQ(Estado(), QString());
    delete f;

    // Inserted but confirmed with 200: state 1, a row with 200; "Resolve" confirms again.
    NovaCargaTrafegus();
    CargaSemeada();
    script = Conhecidos();
    script.append(Uma("POST", "/viagem", 200, R"({"cod_viagem":"77"})"));
    script.append(Uma("PUT", "/viagem/77/status", 200, R"({"aviso":"ja"})"));
    script.append(Uma("PUT", "/viagem/77/status", 201, R"({})"));
    Trafegus(script);
    f = Form();
    f->btn_EnviaClick();
    EXPECT_EQ(Estado(), QStringLiteral("1"));
    EXPECT_EQ(LinhasLog().back().mensagem, QStringLiteral("Falha"));
    f->btn_EnviaClick();
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Atenção Viagem Agendada, utilize a opção resolve!")));
    delete f;
    f = Form();
    f->btnCorrigeClick();
    EXPECT_EQ(Estado(), QStringLiteral("2"));
    EXPECT_EQ(servidor->requests().size(), 7);
    delete f;

    // A cancellation answered with another status: shown, nothing stored or logged.
    Trafegus({Uma("PUT", "/viagem/77/status", 409, R"({"erro":"em viagem"})")});
    f = Form();
    const int antes = Logs();
    dialogs.ExpectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    f->btnCancelaClick();
    EXPECT_EQ(Estado(), QStringLiteral("2"));
    EXPECT_EQ(Logs(), antes);
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("{\"erro\":\"em viagem\"}")));
    delete f;
}

// "Envia" refused on a scheduled trip tells the user to use "Resolve": on the same form that
// confirms the trip, and on a form whose refused "Envia" never logged in, "Cancela" cancels
// with the credentials. A refusal belongs to its own run.
TEST_F(TrafegusViagemTest, AfterARefusedSendTheSameFormsResolveAndCancelRunWithTheirCredentials)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1', ID_VIAGEM_TRAFEGUS = 77 "
                                   "WHERE SEQUENCIAL_ROMANEIO = 500"));
    Trafegus({Uma("PUT", "/viagem/77/status", 201, "{}", 2)});
    const QByteArray credenciais = "Basic " + QByteArray("frigo:Senha-TG-51").toBase64();
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> f(Form());
    f->btn_EnviaClick();
    EXPECT_TRUE(Pane(f.get()).contains(QStringLiteral("Atenção Viagem Agendada, utilize a opção resolve!")));
    EXPECT_TRUE(f->vErro);
    f->btnCorrigeClick();
    EXPECT_EQ(Estado(), QStringLiteral("2")) << Pane(f.get()).toStdString();
    auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].body, QByteArray(" {\"status_viagem\": {\"id_novo_status\": 1}}"));
    EXPECT_EQ(pedidos[0].header("Authorization"), credenciais);

    f.reset(Form());
    f->btn_EnviaClick();
    EXPECT_TRUE(Pane(f.get()).contains(QStringLiteral("Atenção Viagem Enviada!")));
    dialogs.ExpectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    f->btnCancelaClick();
    EXPECT_EQ(Estado(), QStringLiteral("3")) << Pane(f.get()).toStdString();
    pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[1].body, QByteArray(" {\"status_viagem\": {\"id_novo_status\": 2}}"));
    EXPECT_EQ(pedidos[1].header("Authorization"), credenciais);
}

// Two workstations sending the load at once, and a run killed while Trafegus holds the
// insertion: each workstation is a process of its own on the one database file.
TEST_F(TrafegusViagemTest, TwoWorkstationsAtOnceEachEndCleanlyWithTheirRows)
{
    QJsonArray script;
    for (const auto& r : Conhecidos()) {
        QJsonObject sempre = r.toObject();
        sempre.remove(QStringLiteral("times"));
        script.append(sempre);
    }
    QJsonObject lenta = Uma("POST", "/viagem", 200, R"({"cod_viagem":"31"})", 0);
    lenta.insert(QStringLiteral("delay"), 1);
    script.append(lenta);
    script.append(Uma("PUT", "/viagem/31/status", 201, "{}", 0));
    Trafegus(script);
    auto a = ProcessoEstacao("MonitoramentoTest.DISABLED_Estacao", arquivo);
    auto b = ProcessoEstacao("MonitoramentoTest.DISABLED_Estacao", arquivo);
    // A run that starts after the other confirmed the trip is refused and sends nothing.
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(180000));
        const QString saida = QString::fromUtf8(p->readAll());
        EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << saida.toStdString();
        EXPECT_TRUE(saida.contains(QStringLiteral("Viagem Efetivada com sucesso!")) ||
                    saida.contains(QStringLiteral("Atenção Viagem")))
            << saida.toStdString();
        EXPECT_FALSE(saida.contains(QStringLiteral("ORA-"))) << saida.toStdString();
    }
    EXPECT_EQ(Estado(), QStringLiteral("2"));
    EXPECT_EQ(int(LinhasLog().size()), servidor->requests().size());
    // One trip registered: the second workstation never inserts it again.
    int insercoes = 0;
    for (const auto& r : servidor->requests())
        insercoes += r.method == "POST" && r.path == u"/viagem";
    EXPECT_EQ(insercoes, 1);
}

TEST_F(TrafegusViagemTest, ARunKilledDuringTheInsertionLeavesTheLoadUnsentAndTheNextRunFinishes)
{
    QJsonArray script = Conhecidos();
    QJsonObject parada = Uma("POST", "/viagem", 200, R"({"cod_viagem":"31"})");
    parada.insert(QStringLiteral("delay"), 120);
    script.append(parada);
    Trafegus(script);
    auto estacao = ProcessoEstacao("MonitoramentoTest.DISABLED_Estacao", arquivo);
    QDeadlineTimer prazo(120000);
    while (servidor->requests().size() < 5 && estacao->state() == QProcess::Running && !prazo.hasExpired())
        QThread::msleep(20);
    ASSERT_EQ(servidor->requests().size(), 5) << estacao->readAll().toStdString();
    estacao->kill();
    ASSERT_TRUE(estacao->waitForFinished(30000));
    EXPECT_EQ(Estado(), QString());
    EXPECT_EQ(IdVeiculo(), QStringLiteral("1"));  // the ids found stay
    EXPECT_EQ(LinhasLog().size(), 4u);

    // The killed run may have registered the trip: its claim holds the load until it is stale.
    servidor.reset();
    script = Conhecidos();
    script.append(Uma("POST", "/viagem", 200, R"({"cod_viagem":"32"})"));
    script.append(Uma("PUT", "/viagem/32/status", 201, "{}"));
    Trafegus(script);
    auto* f = Form();
    f->btn_EnviaClick();
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("já está sendo enviada à Trafegus por outra estação"))) << Pane(f).toStdString();
    EXPECT_EQ(Estado(), QString());
    EXPECT_EQ(servidor->requests().size(), 4);  // the searches only

    servidor.reset();
    script = Conhecidos();
    script.append(Uma("POST", "/viagem", 200, R"({"cod_viagem":"32"})"));
    script.append(Uma("PUT", "/viagem/32/status", 201, "{}"));
    Trafegus(script);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET RESERVADO_TRAFEGUS_EM = SYSDATE - 1"));
    f->btn_EnviaClick();
    EXPECT_EQ(Estado(), QStringLiteral("2"));
    EXPECT_EQ(servidor->requests().size(), 6);
    EXPECT_EQ(ValorDono(QStringLiteral("SELECT NVL2(reservado_trafegus_por, 1, 0) FROM torka_ven.romaneio WHERE sequencial_romaneio = 500")),
              QStringLiteral("0"));
}

// A hostile answer to the insertion leaves the load unsent, with no trip id and its failure
// row; the same process then sends the load.
TEST_F(TrafegusViagemTest, AHostileInsertionAnswerLeavesTheLoadUnsentAndTheNextRunSendsIt)
{
    for (const RespostaHostil& c : RespostasHostis(QStringLiteral("POST"), QStringLiteral("/viagem"), R"({"codigo":"3"})", 3)) {
        SCOPED_TRACE(c.nome);
        NovaCargaTrafegus();
        CargaSemeada();
        QJsonArray script = Conhecidos();
        script.append(c.resposta);
        for (const auto& r : Conhecidos())
            script.append(r);
        script.append(Uma("POST", "/viagem", 200, R"({"cod_viagem":"41"})"));
        script.append(Uma("PUT", "/viagem/41/status", 201, "{}"));
        Trafegus(script);
        auto* f = Form();
        f->btn_EnviaClick();
        EXPECT_EQ(f->vMsgRetorno, QStringLiteral("Falha"));
        // A reply without the trip's code is a refusal (vErro, the chain stops); any other fault
        // takes the failure path with its line.
        if (QString::fromUtf8(c.nome) == u"another operation's reply")
            EXPECT_TRUE(f->vErro);
        else
            EXPECT_TRUE(Pane(f).contains(QStringLiteral("Atenção! Falha no Envio de Viagem - "))) << Pane(f).right(300).toStdString();
        EXPECT_EQ(Estado(), QString());
        EXPECT_EQ(ValorDono(QStringLiteral("SELECT id_viagem_trafegus FROM torka_ven.romaneio WHERE sequencial_romaneio = 500")), QString());
        // No row records the insertion as done.
        for (const auto& linha : LinhasLog())
            if (linha.identificador.startsWith(QStringLiteral("InserirViagem")))
                EXPECT_EQ(linha.situacao, QStringLiteral("Integração Pendente (Falha)"));
        f->Free();

        auto* outro = Form();
        outro->btn_EnviaClick();
        EXPECT_FALSE(outro->vErro) << Pane(outro).left(400).toStdString();
        EXPECT_EQ(Estado(), QStringLiteral("2"));
        EXPECT_EQ(ValorDono(QStringLiteral("SELECT id_viagem_trafegus FROM torka_ven.romaneio WHERE sequencial_romaneio = 500")),
                  QStringLiteral("41"));
        outro->Free();
    }
}

} // namespace
} // namespace torka::integrations::testing
