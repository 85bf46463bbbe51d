// Two workstations sending the same load at once, and a run killed half-way: each run
// is a process of its own (this program, running only the workstation case) on the one
// database file, against one loopback PathFind.
#include "MonitoramentoFixture.h"

#include "ProcessFiles.h"

#include <QDeadlineTimer>
#include <QTextEdit>
#include <QThread>

#include <cstdio>

namespace torka::integrations::testing {
namespace {

// One workstation: "Envia" on load 500 of the file named by the environment, the pane on
// the standard output. Run only by the cases below, as a process of its own.
TEST_F(MonitoramentoTest, DISABLED_Estacao)
{
    arquivo = qEnvironmentVariable(kBancoEstacao);
    ASSERT_FALSE(arquivo.isEmpty());
    Conecta(QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
    auto* f = Form();
    f->TempoLimiteMs = 120000;
    f->btn_EnviaClick();
    std::printf("%s\n", f->memoRetorno->toPlainText().toUtf8().constData());
    std::fflush(stdout);
}

class EstacoesTest : public MonitoramentoTest {
protected:
    std::unique_ptr<QProcess> Estacao() { return ProcessoEstacao("MonitoramentoTest.DISABLED_Estacao", arquivo); }
};

TEST_F(EstacoesTest, TwoWorkstationsSendingOneLoadAtOnceBothFinishWithTheirOwnRows)
{
    // The confirmation waits a second, so both runs are inside the provider together.
    QJsonObject lenta = Uma("POST", "/loading/confirm", 200, R"({"result":"ok"})", 0);
    lenta.insert(QStringLiteral("delay"), 1);
    Provedor({Uma("POST", "/auth/login", 200, kLoginOk, 0), lenta, Uma("POST", "/routes/R-1/release", 202, "{}", 0)});
    auto a = Estacao();
    auto b = Estacao();
    // Mostly both runs read the load before either moves it and both send; a run that starts
    // after the other moved it finds the trip in release and sends nothing. Either way each
    // run ends cleanly and every call it made left its row.
    int enviadas = 0;
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(180000));
        const QString saida = QString::fromUtf8(p->readAll());
        EXPECT_EQ(p->exitCode(), 0) << saida.toStdString();
        EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << saida.toStdString();
        const bool enviou = saida.contains(QStringLiteral("Liberação de Viagem enviada"));
        enviadas += enviou;
        EXPECT_TRUE(enviou || saida.contains(QString::fromUtf8("Viagem em Liberação, utilize a opção Resolve")))
            << saida.toStdString();
        EXPECT_FALSE(saida.contains(QStringLiteral("ORA-"))) << saida.toStdString();
    }
    EXPECT_GE(enviadas, 1);
    EXPECT_EQ(Estado(), QStringLiteral("2"));
    const auto linhas = LinhasLog();
    int confirmacoes = 0, liberacoes = 0;
    for (const auto& l : linhas) {
        confirmacoes += l.identificador.startsWith(QStringLiteral("Confirmação de Careregamento Concluído"));
        liberacoes += l.identificador.startsWith(QStringLiteral("Liberação de Viagem Concluído"));
    }
    EXPECT_EQ(confirmacoes, enviadas);
    EXPECT_EQ(liberacoes, enviadas);
    EXPECT_EQ(int(linhas.size()), servidor->requests().size());
}

TEST_F(EstacoesTest, ARunKilledHalfWayKeepsTheLastAcceptedStepAndASecondRunFinishes)
{
    QJsonObject parada = Uma("POST", "/routes/R-1/release", 202, "{}");
    parada.insert(QStringLiteral("delay"), 120);
    Provedor({Uma("POST", "/auth/login", 200, kLoginOk), Uma("POST", "/loading/confirm", 200, "{}"), parada});
    auto estacao = Estacao();
    // Killed while PathFind holds the release request.
    QDeadlineTimer prazo(120000);
    while (servidor->requests().size() < 3 && estacao->state() == QProcess::Running && !prazo.hasExpired())
        QThread::msleep(20);
    ASSERT_EQ(servidor->requests().size(), 3) << estacao->readAll().toStdString();
    estacao->kill();
    ASSERT_TRUE(estacao->waitForFinished(30000));
    EXPECT_EQ(Estado(), QStringLiteral("1"));
    const auto antes = LinhasLog();
    ASSERT_EQ(antes.size(), 2u);
    EXPECT_EQ(antes[1].identificador, QStringLiteral("Confirmação de Careregamento Concluído INCLUSÃO"));

    // The next "Envia" from state 1 confirms again and requests the release with the kept token.
    servidor.reset();
    Provedor({Uma("POST", "/loading/confirm", 200, "{}"), Uma("POST", "/routes/R-1/release", 202, "{}")});
    auto* f = Form();
    f->btn_EnviaClick();
    EXPECT_EQ(servidor->requests().size(), 2);
    EXPECT_EQ(Estado(), QStringLiteral("2"));
    EXPECT_EQ(LinhasLog().size(), 4u);
}

} // namespace
} // namespace torka::integrations::testing
