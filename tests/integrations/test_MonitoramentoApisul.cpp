// ApisulLog through the form's buttons: the load's SMP asked for and cancelled at the
// loopback stand-in, the load's state and SMP after each step, and the log rows.
#include "ApisulFixture.h"

namespace torka::integrations::testing {
namespace {

const QString kErros = QStringLiteral(
    "<b:RetornoMensagem><b:Codigo>12</b:Codigo><b:Mensagem>Token inválido</b:Mensagem></b:RetornoMensagem>"
    "<b:RetornoMensagem><b:Codigo>13</b:Codigo><b:Mensagem>SMP inexistente</b:Mensagem></b:RetornoMensagem>");

QByteArray Busca(const QString& status, bool ok = true)
{
    return ApisulTest::Resposta("busca_smp_resposta.xml", {{QStringLiteral("OK"), ok ? QStringLiteral("true") : QStringLiteral("false")},
                                                           {QStringLiteral("ERROS"), ok ? QString() : kErros},
                                                           {QStringLiteral("STATUS"), status}});
}

QByteArray Cancela(bool ok, bool cancelada)
{
    return ApisulTest::Resposta("cancela_smp_resposta.xml",
                                {{QStringLiteral("OK"), ok ? QStringLiteral("true") : QStringLiteral("false")},
                                 {QStringLiteral("ERROS"), ok ? QString() : kErros},
                                 {QStringLiteral("CANCELADA"), cancelada ? QStringLiteral("true") : QStringLiteral("false")}});
}

TEST_F(ApisulTest, TheQueryShowsTheStatusAndClearsOnlyACancelledRefusedOrUnapprovedSmp)
{
    struct Caso {
        const char* status;
        bool limpa;
    };
    const Caso casos[] = {{"Em Monitoramento", false}, {"Cancelada", true}, {"Não aprovada", true},
                          {"Recusada", true},          {"cancelada", false}, {"Recusada ", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        GuardaSmp(QStringLiteral("881/2026"));
        Apisul({Uma("POST", "/smp", 200, Busca(QString::fromUtf8(c.status)))});
        std::unique_ptr<TF_IntegracaoMonitoramentoViagens> f(Form());
        const int antes = Logs();
        f->btnCorrigeClick();

        EXPECT_TRUE(Pane(f.get()).contains(QString::fromUtf8(c.status))) << Pane(f.get()).toStdString();
        EXPECT_EQ(Pane(f.get()).contains(QStringLiteral("Update concluído")), c.limpa);
        EXPECT_EQ(Estado(), c.limpa ? QStringLiteral("0") : QStringLiteral("7"));
        EXPECT_EQ(Smp(), c.limpa ? QString() : QStringLiteral("881/2026"));

        const auto pedidos = servidor->requests();
        ASSERT_EQ(pedidos.size(), 1);
        EXPECT_EQ(pedidos[0].header("SOAPAction"), QByteArray("\"http://tempuri.org/ISMP/BuscaSMP\""));
        const QByteArray corpo = pedidos[0].body;
        EXPECT_TRUE(corpo.contains(">4242</ns1:token>")) << corpo.toStdString();
        EXPECT_TRUE(corpo.contains("<ns2:AnoSMP>2026</ns2:AnoSMP><ns2:NumeroSMP>881</ns2:NumeroSMP>")) << corpo.toStdString();

        const auto linhas = LinhasLog();
        ASSERT_EQ(int(linhas.size()), antes + 1);
        EXPECT_EQ(linhas.back().recurso, QStringLiteral("SMP"));
        EXPECT_TRUE(linhas.back().identificador.startsWith(QStringLiteral("BuscaSMP")));
        EXPECT_EQ(linhas.back().chave, QStringLiteral("500"));
        EXPECT_TRUE(linhas.back().retorno.contains(QString::fromUtf8(c.status)));
        EXPECT_TRUE(linhas.back().envio.isEmpty());
    }
}

TEST_F(ApisulTest, ARefusedQueryShowsEachErrorAndChangesNothing)
{
    GuardaSmp(QStringLiteral("881/2026"));
    Apisul({Uma("POST", "/smp", 200, Busca(QStringLiteral("Cancelada"), false))});
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> f(Form());
    f->btnCorrigeClick();
    EXPECT_TRUE(Pane(f.get()).contains(QStringLiteral("Código: 12 - Mensagem: Token inválido")));
    EXPECT_TRUE(Pane(f.get()).contains(QStringLiteral("Código: 13 - Mensagem: SMP inexistente")));
    EXPECT_EQ(Estado(), QStringLiteral("7"));
    EXPECT_EQ(Smp(), QStringLiteral("881/2026"));
    const auto linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_TRUE(linhas[0].identificador.startsWith(QStringLiteral("BuscaSMP")));
}

TEST_F(ApisulTest, AQueryOrCancellationWithoutANumberSendsNothing)
{
    Apisul({Uma("POST", "*", 200, Busca(QStringLiteral("Cancelada")), 0)});
    for (const QString& smp : {QString(), QStringLiteral("881")}) {
        SCOPED_TRACE(smp.toStdString());
        GuardaSmp(smp, QStringLiteral("7"));
        std::unique_ptr<TF_IntegracaoMonitoramentoViagens> f(Form());
        f->btnCorrigeClick();
        dialogs.ExpectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
        f->btnCancelaClick();
        EXPECT_EQ(Pane(f.get()).count(QStringLiteral("Romaneio não possui SMP, necessita ser enviado")), 2);
        EXPECT_EQ(Smp(), smp);
    }
    EXPECT_TRUE(servidor->requests().isEmpty());
    EXPECT_EQ(Logs(), 0);
}

TEST_F(ApisulTest, AConfirmedCancellationClearsTheLoadAndASecondOneFindsNoSmp)
{
    GuardaSmp(QStringLiteral("881/2026"));
    Apisul({Uma("POST", "/smp", 200, Cancela(true, true))});
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> f(Form());
    dialogs.ExpectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    f->btnCancelaClick();
    EXPECT_TRUE(Pane(f.get()).contains(QStringLiteral("Cancelando Romaneio:500")));
    EXPECT_TRUE(Pane(f.get()).contains(QStringLiteral("Cancelamento SMP Concluído")));
    EXPECT_EQ(Estado(), QStringLiteral("0"));
    EXPECT_EQ(Smp(), QString());
    ASSERT_EQ(servidor->requests().size(), 1);
    EXPECT_EQ(servidor->requests()[0].header("SOAPAction"), QByteArray("\"http://tempuri.org/ISMP/CancelaSMP\""));
    auto linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_TRUE(linhas[0].identificador.startsWith(QStringLiteral("CancelamentoSMP")));

    dialogs.ExpectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    f->btnCancelaClick();
    EXPECT_TRUE(Pane(f.get()).contains(QStringLiteral("Romaneio não possui SMP, necessita ser enviado")));
    EXPECT_EQ(servidor->requests().size(), 1);
    EXPECT_EQ(Logs(), 1);
}

TEST_F(ApisulTest, AnUnconfirmedRefusedOrFailedCancellationKeepsTheSmp)
{
    struct Caso {
        const char* nome;
        int status;
        QByteArray corpo;
        int logs;
        const char* linha;
    };
    const Caso casos[] = {
        {"not cancelled", 200, Cancela(true, false), 0, nullptr},
        {"refused", 200, Cancela(false, false), 1, "Código: 12 - Mensagem: Token inválido"},
        {"failed", 500, "<html>indisponivel</html>", 1, "Erro: "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NovaCargaApisul();
        GuardaSmp(QStringLiteral("881/2026"));
        Apisul({Uma("POST", "/smp", c.status, c.corpo)});
        std::unique_ptr<TF_IntegracaoMonitoramentoViagens> f(Form());
        dialogs.ExpectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
        f->btnCancelaClick();
        EXPECT_EQ(Estado(), QStringLiteral("7"));
        EXPECT_EQ(Smp(), QStringLiteral("881/2026"));
        EXPECT_FALSE(Pane(f.get()).contains(QStringLiteral("Cancelamento SMP Concluído")));
        if (c.linha)
            EXPECT_TRUE(Pane(f.get()).contains(QString::fromUtf8(c.linha))) << Pane(f.get()).toStdString();
        const auto linhas = LinhasLog();
        ASSERT_GE(int(linhas.size()), c.logs);
        if (c.logs)
            EXPECT_TRUE(linhas[0].identificador.startsWith(QStringLiteral("CancelamentoSMP")));
        else
            EXPECT_TRUE(linhas.empty());
    }
}

} // namespace
} // namespace torka::integrations::testing
