// A PathFind load driven through the trip-monitoring form as the e-document managers
// drive it (FormShow, then the button's handler, then the pane's text), against the
// loopback stand-in of PathFind: every state, the log rows each call leaves, the token
// kept in the console, the refusals of the checks and a provider that fails.
#include "MonitoramentoFixture.h"
#include "RespostasHostis.h"

#include "integrations/console/ConsoleIntegracao.h"
#include "integrations/trip_monitoring/PainelEdoc.h"
#include "platform/ui/Controls.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <tuple>

namespace torka::integrations::testing {
namespace {

QString Pane(TF_IntegracaoMonitoramentoViagens* f) { return f->memoRetorno->toPlainText(); }

TEST_F(MonitoramentoTest, ALoadGoesThroughEveryPathFindStateWithOneLogRowPerCall)
{
    Provedor({Uma("POST", "/auth/login", 200, kLoginOk),
              Uma("POST", "/loading/confirm", 200, R"({"result":"ok"})"),
              Uma("POST", "/routes/R-1/release", 202, R"({"status":"PENDING"})"),
              Uma("GET", "/routes/R-1/release/status", 200, R"({"status":"RUNNING"})"),
              Uma("GET", "/routes/R-1/release/status", 200, R"({"status":"DONE"})"),
              Uma("POST", "/routes/R-1/revert", 200, R"({"status":"REVERTED"})")});
    auto* f = Form();
    EXPECT_EQ(f->Caption(), QStringLiteral("Integração Monioramento de Viagem - PathFind"));
    EXPECT_EQ(f->vIdApi, 10);

    f->btn_EnviaClick();
    EXPECT_EQ(Estado(), QStringLiteral("2"));
    EXPECT_EQ(f->vStatusCode, 202);
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Carregamento de Pedidos confirmado")));
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Liberação de Viagem enviada, utilize o botão Resolve")));
    // Each line in its colour, bold unless black, and followed by an empty line.
    for (const auto& [texto, cor, negrito] : {std::tuple{QStringLiteral("Executando Autenticação"), QColor(Qt::black), false},
                                              std::tuple{QStringLiteral("Carregamento de Pedidos confirmado"), QColor(Qt::darkGreen), true},
                                              std::tuple{QStringLiteral("Liberação de Viagem enviada"), QColor(Qt::blue), true}}) {
        const QTextCursor achado = f->memoRetorno->document()->find(texto);
        ASSERT_FALSE(achado.isNull()) << texto.toStdString();
        EXPECT_EQ(achado.charFormat().foreground().color(), cor) << texto.toStdString();
        EXPECT_EQ(achado.charFormat().fontWeight() == QFont::Bold, negrito) << texto.toStdString();
    }
    EXPECT_TRUE(Pane(f).startsWith(QStringLiteral("Executando Autenticação\n\n")));

    f->btnCorrigeClick();  // not done yet: still 2, nothing logged
    EXPECT_EQ(Estado(), QStringLiteral("2"));
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Processo de Liberação Viagem pendente no Pathfind")));
    f->btnCorrigeClick();
    EXPECT_EQ(Estado(), QStringLiteral("3"));

    dialogs.ExpectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    f->btnCancelaClick();
    EXPECT_EQ(Estado(), QStringLiteral("0"));
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Liberação de Viagem Cancelada")));

    // One login, then the token of the console for every later run.
    const auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 6);
    EXPECT_EQ(pedidos[0].path, QStringLiteral("/auth/login"));
    EXPECT_EQ(QJsonDocument::fromJson(pedidos[0].body).object(),
              (QJsonObject{{"operationCode", "OP77"}, {"userCode", "frigorifico"}, {"uuid", kSenhaApi}}));
    EXPECT_FALSE(pedidos[0].hasHeader("Authorization"));
    EXPECT_EQ(pedidos[1].body, QByteArray(R"([{"idRoute":"R-1","pois":["POI-A","POI-B"]}])"));
    EXPECT_EQ(pedidos[1].header("Content-Type"), QByteArray("application/json"));
    for (int i = 1; i < pedidos.size(); ++i)
        EXPECT_EQ(pedidos[i].header("Authorization"), QByteArray("Bearer tk-live-77aa")) << i;
    // Kept sealed.
    EXPECT_EQ(TokenApi(), QStringLiteral("tk-live-77aa"));

    const auto linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0].recurso, QStringLiteral("Authenticate"));
    EXPECT_EQ(linhas[0].identificador, QStringLiteral("Atualização Token INCLUSÃO"));
    EXPECT_EQ(linhas[0].envio, QStringLiteral(R"({"operationCode":"OP77","userCode":"frigorifico","uuid":""})"));
    EXPECT_EQ(linhas[0].retorno, QStringLiteral(R"({"token":"","expiresIn":7200})"));
    EXPECT_EQ(linhas[0].situacao, QStringLiteral("Integração Concluida"));
    EXPECT_EQ(linhas[1].identificador, QStringLiteral("Confirmação de Careregamento Concluído INCLUSÃO"));
    EXPECT_EQ(linhas[1].envio, QString::fromUtf8(pedidos[1].body));
    EXPECT_EQ(linhas[1].chave, QStringLiteral("500"));
    EXPECT_EQ(linhas[2].recurso, QStringLiteral("consultarliberacaoViagem"));
    EXPECT_EQ(linhas[2].identificador, QStringLiteral("Liberação de Viagem Concluído INCLUSÃO"));
    EXPECT_EQ(linhas[2].envio, servidor->url(QStringLiteral("/routes/R-1/release")));
    EXPECT_EQ(linhas[3].recurso, QStringLiteral("consultaliberacaoViagem"));
    EXPECT_EQ(linhas[3].identificador, QStringLiteral("Processo de Liberação de Viagem Concluído INCLUSÃO"));
    EXPECT_EQ(linhas[4].identificador, QStringLiteral("Processo de Cancelamento da Liberação de Viagem Concluído INCLUSÃO"));
    EXPECT_EQ(linhas[4].retorno, QStringLiteral(R"({"status":"REVERTED"})"));
    for (const auto& l : linhas) {
        EXPECT_EQ(l.resolve, 0);
        EXPECT_FALSE(l.envio.contains(kSenhaApi) || l.retorno.contains(QStringLiteral("tk-live-77aa")));
    }
    // Every logged resource's pointer moved to the run's moment.
    EXPECT_EQ(ValorDono(QStringLiteral("SELECT ponteiro_integracao FROM torka_mat.integracao_recurso WHERE id_integracao_recurso = 101")),
              TextoPonteiro(agora));
}

TEST_F(MonitoramentoTest, TheStoredTokenIsReusedUpToTwoHoursAfterTheLastLoggedLogin)
{
    struct Caso {
        QString token;
        int minutos;
        bool login;
    };
    const Caso casos[] = {{QStringLiteral("tk-guardado"), 119, false},
                          {QStringLiteral("tk-guardado"), 120, false},
                          {QStringLiteral("tk-guardado"), 121, true},
                          {QString(), 1, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.minutos);
        Provedor({Uma("POST", "/auth/login", 200, kLoginOk), Uma("POST", "/loading/confirm", 200, "{}"),
                  Uma("POST", "/routes/R-1/release", 202, "{}")});
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = NULL"));
        TokenGuardado(c.token, c.minutos);
        auto* f = Form();
        f->btn_EnviaClick();
        const auto pedidos = servidor->requests();
        ASSERT_EQ(pedidos.size(), c.login ? 3 : 2);
        EXPECT_EQ(pedidos[0].path == QStringLiteral("/auth/login"), c.login);
        EXPECT_EQ(pedidos.back().header("Authorization"),
                  c.login ? QByteArray("Bearer tk-live-77aa") : QByteArray("Bearer ") + c.token.toUtf8());
        EXPECT_EQ(Estado(), QStringLiteral("2"));
        f->Free();
    }
}

TEST_F(MonitoramentoTest, ARefusedLoginIsLoggedAsAFailureAndStillAnchorsTheStoredToken)
{
    Provedor({Uma("POST", "/auth/login", 401, R"({"error":"invalid user Senha-PF-9931"})")});
    TokenGuardado(QStringLiteral("tk-antigo"), 300);
    auto* f = Form();
    f->btn_EnviaClick();
    EXPECT_EQ(f->vStatusCode, 401);
    EXPECT_TRUE(f->vErro);
    EXPECT_EQ(f->vIdentificador, QStringLiteral("Validação Token Pendente"));
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Erro ao executar {\"error\":\"invalid user \"}")));
    EXPECT_FALSE(Pane(f).contains(kSenhaApi));
    EXPECT_EQ(Estado(), QString());
    const auto linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].identificador, QStringLiteral("Atualização Token Falha INCLUSÃO"));
    EXPECT_EQ(linhas[0].situacao, QStringLiteral("Integração Pendente (Falha)"));
    EXPECT_EQ(linhas[0].resolve, 1);
    EXPECT_FALSE(linhas[0].retorno.contains(kSenhaApi));

    // The failed login moved the pointer: the old token counts as valid again and is used.
    servidor.reset();
    Provedor({Uma("POST", "/loading/confirm", 200, "{}"), Uma("POST", "/routes/R-1/release", 202, "{}")});
    auto* outro = Form();
    outro->btn_EnviaClick();
    ASSERT_EQ(servidor->requests().size(), 2);
    EXPECT_EQ(servidor->requests()[0].header("Authorization"), QByteArray("Bearer tk-antigo"));
}

TEST_F(MonitoramentoTest, TheChecksRefuseEachParameterAndStateWithoutALogRowOrARequest)
{
    struct Caso {
        const char* nome;
        QStringList arranjo;  // run by the owner before the form is shown
        QString botao;
        QString mensagem;
        QString recurso;
        QString identificador;
    };
    const Caso casos[] = {
        {"no API", {QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET ID_API_CARGA_PATHFIND = NULL")}, QStringLiteral("Envia"),
         QStringLiteral("Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento"),
         QStringLiteral("Parametrização"), QStringLiteral("API não encontrada")},
        {"cancel unreleased", {QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '2'")}, QStringLiteral("Cancela"),
         QStringLiteral("Atenção viagem não liberada!"), QStringLiteral("Validação Romaneio "), QStringLiteral("Viagem não liberada")},
        {"resolve unsent", {}, QStringLiteral("Resolve"), QStringLiteral("Atenção, viagem não enviada, utilize o botão Envia"),
         QStringLiteral("Validação Romaneio Pathfind"), QStringLiteral("500")},
        {"send released", {QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '3'")}, QStringLiteral("Envia"),
         QStringLiteral("Viagem Liberada"), QStringLiteral("Validação Romaneio Pathfind"), QStringLiteral("500")},
        {"resolve released", {QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '3'")}, QStringLiteral("Resolve"),
         QStringLiteral("Viagem Liberada"), QStringLiteral("Validação Romaneio Pathfind"), QStringLiteral("500")},
        {"send in release", {QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '2'")}, QStringLiteral("Envia"),
         QStringLiteral("Viagem em Liberação, utilize a opção Resolve"), QStringLiteral("Validação Romaneio Pathfind"), QStringLiteral("500")},
        {"order without route", {QStringLiteral("UPDATE TORKA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = NULL WHERE SEQUENCIAL_PEDIDO = 9002")},
         QStringLiteral("Envia"), QStringLiteral("Atenção, pedido 9002 não possui id de monitoramento informado "),
         QStringLiteral("Validação Romaneio"), QStringLiteral("Pedido sem id de monitoramento")},
        {"no point", {QStringLiteral("UPDATE TORKA_VEN.PEDIDO SET ROTA_MONITORAMENTO_POI = NULL")}, QStringLiteral("Envia"),
         QStringLiteral("Atenção, pedido 9001 não possui poi de monitoramento informado "), QStringLiteral("Validação Romaneio"),
         QStringLiteral("Pedido sem poi de monitoramento")},
        {"trafegus without API", {QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T', ID_API_CARGA_TRAFEGUS = NULL")},
         QStringLiteral("Envia"),
         QStringLiteral("Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento"),
         QStringLiteral("Parametrização"), QStringLiteral("API não encontrada")},
        {"trafegus without plan", {QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T'")}, QStringLiteral("Envia"),
         QStringLiteral("Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento"),
         QStringLiteral("Parametrização"), QStringLiteral("Código PGR Padrão não encontrada")},
        {"trafegus scheduled", {QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T', CODIGO_PGR_PADRAO = 5"),
                                QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1'")},
         QStringLiteral("Envia"), QStringLiteral("Atenção Viagem Agendada, utilize a opção resolve!"),
         QStringLiteral("Validação Romaneio Trafegus"), QStringLiteral("500")},
        {"trafegus sent", {QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T', CODIGO_PGR_PADRAO = 5"),
                           QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '2'")},
         QStringLiteral("Envia"), QStringLiteral("Atenção Viagem Enviada!"), QStringLiteral("Validação Romaneio Trafegus"), QStringLiteral("500")},
        {"trafegus cancelled", {QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T', CODIGO_PGR_PADRAO = 5"),
                                QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '3'")},
         QStringLiteral("Cancela"), QStringLiteral("Atenção, Viagem Cancelada"), QStringLiteral("Validação Romaneio Trafegus"), QStringLiteral("500")},
        {"ravex without API", {QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'X'")}, QStringLiteral("Envia"),
         QStringLiteral("Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento"),
         QStringLiteral("Parametrização"), QStringLiteral("API não encontrada")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        BancoNovo();
        for (const QString& sql : c.arranjo)
            ExecutaComoDono(sql);
        auto* f = Form();
        const QString estado = Estado();
        if (c.botao == u"Envia") {
            f->btn_EnviaClick();
        } else if (c.botao == u"Resolve") {
            f->btnCorrigeClick();
        } else {
            dialogs.ExpectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
            f->btnCancelaClick();
        }
        EXPECT_TRUE(Pane(f).contains(c.mensagem)) << Pane(f).toStdString();
        EXPECT_FALSE(Pane(f).contains(QStringLiteral("Executando Autenticação")));
        EXPECT_EQ(f->vStatusCode, 999);
        EXPECT_TRUE(f->vErro);
        EXPECT_EQ(f->vRecurso, c.recurso);
        EXPECT_EQ(f->vIdentificador, c.identificador);
        EXPECT_EQ(Logs(), 0);
        EXPECT_EQ(Estado(), estado);
        f->Free();
    }
}

TEST_F(MonitoramentoTest, AProviderThatFailsLeavesTheStateAndWritesOneFailureRow)
{
    QJsonObject cortado = Uma("POST", "/loading/confirm", 200, R"({"result":"ok, and more to come"})");
    cortado.insert(QStringLiteral("partial"), true);
    QJsonObject parado = Uma("POST", "/loading/confirm", 200, R"({"result":"ok"})");
    parado.insert(QStringLiteral("stall"), 5);
    struct Caso {
        const char* nome;
        QJsonObject resposta;
        int status;
    };
    const Caso casos[] = {
        {"server error", Uma("POST", "/loading/confirm", 500, R"({"message":"internal"})"), 0},
        {"cut body", cortado, 0},
        {"stall", parado, 0},
        {"created is not ok", Uma("POST", "/loading/confirm", 201, R"({"result":"created"})"), 201},
        {"not json", Uma("POST", "/loading/confirm", 200, "ok"), 200},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        BancoNovo();
        TokenGuardado(QStringLiteral("tk-guardado"), 10);
        servidor.reset();
        Provedor({c.resposta});
        auto* f = Form();
        f->btn_EnviaClick();
        EXPECT_EQ(Estado(), QString());
        EXPECT_EQ(f->vStatusCode, c.status);
        EXPECT_EQ(f->vIdentificador, QStringLiteral("Confirmação de Careregamento Pendente"));
        EXPECT_TRUE(Pane(f).contains(QStringLiteral("Atenção! Falha na Confirmação do Carregamento de Pedidos - ")));
        const auto linhas = LinhasLog();
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0].recurso, QStringLiteral("confirmarCarregamento"));
        EXPECT_EQ(linhas[0].identificador, QStringLiteral("Confirmação de Careregamento Pendente INCLUSÃO"));
        EXPECT_EQ(linhas[0].envio, QStringLiteral(R"([{"idRoute":"R-1","pois":["POI-A","POI-B"]}])"));
        EXPECT_EQ(linhas[0].situacao, c.status == 0 ? QStringLiteral("ERRO DESCONHECIDO") : QStringLiteral("Integração Concluida"));
        f->Free();
    }
}

TEST_F(MonitoramentoTest, ARouteIdIsSentAsOnePathValueWhateverItHolds)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = '../admin?x=1#y/z é' WHERE SEQUENCIAL_PEDIDO = 9001"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1'"));
    TokenGuardado(QStringLiteral("tk-guardado"), 10);
    Provedor({Uma("POST", "*", 202, "{}")});
    auto* f = Form();
    f->btnCorrigeClick();
    ASSERT_EQ(servidor->requests().size(), 1);
    EXPECT_EQ(servidor->requests()[0].path, QStringLiteral("/routes/%2E%2E%2Fadmin%3Fx%3D1%23y%2Fz%20%C3%A9/release"));
    EXPECT_EQ(servidor->requests()[0].query, QString());
    EXPECT_EQ(Estado(), QStringLiteral("2"));
    EXPECT_EQ(ValorDeCaminho(QStringLiteral("R-1_a~b")), QStringLiteral("R-1_a~b"));
}

TEST_F(MonitoramentoTest, ALongReplyIsLoggedWithItsFirstTwoThousandCharacters)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '2'"));
    TokenGuardado(QStringLiteral("tk-guardado"), 10);
    const QByteArray longo = R"({"status":"DONE","detail":")" + QByteArray(3000, 'd') + R"("})";
    Provedor({Uma("GET", "/routes/R-1/release/status", 404, longo)});
    auto* f = Form();
    f->btnCorrigeClick();
    // "DONE" is what counts, whatever the status.
    EXPECT_EQ(Estado(), QStringLiteral("3"));
    const auto linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].situacao, QStringLiteral("Integração Pendente (Cliente)"));
    EXPECT_EQ(linhas[0].retorno, QString::fromUtf8(longo.left(2000)));
    EXPECT_EQ(linhas[0].mensagem, QString::fromUtf8(longo.left(2000)));
}

TEST_F(MonitoramentoTest, ALogTextLongerThanItsColumnIsCutWithAMarkAndTheRowWritten)
{
    // A message the screen keeps whole (a long summary of many orders), a key and an
    // identifier beyond their columns: the row is written, each cut text says so, and the
    // large texts stay whole.
    LinhaLogIntegracao linha;
    linha.idRecurso = 102;
    linha.identificador = QString(300, u'i');
    linha.chave = QString(150, u'c');
    linha.situacao = QStringLiteral("Integração Pendente (Cliente)");
    linha.jsonEnvio = QString(9000, u'e');
    linha.jsonRetorno = QString(9000, u'r');
    linha.mensagemRetorno = QString(6000, u'm');
    InsereLogIntegracao(linha, DateTime::fromQDateTime(QDateTime::currentDateTime()));
    const auto linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 1u);
    const QString marca = QLatin1String(kMarcaCorte);
    EXPECT_EQ(linhas[0].identificador, QString(200 - marca.size(), u'i') + marca);
    EXPECT_EQ(linhas[0].chave, QString(100 - marca.size(), u'c') + marca);
    EXPECT_EQ(linhas[0].mensagem, QString(4000 - marca.size(), u'm') + marca);
    EXPECT_EQ(linhas[0].envio, linha.jsonEnvio);
    EXPECT_EQ(linhas[0].retorno, linha.jsonRetorno);
}

TEST_F(MonitoramentoTest, AMissingLoginResourceShowsBothRefusalsAndEndsSilently)
{
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 101"));
    auto* f = Form();
    f->btn_EnviaClick();
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração")));
    EXPECT_TRUE(Pane(f).contains(
        QStringLiteral("Atenção, recurso Authenticate não parametrizado na API 10, verifique no console de Integração.")));
    EXPECT_EQ(f->vIdentificador, QStringLiteral("Recurso Pendente"));
    EXPECT_EQ(f->vJsonRetorno, QString());  // the silent abort shows an empty line under "Envia"
    EXPECT_EQ(Logs(), 0);

    // "Resolve" after the failed run: its black line is the abort's own text.
    Executa(QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1'"));
    f->btnCorrigeClick();
    EXPECT_EQ(f->vJsonRetorno, EAbort().Message());
}

TEST_F(MonitoramentoTest, TheConsoleSecretsAreReadOnlyWithTheIntegrationRole)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET TOKEN = 'tk-vivo'"));
    db::oracle::createUser(*db::EngineSession::open(arquivo), QStringLiteral("MARIA"), QStringLiteral("Outra2"));
    db::oracle::grantRole(*db::EngineSession::open(arquivo), QStringLiteral("MARIA"), QStringLiteral("TORKA_USER"));
    db::oracle::grantCompany(*db::EngineSession::open(arquivo), QStringLiteral("MARIA"), 1);
    Conecta(QStringLiteral("MARIA"), QStringLiteral("Outra2"));
    auto le = [](const QString& sql) {
        db::Query q;
        q.SQL().SetText(sql);
        q.Open();
        return q.Fields(0).AsString();
    };
    EXPECT_EQ(le(QStringLiteral("SELECT url FROM torka_mat.integracao_api WHERE id_integracao_api = 10")),
              QStringLiteral("http://127.0.0.1:9"));
    for (const char* sql : {"SELECT senha FROM torka_mat.integracao_api", "SELECT token FROM torka_mat.integracao_api"}) {
        try {
            le(QString::fromLatin1(sql));
            ADD_FAILURE() << "read: " << sql;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("ORA-01031"))) << e.Message().toStdString();
        }
    }
    // Without the role the form reaches no service: its look-up of the password is refused, and
    // the refusal is what the run shows.
    auto* f = Form();
    f->btn_EnviaClick();
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("ORA-01031: insufficient privileges"))) << Pane(f).toStdString();
    EXPECT_FALSE(Pane(f).contains(QStringLiteral("tk-vivo")));
}

TEST_F(MonitoramentoTest, CancelAnsweredNoDoesNothing)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '3'"));
    auto* f = Form();
    dialogs.ExpectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrNo);
    f->btnCancelaClick();
    EXPECT_EQ(Pane(f), QString());
    EXPECT_EQ(f->actionButton, QString());
    EXPECT_EQ(Estado(), QStringLiteral("3"));
}

TEST_F(MonitoramentoTest, WhileTheManagersPaneIsShownEveryLineGoesThere)
{
    struct Painel : PainelLogEdoc {
        bool Visivel() const override { return true; }
        void exibirLog(const QString& texto, const QColor& cor) override { linhas << texto + u'|' + cor.name(); }
        QStringList linhas;
    } painel;
    F_eDoc() = &painel;
    auto* f = Form();
    f->btnCorrigeClick();
    F_eDoc() = nullptr;
    EXPECT_EQ(Pane(f), QString());
    EXPECT_EQ(painel.linhas, (QStringList{QStringLiteral("Atenção, viagem não enviada, utilize o botão Envia|#ff0000")}));
}

TEST_F(MonitoramentoTest, AnUntrustedCertificateIsNeverAccepted)
{
    servidor.emplace(QJsonArray{Uma("POST", "/auth/login", 200, kLoginOk)}, true);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET URL = '%1'").arg(servidor->base()));
    auto* f = Form();
    f->btn_EnviaClick();
    EXPECT_EQ(f->vIdentificador, QStringLiteral("Validação Token Pendente"));
    EXPECT_EQ(f->vStatusCode, 0);
    EXPECT_TRUE(servidor->requests().isEmpty());
    EXPECT_EQ(Estado(), QString());
}

TEST_F(MonitoramentoTest, SendingALoadInStateOneConfirmsAndRequestsTheReleaseAgain)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '1'"));
    TokenGuardado(QStringLiteral("tk-guardado"), 10);
    Provedor({Uma("POST", "/loading/confirm", 200, "{}"), Uma("POST", "/routes/R-1/release", 202, "{}")});
    auto* f = Form();
    f->btn_EnviaClick();
    ASSERT_EQ(servidor->requests().size(), 2);
    EXPECT_EQ(Estado(), QStringLiteral("2"));
}

// Ravex logs in with an OAuth2 password grant sent as a form and keeps "access_token".
TEST_F(MonitoramentoTest, RavexLogsInWithAPasswordGrantForm)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'X', ID_API_RAVEX = 10"));
    Provedor({Uma("POST", "/auth/login", 200, R"({"access_token":"rvx-123456","token_type":"bearer"})")});
    auto* f = Form();
    EXPECT_EQ(f->Caption(), QStringLiteral("Integração Monioramento de Viagem - Ravex"));
    f->btn_EnviaClick();
    ASSERT_EQ(servidor->requests().size(), 1);
    const auto login = servidor->requests()[0];
    EXPECT_TRUE(login.header("Content-Type").startsWith("multipart/form-data"));
    for (const QByteArray& campo : {QByteArray("name=\"password\""), QByteArray("name=\"username\""),
                                    QByteArray("name=\"grant_type\""), kSenhaApi.toUtf8(), QByteArray("frigorifico")})
        EXPECT_TRUE(login.body.contains(campo)) << campo.constData();
    EXPECT_EQ(f->accessToken, QStringLiteral("rvx-123456"));
    const auto linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].envio, QStringLiteral("{}"));
    EXPECT_EQ(linhas[0].retorno, QStringLiteral(R"({"access_token":"","token_type":"bearer"})"));
}

// ApisulLog skips the checks and logs in with the resource "SMP"; a company without a known
// layout keeps the design caption and fails at the login resource.
TEST_F(MonitoramentoTest, ApisulLogAndUnknownLayoutsStartAtTheAuthentication)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'A', ID_API_APISUL = 10"));
    auto* f = Form();
    f->btnCorrigeClick();
    EXPECT_FALSE(Pane(f).contains(QStringLiteral("viagem não enviada")));
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Atenção, recurso SMP não parametrizado na API 10, verifique no console de Integração.")));
    EXPECT_EQ(f->vIdentificador, QStringLiteral("Recurso Pendente"));
    f->Free();

    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'Z'"));
    auto* outro = Form();
    EXPECT_EQ(outro->Caption(), QStringLiteral("Integração Monioramento de Viagem"));
    EXPECT_EQ(outro->vIdApi, 0);
    outro->btn_EnviaClick();
    EXPECT_TRUE(Pane(outro).contains(QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração")));
    EXPECT_EQ(outro->vIdentificador, QStringLiteral("Recurso Pendente"));
    EXPECT_EQ(Logs(), 0);
}

// The header shows the load, the driver (its code for PathFind) and the plate without blanks.
TEST_F(MonitoramentoTest, TheHeaderShowsTheLoadItsDriverAndPlate)
{
    auto* f = Form();
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("txtRomaneio"))->text(), QStringLiteral("500"));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("txtCodigoTransportador"))->text(), QStringLiteral("7"));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("txtNomeTransportador"))->text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("txtPlaca"))->text(), QStringLiteral("ABC1D23"));
    f->Free();
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T'"));
    auto* trafegus = Form();
    EXPECT_EQ(trafegus->findChild<QLabel*>(QStringLiteral("txtCodigoTransportador"))->text(), QStringLiteral("70"));
}

// The button's failure text by the last answer's status: mapped under "Envia", the
// exception's own text under the other buttons; a take-back without "status" leaves the
// trip released and writes nothing.
TEST_F(MonitoramentoTest, TheFailureTextFollowsTheButtonAndTheLastAnswer)
{
    TokenGuardado(QStringLiteral("tk-guardado"), 10);
    Provedor({Uma("POST", "/loading/confirm", 404, R"({"message":"no route"})")});
    auto* f = Form();
    f->btn_EnviaClick();
    EXPECT_EQ(f->vJsonRetorno, QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API"));
    EXPECT_EQ(f->vStatusCode, 404);
    auto linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].retorno, QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API"));
    EXPECT_EQ(linhas[0].situacao, QStringLiteral("Integração Pendente (Cliente)"));
    f->Free();

    CargaNoEstado(QStringLiteral("1"));
    Provedor({Uma("POST", "/routes/R-1/release", 401, R"({"message":"expired"})")});
    auto* resolve = Form();
    resolve->btnCorrigeClick();
    EXPECT_EQ(resolve->vJsonRetorno, EAbort().Message());
    EXPECT_EQ(resolve->vStatusCode, 401);
    EXPECT_TRUE(Pane(resolve).contains(QStringLiteral("Atenção! Falha na Liberação da Viagem - {\"message\":\"expired\"}")));
    linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].recurso, QStringLiteral("liberarViagem"));
    EXPECT_EQ(linhas[0].identificador, QStringLiteral("Liberação de Viagem Pendente INCLUSÃO"));
    EXPECT_EQ(linhas[0].envio, QStringLiteral("Apenas url: ") + servidor->url(QStringLiteral("/routes/R-1/release")));
    EXPECT_EQ(Estado(), QStringLiteral("1"));
    resolve->Free();

    CargaNoEstado(QStringLiteral("3"));
    Provedor({Uma("POST", "/routes/R-1/revert", 200, R"({"result":"unknown"})")});
    auto* cancela = Form();
    dialogs.ExpectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    cancela->btnCancelaClick();
    EXPECT_TRUE(Pane(cancela).contains(
        QStringLiteral("Atenção! Falha no Cancelamento da Liberação da Viagem - {\"result\":\"unknown\"}")));
    EXPECT_EQ(Estado(), QStringLiteral("3"));
    EXPECT_EQ(Logs(), 0);
}

// The frame's routines on their own: the HTTP status check, the sequence, and the log
// writer's rows (no resource: nothing; the route import's pointer left alone; the
// Trafegus message word as the row's message).
TEST_F(MonitoramentoTest, TheFrameRoutinesCheckStatusesNumberRowsAndLogByResource)
{
    // A resource the administrator set up, whose pointer the log moves.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                                   "NOME_RECURSO, PONTEIRO_INTEGRACAO) VALUES (107, 10, 'obterRotas', '01/12/2026 08:00:00')"));
    auto* f = Form();
    const struct {
        int status;
        const char* mensagem;
    } casos[] = {
        {400, "Falha de Comunicação, verifique a URL no Cadastro de API"},
        {404, "Falha de Comunicação, verifique a URL no Cadastro de API"},
        {403, "Falha de Comunicação, verifique as regras de Acesso a Internet"},
        {401, "Acesso não Autorizado, verifique as Credenciais no Cadastro de API"},
        {402, "Falha de Comunicação"},
        {405, "Falha de Comunicação"},
        {499, "Falha de Comunicação"},
        {200, nullptr}, {302, nullptr}, {500, nullptr}, {0, nullptr},
    };
    for (const auto& c : casos) {
        try {
            f->ValidaStatusHTTP(c.status);
            EXPECT_EQ(c.mensagem, nullptr) << c.status;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem ? c.mensagem : "")) << c.status;
        }
    }
    EXPECT_EQ(f->Sequence(QStringLiteral(" torka_mat.sq_integracao_log ")), 1);
    try {
        f->Sequence(QStringLiteral(" torka_mat.sq_nenhuma "));
        ADD_FAILURE() << "a missing sequence gave a value";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Sequence torka_mat.sq_nenhuma não existe!"));
    }

    f->GravaLogIntegracao(QStringLiteral("semRecurso"), 0, 10, 200, QStringLiteral("500"), QStringLiteral("{}"), QString(), QString());
    EXPECT_EQ(Logs(), 0);
    f->GravaLogIntegracao(QStringLiteral("obterRotas"), 2, 10, 200, QStringLiteral("500"), QStringLiteral("{}"), QStringLiteral("[]"), QString());
    const QString ponteiro = QStringLiteral("SELECT ponteiro_integracao FROM torka_mat.integracao_recurso WHERE id_integracao_recurso = 107");
    EXPECT_EQ(ValorDono(ponteiro), QStringLiteral("01/12/2026 08:00:00"));
    f->GravaLogIntegracao(QStringLiteral("OBTERROTAS"), 9, 10, 503, QStringLiteral("500"), QStringLiteral("{}"), QStringLiteral("[]"),
                          QStringLiteral("Rotas"));
    EXPECT_EQ(ValorDono(ponteiro), TextoPonteiro(agora));
    f->Free();

    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T'"));
    auto* trafegus = Form();
    trafegus->vMsgRetorno = QStringLiteral("Sucesso");
    trafegus->GravaLogIntegracao(QStringLiteral("obterRotas"), 1, 10, 200, QStringLiteral("500"), QStringLiteral("{}"),
                                 QStringLiteral(R"({"id":1})"), QStringLiteral("Veículo"));
    const auto linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].identificador, QStringLiteral("CONSULTA"));
    EXPECT_EQ(linhas[0].mensagem, QStringLiteral("[]"));
    EXPECT_EQ(linhas[1].identificador, QStringLiteral("Rotas"));
    EXPECT_EQ(linhas[1].situacao, QStringLiteral("Integração Pendente (Servidor)"));
    EXPECT_EQ(linhas[2].identificador, QStringLiteral("Veículo ALTERAÇÃO"));
    EXPECT_EQ(linhas[2].retorno, QStringLiteral(R"({"id":1})"));
    EXPECT_EQ(linhas[2].mensagem, QStringLiteral("Sucesso"));
}

// Every hostile login answer takes the failure path: "Erro ao executar", one failure row, no
// token stored and no load state moved; the same process then logs in and sends the load.
TEST_F(MonitoramentoTest, AHostileLoginAnswerFailsTheRunAndTheNextRunGoesThrough)
{
    for (const RespostaHostil& c : RespostasHostis(QStringLiteral("POST"), QStringLiteral("/auth/login"),
                                                   R"({"result":"ok","idRoute":"R-1"})", 3)) {
        SCOPED_TRACE(c.nome);
        BancoNovo();
        TokenGuardado(QStringLiteral("tk-antigo"), 300);
        servidor.reset();
        Provedor({c.resposta, Uma("POST", "/auth/login", 200, kLoginOk), Uma("POST", "/loading/confirm", 200, "{}"),
                  Uma("POST", "/routes/R-1/release", 202, "{}")});
        auto* f = Form();
        f->btn_EnviaClick();
        EXPECT_TRUE(f->vErro);
        EXPECT_EQ(f->vIdentificador, QStringLiteral("Validação Token Pendente"));
        EXPECT_TRUE(Pane(f).contains(QStringLiteral("Erro ao executar"))) << Pane(f).left(300).toStdString();
        EXPECT_EQ(Estado(), QString());
        EXPECT_EQ(TokenApi(), QStringLiteral("tk-antigo"));
        const auto linhas = LinhasLog();
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0].identificador, QStringLiteral("Atualização Token Falha INCLUSÃO"));
        EXPECT_LE(linhas[0].retorno.size(), 2000);
        f->Free();

        // The host is still there and answers: a new token (the failed login anchored the old
        // one, so it is made stale again) and the load sent.
        TokenGuardado(QStringLiteral("tk-antigo"), 300);
        auto* outro = Form();
        outro->btn_EnviaClick();
        EXPECT_FALSE(outro->vErro) << Pane(outro).left(300).toStdString();
        EXPECT_EQ(Estado(), QStringLiteral("2"));
        EXPECT_EQ(TokenApi(), QStringLiteral("tk-live-77aa"));
        outro->Free();
    }
}

// While the provider takes its time to answer, the screen's thread goes on with its events: a
// timer of the screen fires while the request is awaited, the window stays open under its
// handler, and the run then ends as usual.
TEST_F(MonitoramentoTest, ASlowAnswerLeavesTheScreenHandlingItsEvents)
{
    QJsonObject lenta = Uma("POST", "/auth/login", 200, kLoginOk);
    lenta.insert(QStringLiteral("delay"), 2);
    Provedor({lenta, Uma("POST", "/loading/confirm", 200, "{}"), Uma("POST", "/routes/R-1/release", 202, "{}")});
    auto* f = Form();
    f->TempoLimiteMs = 10000;
    bool aguardando = false;
    f->Transporte = [&aguardando](const net::HttpRequest& r) {
        aguardando = true;
        const net::HttpResponse resposta = net::Send(r);
        aguardando = false;
        return resposta;
    };
    // The window cannot be closed under its waiting handler.
    f->show();
    int disparosNaEspera = 0;
    bool fechouNaEspera = false;
    QTimer relogio;
    relogio.setInterval(50);
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        disparosNaEspera += aguardando;
        if (aguardando)
            fechouNaEspera = fechouNaEspera || f->close();
    });
    relogio.start();
    f->btn_EnviaClick();
    relogio.stop();
    EXPECT_GT(disparosNaEspera, 0);
    EXPECT_FALSE(fechouNaEspera);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->vErro) << Pane(f).left(300).toStdString();
    EXPECT_EQ(Estado(), QStringLiteral("2"));
    f->Free();
}

// The buttons no screen of the library shows stand on the form hidden, each wired to its
// handler, as the routing screen and the ApisulLog dispatchers find them.
TEST_F(MonitoramentoTest, TheHiddenButtonsStandOnTheFormWiredToTheirHandlers)
{
    auto* f = Form();
    const std::pair<ui::SpeedButton*, const char*> botoes[] = {
        {f->btnEnviaCarga, "Envia Carga"},   {f->btnEnviaPedidos, "Envia Pedidos"}, {f->btnProcessaRetorno, "Processa Retorno"},
        {f->btnCancelaRota, "Cancelar Rotas"}, {f->btnApisulEnvia, "Envia Apisul"}, {f->btnApisulCancela, "Cancela Apisul"},
        {f->btnApisulBusca, "Busca Apisul"},
    };
    for (const auto& [botao, texto] : botoes) {
        ASSERT_NE(botao, nullptr) << texto;
        EXPECT_EQ(botao->text(), QString::fromUtf8(texto));
        EXPECT_FALSE(botao->isVisibleTo(f)) << texto;
        EXPECT_TRUE(static_cast<bool>(botao->OnClick)) << texto;
    }
    EXPECT_TRUE(f->btn_Envia->isVisibleTo(f));
    f->Free();
}

// The provider's credentials (the bearer token, the login's password) never go over plain
// HTTP to another machine: the call is refused before anything is sent, the refusal shown.
TEST_F(MonitoramentoTest, APlainHttpProviderAddressIsRefusedBeforeSending)
{
    for (const int minutos : {10, 300}) {  // a stored token, then a login
        SCOPED_TRACE(minutos);
        BancoNovo();
        servidor.reset();
        Provedor({Uma("POST", "*", 200, kLoginOk, 0)});
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET URL = 'http://pathfind.exemplo.com.br:%1' WHERE ID_INTEGRACAO_API = 10")
                            .arg(servidor->port()));
        TokenGuardado(QStringLiteral("tk-guardado"), minutos);
        auto* f = Form();
        f->btn_EnviaClick();
        EXPECT_TRUE(Pane(f).contains(QStringLiteral("sem criptografia"))) << Pane(f).toStdString();
        EXPECT_TRUE(servidor->requests().isEmpty());
        EXPECT_EQ(Estado(), QString());
        f->Free();
    }
}

} // namespace
} // namespace torka::integrations::testing
