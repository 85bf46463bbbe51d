// The loads of the kit manager's sends: monitoring by the load's state and its invoices'
// states, the cancellation of trips, the traceability send going on after a failed load, the
// trip-monitoring integration of the loads under key 14, and the term of commitment's loads.
#include "../EdocFixture.h"

#include "core/U_TORKA.h"
#include "edoc/frame/viagem/MonitoramentoKit.h"

namespace torka::edoc::testing {
namespace {

using expedicao::MonitoramentoKit;

class MonitoramentoKitTeste : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        ExecutaComoDono({
            "INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, UTILIZA_SISTEMA_MONITORAMENTO) VALUES (1, 'RODO', 1)",
            "INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, UTILIZA_SISTEMA_MONITORAMENTO) VALUES (2, 'SEM', 0)",
            "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ATIVO_SAFE_TRACE) VALUES (1, 'RASTREADO', 1)",
            "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ATIVO_SAFE_TRACE) VALUES (2, 'COMUM', 0)",
        });
        // load, monitoring state, carrier, invoice states, client; 607 is a transshipment of 601.
        Carga(601, nullptr, 1, {"I", "I"}, 1);
        Carga(602, "A", 1, {"C"}, 2);
        Carga(603, "M", 1, {"I"}, 1);
        Carga(604, nullptr, 1, {"I", nullptr}, 1);
        Carga(605, "M", 1, {"C"}, 2);
        Carga(606, "P", 2, {"I"}, 2);
        Carga(607, nullptr, 1, {"I"}, 2);
        ExecutaComoDono({"UPDATE TORKA_VEN.ROMANEIO SET TRANSBORDO_CARGA = 1, SEQUENCIAL_ROMANEIO_MESTRE = 601 WHERE SEQUENCIAL_ROMANEIO = 607",
                         "UPDATE TORKA_VEN.ROMANEIO SET PROTOCOLO_ENVIO_MONI = 77 WHERE SEQUENCIAL_ROMANEIO = 602"});
        LimpaClausulaIn(1);
        for (int nota = 60101; nota <= 60701; nota += 100)
            InsereClausulaIn(1, double(nota));
        kit.codigoEmpresa = [] { return 1.0; };
        kit.exibirLog = [this](const QString& t, const QColor& c) {
            log << (c == QColor(Qt::red) ? QStringLiteral("R:") : c == QColor(0, 128, 0) ? QStringLiteral("G:") : QString()) + t;
        };
        kit.enviaViagem = [this](double romaneio, double empresa, int& resultado, QString& mensagem) {
            envios << romaneio;
            EXPECT_EQ(empresa, 1.0);
            resultado = 15;
            mensagem = QStringLiteral("15 - Viagem recebida");
        };
        kit.cancelaViagem = [this](int protocolo, double romaneio, double, int& resultado, QString& mensagem) {
            cancelamentos << QStringLiteral("%1/%2").arg(romaneio).arg(protocolo);
            resultado = 1;
            mensagem = QStringLiteral("cancelada");
        };
    }
    // A load of company 1 with its invoices (ids load*100 + 1, 2, ...) in those states.
    void Carga(int romaneio, const char* estado, int transportadora, std::initializer_list<const char*> notas, int cliente)
    {
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, "
                                       "STATUS_MONITORAMENTO) VALUES (%1, 1, %2, %3)")
                            .arg(romaneio)
                            .arg(transportadora)
                            .arg(estado ? QStringLiteral("'%1'").arg(QString::fromLatin1(estado)) : QStringLiteral("NULL")));
        int i = 1;
        for (const char* s : notas) {
            const int id = romaneio * 100 + i++;
            ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SITUACAO, "
                                           "SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL, CODIGO_CLIENTE) VALUES (%1, 1, %2, %3, %1, %4)")
                                .arg(id)
                                .arg(s ? QStringLiteral("'%1'").arg(QString::fromLatin1(s)) : QStringLiteral("NULL"))
                                .arg(romaneio)
                                .arg(cliente));
        }
    }
    MonitoramentoKit kit;
    QStringList log, cancelamentos;
    QList<double> envios;
};

// Sent: a load not sent yet ("P" or none) of a monitoring carrier whose invoices are all
// issued; a transshipment load counts as its master. Cancelled: a sent load ("A" or "M") whose
// invoices are neither pending nor issued.
TEST_F(MonitoramentoKitTeste, LoadsBySendingState)
{
    kit.enviarViagensMonitoramento();
    EXPECT_EQ(envios, QList<double>{601});
    EXPECT_EQ(log, (QStringList{QString(), QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: 601"),
                                QStringLiteral("G:Envio do XML Concluído!"), QStringLiteral("G:15 - Viagem recebida")}));
    log.clear();
    kit.cancelarViagensMonitoramento();
    EXPECT_EQ(cancelamentos, (QStringList{QStringLiteral("602/77"), QStringLiteral("605/0")}));
    EXPECT_EQ(log.mid(0, 4), (QStringList{QString(), QStringLiteral("Iniciando o cancelamento da Integração da Viagem..."),
                                          QStringLiteral("G:Integração Viagem Cancelada! cancelada"), QStringLiteral("G:cancelada")}));
}

// A refusal is an error line; a failure names the load; the next load follows.
TEST_F(MonitoramentoKitTeste, AFailedLoadDoesNotStopTheNext)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_ROMANEIO = 604"));
    kit.enviaViagem = [this](double romaneio, double, int& resultado, QString& mensagem) {
        envios << romaneio;
        if (romaneio == 601)
            throw std::runtime_error("sem conexão");
        resultado = 0;
        mensagem = QStringLiteral("Placa não cadastrada");
    };
    kit.enviarViagensMonitoramento();
    EXPECT_EQ(envios, (QList<double>{601, 604}));
    EXPECT_TRUE(log.contains(QStringLiteral("R:Falha ao enviar o XML da Viagem Monitoramento do Romaneio: 601. Erro: sem conexão")));
    EXPECT_EQ(log.last(), QStringLiteral("R:Erro: Placa não cadastrada"));
}

// Traceability: the loads with an issued invoice of a client that takes part; a failure is
// written in red and the next load is still sent.
TEST_F(MonitoramentoKitTeste, TraceabilityGoesOnAfterAFailure)
{
    QList<double> enviados;
    kit.enviaPedidoSafeTrace = [&](QString& mensagem, double romaneio, double empresa) {
        EXPECT_EQ(empresa, 1.0);
        enviados << romaneio;
        if (romaneio == 601)
            throw std::runtime_error("Falha na comunicação com o WebService Safe Trace");
        mensagem = QStringLiteral("2 pedidos enviados");
    };
    kit.enviarRomaneiosSafeTrace();
    EXPECT_EQ(enviados, (QList<double>{601, 603, 604}));
    EXPECT_EQ(log.mid(0, 3), (QStringList{QString(), QStringLiteral("Iniciando o envio do XML da Safe Trace... Romaneio: 601"),
                                          QStringLiteral("R:Falha ao enviar o XML da Safe Trace do Romaneio: 601. Erro: Falha na comunicação com "
                                                         "o WebService Safe Trace")}));
    EXPECT_EQ(log.mid(3, 4), (QStringList{QString(), QStringLiteral("Iniciando o envio do XML da Safe Trace... Romaneio: 603"),
                                          QStringLiteral("G:Envio do XML Concluído!"), QStringLiteral("G:2 pedidos enviados")}));
}

// The integration after a batch: the loads under key 14 of a company on layout "T" or "A".
TEST_F(MonitoramentoKitTeste, TheTripIntegrationOfTheBatchLoads)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'T' WHERE CODIGO_EMPRESA = 1"));
    LimpaClausulaIn(14);
    for (double r : {601.0, 603.0, 604.0})
        InsereClausulaIn(14, r);
    QList<double> integradas;
    kit.integraViagem = [&](double romaneio, double) {
        integradas << romaneio;
        return MonitoramentoKit::RetornoIntegracao{romaneio == 601, QStringLiteral("retorno %1").arg(romaneio)};
    };
    kit.enviarMonitoramentoViagens();
    EXPECT_EQ(integradas, QList<double>{601});
    EXPECT_EQ(log, (QStringList{QStringLiteral("Iniciando Integração"), QStringLiteral(" "), QStringLiteral("G:Envio da Integração Concluída!"),
                                QStringLiteral("G:retorno 601")}));
    // Layout "P" is not this integration's.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'P' WHERE CODIGO_EMPRESA = 1"));
    integradas.clear();
    kit.enviarMonitoramentoViagens();
    EXPECT_TRUE(integradas.isEmpty());
}

// The term: two invoices of one load give that load once; without a template a warning.
TEST_F(MonitoramentoKitTeste, TheTermOfCommitmentPrintsEachLoadOnce)
{
    QList<QPair<double, QHash<QString, QString>>> impressos;
    QStringList avisos;
    kit.imprimeModelo = [&](double id, const QHash<QString, QString>& p) { impressos.append({id, p}); };
    kit.avisa = [&](const QString& a) { avisos << a; };
    kit.btnTermoCompromissoClick({60101, 60102}, QVariant(12.0));
    kit.btnTermoCompromissoClick({60101, 60301, 60102}, QVariant(12.0));
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_EQ(impressos[0].first, 12.0);
    EXPECT_EQ(impressos[0].second, (QHash<QString, QString>{{QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("601")}}));
    EXPECT_EQ(impressos[1].second.value(QStringLiteral("SEQUENCIAL_ROMANEIO")), QStringLiteral("601\r\n603"));
    kit.btnTermoCompromissoClick({60101}, QVariant());
    EXPECT_EQ(impressos.size(), 2);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros "
                                                 "Comerciais aba Faturamento. Verifique!")});
    // The monitoring button asks first.
    kit.confirma = [](const QString& p) {
        EXPECT_EQ(p, QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"));
        return false;
    };
    kit.BtnMonitoramentoClick(true);
    EXPECT_TRUE(envios.isEmpty());
}

} // namespace
} // namespace torka::edoc::testing
