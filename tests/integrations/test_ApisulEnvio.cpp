// ApisulLog's registration through the form's "Envia", as the e-document managers drive it:
// the SMP of a seeded load against the loopback stand-in, the copy of the request without the
// token, the load's SMP and state, what the manager reads, the log rows, and the hand-over
// road: registered, queried, cancelled, registered again; two workstations at once and a run
// killed during the call register one SMP.
#include "ApisulFixture.h"

#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QThread>

#include <cstdio>

namespace torka::integrations::testing {
namespace {

const QString kSucessos = QStringLiteral(
    "<b:RetornoMensagem><b:Codigo>1</b:Codigo><b:Mensagem>SMP gerada</b:Mensagem></b:RetornoMensagem>"
    "<b:RetornoMensagem><b:Codigo>2</b:Codigo><b:Mensagem>Plano de viagem criado</b:Mensagem></b:RetornoMensagem>");

QByteArray Insere(const QString& numero, bool sucesso = true, bool ok = true)
{
    return ApisulTest::Resposta("insere_smp_resposta.xml",
                                {{QStringLiteral("OK"), ok ? QStringLiteral("true") : QStringLiteral("false")},
                                 {QStringLiteral("ERROS"), ok ? QString() : QStringLiteral("<b:RetornoMensagem><b:Codigo>31</b:Codigo><b:Mensagem>Placa sem cadastro</b:Mensagem></b:RetornoMensagem>")},
                                 {QStringLiteral("SUCESSOS"), sucesso ? kSucessos : QString()},
                                 {QStringLiteral("NUMERO"), numero}});
}

class ApisulEnvioTest : public ApisulTest {
public:
    void SetUp() override
    {
        ApisulTest::SetUp();
        CargaSemeada();
    }
};

TEST_F(ApisulEnvioTest, TheSmpOfASeededLoadIsSentAndKeptWithoutTheTokenInTheLog)
{
    Apisul({Uma("POST", "/smp", 200, Insere(QStringLiteral("881")))});
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> f(Form());
    f->btn_EnviaClick();

    const auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 1) << Pane(f.get()).toStdString();
    EXPECT_EQ(pedidos[0].header("SOAPAction"), QByteArray("\"http://tempuri.org/ISMP/InsereSMP\""));
    const QByteArray corpo = pedidos[0].body;
    EXPECT_TRUE(corpo.contains(">4242</ns1:token>"));
    // The golden request, as the memo and the log keep it: the token's element empty.
    QFile golden(test::sourcePath(QStringLiteral("tests/integrations/apisul/insere_smp_pedido.xml")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QString esperado = QString::fromUtf8(golden.readAll()).trimmed();
    EXPECT_EQ(f->mmRequest->toPlainText(), esperado);
    EXPECT_FALSE(f->mmRequest->toPlainText().contains(QStringLiteral("4242")));

    const QString pane = Pane(f.get());
    for (const char* linha : {"Enviando Romaneio:500", "Código: 1 - SMP gerada", "Código: 2 - Plano de viagem criado",
                              "Código: 7 - Rastreador sem sinal recente", "SMP Inserido"})
        EXPECT_TRUE(pane.contains(QString::fromUtf8(linha))) << linha << "\n" << pane.toStdString();
    EXPECT_LT(pane.indexOf(QStringLiteral("Plano de viagem")), pane.indexOf(QStringLiteral("Rastreador sem sinal")));
    EXPECT_EQ(Estado(), QStringLiteral("7"));
    EXPECT_EQ(Smp(), QStringLiteral("881/2026"));
    EXPECT_TRUE(f->vViagemFaturada) << "the e-document manager reads that the trip went out";
    const auto linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_TRUE(linhas[0].identificador.startsWith(QStringLiteral("InsereSMP")));
    EXPECT_EQ(linhas[0].envio, esperado);
    EXPECT_TRUE(linhas[0].retorno.contains(QStringLiteral("SMP Inserido")));

    // A load with an SMP is not sent again.
    f->btn_EnviaClick();
    EXPECT_TRUE(Pane(f.get()).contains(QStringLiteral("Romaneio já possui SMP")));
    EXPECT_EQ(servidor->requests().size(), 1);
}

TEST_F(ApisulEnvioTest, ARefusedFailedOrSilentRegistrationLeavesTheLoadWithoutSmp)
{
    struct Caso {
        const char* nome;
        int status;
        QByteArray corpo;
        const char* linha;
    };
    const Caso casos[] = {
        {"refused", 200, Insere(QStringLiteral("0"), false, false), "Código: 31 - Mensagem: Placa sem cadastro"},
        {"failed", 500, "<html>fora do ar</html>", "Erro: "},
        {"no success message", 200, Insere(QStringLiteral("881"), false), "SMP Inserido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NovaCargaApisul();
        CargaSemeada();
        Apisul({Uma("POST", "/smp", c.status, c.corpo)});
        std::unique_ptr<TF_IntegracaoMonitoramentoViagens> f(Form());
        f->btn_EnviaClick();
        EXPECT_TRUE(Pane(f.get()).contains(QString::fromUtf8(c.linha))) << Pane(f.get()).toStdString();
        EXPECT_EQ(Smp(), QString());
        EXPECT_NE(Estado(), QStringLiteral("7"));
        EXPECT_FALSE(f->vViagemFaturada);
        const auto linhas = LinhasLog();
        ASSERT_GE(linhas.size(), 1u);
        EXPECT_TRUE(linhas[0].identificador.startsWith(QStringLiteral("InsereSMP")));
        EXPECT_FALSE(linhas[0].envio.contains(QStringLiteral("4242")));
    }
}

TEST_F(ApisulEnvioTest, ABadDepartureTimeIsShownAndLoggedAndNothingIsSent)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET HORARIO_SAIDA = NULL WHERE SEQUENCIAL_ROMANEIO = 500"));
    Apisul({Uma("POST", "*", 200, Insere(QStringLiteral("881")), 0)});
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> f(Form());
    f->btn_EnviaClick();
    EXPECT_TRUE(Pane(f.get()).contains(QStringLiteral("Erro: "))) << Pane(f.get()).toStdString();
    EXPECT_TRUE(servidor->requests().isEmpty());
    EXPECT_EQ(Logs(), 1);
    EXPECT_EQ(Smp(), QString());
}

TEST_F(ApisulEnvioTest, TheHandOverRegistersQueriesCancelsAndRegistersAgain)
{
    Apisul({Uma("POST", "/smp", 200, Insere(QStringLiteral("881"))),
            Uma("POST", "/smp", 200, ApisulTest::Resposta("busca_smp_resposta.xml", {{QStringLiteral("OK"), QStringLiteral("true")}, {QStringLiteral("ERROS"), QString()}, {QStringLiteral("STATUS"), QStringLiteral("Em Monitoramento")}})),
            Uma("POST", "/smp", 200, ApisulTest::Resposta("cancela_smp_resposta.xml", {{QStringLiteral("OK"), QStringLiteral("true")}, {QStringLiteral("ERROS"), QString()}, {QStringLiteral("CANCELADA"), QStringLiteral("true")}})),
            Uma("POST", "/smp", 200, Insere(QStringLiteral("902")))});
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> f(Form());
    f->btn_EnviaClick();
    EXPECT_EQ(Estado(), QStringLiteral("7"));
    EXPECT_EQ(Smp(), QStringLiteral("881/2026"));
    f->btnCorrigeClick();
    EXPECT_EQ(Smp(), QStringLiteral("881/2026"));
    dialogs.ExpectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    f->btnCancelaClick();
    EXPECT_EQ(Estado(), QStringLiteral("0"));
    EXPECT_EQ(Smp(), QString());
    f->btn_EnviaClick();
    EXPECT_EQ(Estado(), QStringLiteral("7"));
    EXPECT_EQ(Smp(), QStringLiteral("902/2026"));
    const auto linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 4u);
    const char* const ids[] = {"InsereSMP", "BuscaSMP", "CancelamentoSMP", "InsereSMP"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(linhas[i].identificador.startsWith(QString::fromLatin1(ids[i]))) << linhas[i].identificador.toStdString();
}

// The settings file a workstation case reads the service's address from.
const char* const kConfigEstacao = "TORKA_TESTE_APISUL_CONFIGURACAO";

// One workstation: "Envia" on load 500 of the file named by the environment, the pane on
// the standard output. Run only by the cases below, as a process of its own.
TEST_F(MonitoramentoTest, DISABLED_EstacaoApisul)
{
    arquivo = qEnvironmentVariable(kBancoEstacao);
    ASSERT_FALSE(arquivo.isEmpty());
    DefineArquivoConfiguracaoInstalacao(qEnvironmentVariable(kConfigEstacao));
    Conecta(QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> f(Form());
    f->btn_EnviaClick();
    std::printf("%s\n", f->memoRetorno->toPlainText().toUtf8().constData());
    std::fflush(stdout);
    DefineArquivoConfiguracaoInstalacao(QString());
}

class ApisulEstacoesTest : public ApisulEnvioTest {
protected:
    std::unique_ptr<QProcess> Estacao()
    {
        qputenv(kConfigEstacao, Configuracao().toUtf8());
        return ProcessoEstacao("MonitoramentoTest.DISABLED_EstacaoApisul", arquivo);
    }
};

// Only one of them registers the load: the other finds it claimed (or, starting later, already
// registered) and sends nothing; each ends cleanly, and the service got one request.
TEST_F(ApisulEstacoesTest, TwoWorkstationsSendingOneLoadAtOnceRegisterOneSmp)
{
    QJsonObject primeira = Uma("POST", "/smp", 200, Insere(QStringLiteral("881")));
    QJsonObject segunda = Uma("POST", "/smp", 200, Insere(QStringLiteral("882")));
    primeira.insert(QStringLiteral("delay"), 1);
    segunda.insert(QStringLiteral("delay"), 1);
    Apisul({primeira, segunda});
    auto a = Estacao();
    auto b = Estacao();
    int registros = 0;
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(180000));
        const QString saida = QString::fromUtf8(p->readAll());
        EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << saida.toStdString();
        registros += saida.contains(QStringLiteral("SMP Inserido"));
        EXPECT_TRUE(saida.contains(QStringLiteral("SMP Inserido")) || saida.contains(QStringLiteral("Romaneio já possui SMP")) ||
                    saida.contains(QStringLiteral("O romaneio 500 já está sendo enviado à ApisulLog por outra estação.")))
            << saida.toStdString();
        EXPECT_FALSE(saida.contains(QStringLiteral("ORA-"))) << saida.toStdString();
    }
    EXPECT_EQ(registros, 1);
    EXPECT_EQ(servidor->requests().size(), 1);
    EXPECT_EQ(Estado(), QStringLiteral("7"));
    EXPECT_EQ(Smp(), QStringLiteral("881/2026"));
    EXPECT_EQ(LinhasLog().size(), 1u);
    EXPECT_EQ(ValorDono(QStringLiteral("SELECT reservado_apisul_por FROM torka_ven.romaneio WHERE sequencial_romaneio = 500")),
              QString())
        << "the claim is given up";
}

// A run killed while the service holds its request leaves its claim: the load stays without an
// SMP and a run within the claim's minutes sends nothing; once the claim is stale the next run
// registers (the one resend the service's lack of a query by load allows: the killed request
// may have been registered there).
TEST_F(ApisulEstacoesTest, ARunKilledDuringTheCallLeavesTheLoadUnsentAndARunAfterItsClaimRegisters)
{
    QJsonObject parada = Uma("POST", "/smp", 200, Insere(QStringLiteral("881")));
    parada.insert(QStringLiteral("delay"), 120);
    Apisul({parada});
    auto estacao = Estacao();
    QDeadlineTimer prazo(120000);
    while (servidor->requests().isEmpty() && estacao->state() == QProcess::Running && !prazo.hasExpired())
        QThread::msleep(20);
    ASSERT_EQ(servidor->requests().size(), 1) << estacao->readAll().toStdString();
    estacao->kill();
    ASSERT_TRUE(estacao->waitForFinished(30000));
    EXPECT_EQ(Smp(), QString());
    EXPECT_NE(Estado(), QStringLiteral("7"));
    EXPECT_EQ(Logs(), 0);

    Apisul({Uma("POST", "/smp", 200, Insere(QStringLiteral("883")))});
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> f(Form());
    f->btn_EnviaClick();
    EXPECT_TRUE(Pane(f.get()).contains(QStringLiteral("O romaneio 500 já está sendo enviado à ApisulLog por outra estação.")))
        << Pane(f.get()).toStdString();
    EXPECT_TRUE(servidor->requests().isEmpty());
    EXPECT_EQ(Smp(), QString());

    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET RESERVADO_APISUL_EM = SYSDATE - 11 / 1440 WHERE SEQUENCIAL_ROMANEIO = 500"));
    f->btn_EnviaClick();
    EXPECT_EQ(Estado(), QStringLiteral("7"));
    EXPECT_EQ(Smp(), QStringLiteral("883/2026"));
    EXPECT_EQ(servidor->requests().size(), 1);
    EXPECT_EQ(Logs(), 1);
}

} // namespace
} // namespace torka::integrations::testing
