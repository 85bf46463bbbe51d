// The Ravex trip send run by processes of their own on one database file: killed while the
// service holds its request, and run twice at once. The send records the load in one
// statement after the service's answer, and it has no claim of the load: these tests show
// what that gives.
#include "MonitoramentoFixture.h"

#include "integrations/soap/U_IntegracaoMonitoramento.h"
#include "platform/db/DatabaseModel.h"
#include "platform/net/ServidorHttpTeste.h"

#include <QDeadlineTimer>
#include <QThread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace torka;
using namespace torka::integrations::soap;
using namespace torka::test::soap;
using torka::test::Resposta;
using torka::test::ServidorHttpTeste;

namespace {

const QString kCaminhoProcessos = QStringLiteral("/sivirafull/Service.asmx");

test::DatabaseModel& ModeloEnvioViagem()
{
    static test::DatabaseModel modelo([](db::EngineSession& dono) {
        for (const char* sql : kTabelasMonitoramento)
            dono.execute(QString::fromUtf8(sql));
    });
    return modelo;
}

class EnvioViagemProcessos : public ServicosSoapTeste {
protected:
    void SetUp() override
    {
        ServicosSoapTeste::SetUp();
        arquivo = pasta.filePath(QStringLiteral("torka.db"));
        ModeloEnvioViagem().copyTo(arquivo);
    }
    void TearDown() override
    {
        base.reset();
        servidor.reset();
        ServicosSoapTeste::TearDown();
    }
    // The stand-in answering the send with the recorded reply: after `espera` seconds for
    // the first request (0: at once), at once for the others.
    void Servico(int espera)
    {
        const QByteArray resposta = Gravado(QStringLiteral("ravex/importar_viagem_resposta.xml"));
        QJsonObject primeira = Resposta(QStringLiteral("POST"), kCaminhoProcessos, 200, resposta);
        primeira.insert(QStringLiteral("times"), 1);
        if (espera > 0)
            primeira.insert(QStringLiteral("delay"), espera);
        servidor.emplace(QJsonArray{primeira, Resposta(QStringLiteral("POST"), kCaminhoProcessos, 200, resposta)});
        db::EngineSession::open(arquivo)->execute(
            QStringLiteral("UPDATE torka_ven.parametros SET web_service_url = '%1' WHERE codigo_empresa = 1").arg(servidor->url(kCaminhoProcessos)));
        PermiteHttp();
        base = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        base->Params().Assign(QStringList{QStringLiteral("PATH=") + arquivo});
        base->Open();
    }
    // A process of its own that sends load 500 and ends: 0 when the send reported success.
    pid_t Estacao()
    {
        const pid_t filho = fork();
        if (filho == 0) {
            QString envio, retorno, mensagem;
            int resultado = 0;
            EnviaViagemMonitoramento(envio, retorno, resultado, 1, 500, true, mensagem);
            _exit(resultado > 0 ? 0 : 1);
        }
        return filho;
    }
    // Waits until the stand-in has received n requests.
    bool Recebidas(int n)
    {
        QDeadlineTimer prazo(60000);
        while (servidor->requests().size() < n && !prazo.hasExpired())
            QThread::msleep(10);
        return servidor->requests().size() >= n;
    }
    QString Carga()
    {
        return test::LinhasDono(arquivo, QStringLiteral("SELECT NVL(status_monitoramento, 'P'), protocolo_envio_moni,\n"
                                                        "       NVL2(xml_envio_monitoramento, 'copias', 'sem copias')\n"
                                                        "  FROM torka_ven.romaneio WHERE sequencial_romaneio = 500"));
    }

    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<db::Database> base;
    std::optional<ServidorHttpTeste> servidor;
};

// Killed while the service holds its request: the load is left as it was, pending and
// without copies (never half recorded), and the next send goes out again and records
// the trip. The service got the trip twice, under the same identifier (the load).
TEST_F(EnvioViagemProcessos, ASendKilledHalfWayLeavesTheLoadPending)
{
    Servico(30);
    const pid_t filho = Estacao();
    ASSERT_GT(filho, 0);
    ASSERT_TRUE(Recebidas(1));
    kill(filho, SIGKILL);
    int estado = 0;
    waitpid(filho, &estado, 0);
    ASSERT_TRUE(WIFSIGNALED(estado));
    EXPECT_EQ(Carga(), QStringLiteral("P  sem copias"));

    QString envio, retorno, mensagem;
    int resultado = 0;
    EnviaViagemMonitoramento(envio, retorno, resultado, 1, 500, true, mensagem);
    EXPECT_GT(resultado, 0) << mensagem.toStdString();
    EXPECT_EQ(Carga(), QStringLiteral("A %1 copias").arg(resultado));
    const auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0].body, pedidos[1].body);
}

// Two workstations sending the same load at once both send it (nothing claims the load
// while its trip is on its way) and both record the one answer; the callers send only
// pending loads, so a second send after the first was recorded does not happen.
TEST_F(EnvioViagemProcessos, TwoSendsAtOnceBothGoOut)
{
    Servico(0);
    const pid_t a = Estacao(), b = Estacao();
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    for (pid_t filho : {a, b}) {
        int estado = 0;
        waitpid(filho, &estado, 0);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    EXPECT_EQ(servidor->requests().size(), 2);
    EXPECT_TRUE(Carga().startsWith(u"A ")) << Carga().toStdString();
}

} // namespace
