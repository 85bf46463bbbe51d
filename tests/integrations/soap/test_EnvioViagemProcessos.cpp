// The Ravex trip send run by processes of their own on one database file: killed while the
// service holds its request, and run twice at once. The send claims the load, reads its state
// again under the claim and records the answer in one statement: nothing goes out twice.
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
// without copies (never half recorded), and its claim keeps another send from going out
// while it is fresh; once it is that old the next send takes it over and records the trip.
TEST_F(EnvioViagemProcessos, ASendKilledHalfWayIsNotSentAgainWhileItsClaimHolds)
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
    EXPECT_LT(resultado, 0);
    EXPECT_EQ(mensagem, QStringLiteral("Atenção! A viagem do romaneio 500 já está sendo enviada ao monitoramento por outra "
                                       "estação."));
    EXPECT_EQ(servidor->requests().size(), 1);
    EXPECT_EQ(Carga(), QStringLiteral("P  sem copias"));

    db::EngineSession::open(arquivo)->execute(QStringLiteral(
        "UPDATE torka_ven.romaneio SET reservado_monitoramento_em = SYSDATE - 11 / 1440 WHERE sequencial_romaneio = 500"));
    EnviaViagemMonitoramento(envio, retorno, resultado, 1, 500, true, mensagem);
    EXPECT_GT(resultado, 0) << mensagem.toStdString();
    EXPECT_EQ(Carga(), QStringLiteral("A %1 copias").arg(resultado));
    EXPECT_EQ(servidor->requests().size(), 2);
    EXPECT_EQ(test::LinhasDono(arquivo, QStringLiteral("SELECT NVL(reservado_monitoramento_por, 'livre') FROM torka_ven.romaneio "
                                                       "WHERE sequencial_romaneio = 500")),
              QStringLiteral("livre"));
}

// Two workstations sending the same load at once: one claims it and sends, the other is
// refused (or, coming after the first recorded the trip, finds it sent); one request, the
// trip recorded once.
TEST_F(EnvioViagemProcessos, TwoSendsAtOnceSendOnce)
{
    Servico(2);
    const pid_t a = Estacao(), b = Estacao();
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    int sucessos = 0;
    for (pid_t filho : {a, b}) {
        int estado = 0;
        waitpid(filho, &estado, 0);
        ASSERT_TRUE(WIFEXITED(estado));
        sucessos += WEXITSTATUS(estado) == 0;
    }
    EXPECT_EQ(sucessos, 1);
    EXPECT_EQ(servidor->requests().size(), 1);
    EXPECT_TRUE(Carga().startsWith(u"A ")) << Carga().toStdString();

    // A later send of the recorded load sends nothing.
    QString envio, retorno, mensagem;
    int resultado = 0;
    EnviaViagemMonitoramento(envio, retorno, resultado, 1, 500, true, mensagem);
    EXPECT_LT(resultado, 0);
    EXPECT_TRUE(mensagem.startsWith(u"Atenção! A viagem do romaneio 500 já foi enviada ao monitoramento")) << mensagem.toStdString();
    EXPECT_EQ(servidor->requests().size(), 1);
}

} // namespace
