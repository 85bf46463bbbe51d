// Trafegus through the form's "Envia": the registry searches and sends with their
// stored ids, headers, addresses and log rows, against the loopback stand-in.
#include "TrafegusFixture.h"
#include "RespostasHostis.h"

#include <functional>

namespace torka::integrations::testing {
namespace {

const QByteArray kAchado = R"({"codigo":"4401"})";
const QByteArray kNada = R"({"codigo":""})";

TEST_F(TrafegusTest, KnownVehicleDriverHelperAndCarrierAreFoundAndTheirIdsKept)
{
    Trafegus({Uma("GET", "/veiculo/ABC1D23", 200, R"({"codigo":"V-77"})"),
              Uma("GET", "/motorista/111%2E444%2E777%2F35", 200, R"({"dados":{"codigo":"5505"}})"),
              Uma("GET", "/ajudante/52998224725", 200, R"({"codigo":"5509"})"),
              Uma("GET", "/transportador/11222333000181", 200, R"({"codigo":"T-3"})")});
    auto* f = Form();
    EXPECT_EQ(f->Caption(), QStringLiteral("Integração Monioramento de Viagem - Trafegus"));
    f->btn_EnviaClick();
    EXPECT_FALSE(f->vErro) << Pane(f).toStdString();

    EXPECT_EQ(IdVeiculo(), QStringLiteral("V-77"));
    EXPECT_EQ(IdFuncionario(7), QStringLiteral("5505"));
    // Every employee row of the helper's entity gets the id.
    EXPECT_EQ(IdFuncionario(8), QStringLiteral("5509"));
    EXPECT_EQ(IdFuncionario(9), QStringLiteral("5509"));

    // The four searches, then the trip's insertion (unanswered here).
    const auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 5);
    for (const auto& p : pedidos) {
        EXPECT_EQ(p.header("X-App-Trafegus"), QByteArray("417"));
        EXPECT_EQ(p.header("Authorization"), "Basic " + QByteArray("frigo:Senha-TG-51").toBase64());
    }
    // The log rows name the resource without the plate or document.
    const auto linhas = LinhasLog();
    ASSERT_GE(linhas.size(), 4u);
    const std::array<std::pair<const char*, const char*>, 4> esperado{{
        {"BuscarVeiculo Placa: ABC1D23", "500"},
        {"BuscarMotorista Romaneio: 500", "70"},
        {"BuscarAjudante Romaneio:500", "80"},
        {"BuscarTransportador Romaneio: 500", "11222333000181"},
    }};
    for (size_t i = 0; i < esperado.size(); ++i) {
        EXPECT_TRUE(linhas[i].identificador.contains(QString::fromUtf8(esperado[i].first))) << linhas[i].identificador.toStdString();
        EXPECT_EQ(linhas[i].chave, QString::fromUtf8(esperado[i].second));
        // Without the server's address: its port may hold any of the digits.
        const QString enviado = QString(linhas[i].envio).remove(servidor->base());
        EXPECT_FALSE(enviado.contains(QStringLiteral("ABC1D23")) || enviado.contains(QStringLiteral("111")) ||
                     enviado.contains(QStringLiteral("5299")) || enviado.contains(QStringLiteral("1122")))
            << linhas[i].envio.toStdString();
        EXPECT_EQ(linhas[i].mensagem, QStringLiteral("Sucesso"));
    }
    EXPECT_EQ(linhas[0].envio, servidor->url(QStringLiteral("/veiculo/")));
}

TEST_F(TrafegusTest, TheLogKeepsTheSearchedDocumentOnlyWhereTheParametersSaySo)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET LOG_DOCUMENTO_TRAFEGUS = 1"));
    Executa(QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET CODIGO_ENTREGADOR = NULL"));
    Trafegus({Uma("GET", "*", 200, kAchado, 0)});
    auto* f = Form();
    f->btn_EnviaClick();
    const auto linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 3);  // no helper: no helper search
    EXPECT_EQ(linhas[0].envio, servidor->url(QStringLiteral("/veiculo/ABC1D23")));
    EXPECT_EQ(linhas[1].envio, servidor->url(QStringLiteral("/motorista/111%2E444%2E777%2F35")));
}

TEST_F(TrafegusTest, UnknownOnesAreSentWithTheirBodiesAndTheIdsTrafegusGives)
{
    Trafegus({Uma("GET", "/veiculo/ABC1D23", 200, kNada),
              Uma("POST", "/veiculo", 200, R"({"retorno":{"codigo_veiculo":"V-1"}})"),
              Uma("GET", "/motorista/111%2E444%2E777%2F35", 200, "{}"),
              Uma("POST", "/motorista", 200, R"({"codigo_motorista":"5501"})"),
              Uma("GET", "/ajudante/52998224725", 200, kNada),
              Uma("POST", "/ajudante", 200, R"({"codigo_embarcador":"5502"})"),
              Uma("GET", "/transportador/11222333000181", 200, kNada),
              Uma("POST", "/transportador", 200, R"({"codigo_transportador":"T-1"})")});
    auto* f = Form();
    f->btn_EnviaClick();
    EXPECT_FALSE(f->vErro) << Pane(f).toStdString();
    EXPECT_EQ(IdVeiculo(), QStringLiteral("V-1"));
    EXPECT_EQ(IdFuncionario(7), QStringLiteral("5501"));
    EXPECT_EQ(IdFuncionario(8), QStringLiteral("5502"));

    const auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 9);
    EXPECT_EQ(pedidos[1].body, QByteArray(R"({"veiculo":[{"placa":"ABC1D23","tipo_veiculo":"3"}]})"));
    EXPECT_EQ(pedidos[1].header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(pedidos[3].body, QByteArray(R"({"motorista":[{"cpf_motorista":"111.444.777/35","nome":"JOSE DA SILVA"}]})"));
    EXPECT_EQ(pedidos[5].body, QByteArray(R"({"ajudante":[{"cpf_ajudante":"52998224725","nome":"PEDRO AJUDANTE"}]})"));
    EXPECT_EQ(pedidos[7].body, QByteArray(R"({"transportador":[{"documento_transportador":"11222333000181","tipo_pessoa":"pjur","nome":"TRANSPORTES SUL LTDA","razao_social":"TRANSPORTES SUL LTDA"}]})"));
    for (const char* linha : {"Veículo não encontrado, iniciando inclusão do veículo", "Veículo enviado com sucesso!",
                              "Motorista enviado com sucesso!", "Ajudante enviado com sucesso!",
                              "Transportador enviado com sucesso!"})
        EXPECT_TRUE(Pane(f).contains(QString::fromUtf8(linha))) << linha;
}

TEST_F(TrafegusTest, VehicleTypeCodesFollowTheTable)
{
    for (const auto& [rodado, codigo] : {std::pair{"00", "1"}, std::pair{"03", "2"}, std::pair{"04", "5"},
                                         std::pair{"05", "6"}, std::pair{"02", "7"}, std::pair{"4", ""}}) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FRO.EQUIPAMENTO SET TIPO_RODADO = '%1'").arg(QLatin1String(rodado)));
        Trafegus({Uma("GET", "/veiculo/ABC1D23", 200, kNada), Uma("POST", "/veiculo", 200, R"({"error":["x"]})")});
        auto* f = Form();
        f->btn_EnviaClick();
        ASSERT_EQ(servidor->requests().size(), 2);
        EXPECT_EQ(QJsonDocument::fromJson(servidor->requests()[1].body)["veiculo"][0]["tipo_veiculo"].toString(),
                  QString::fromLatin1(codigo)) << rodado;
        delete f;
    }
}

TEST_F(TrafegusTest, ARefusedSendStopsTheChainExceptTheHelpers)
{
    // The driver refused: a row with 999, nothing searched after it.
    Trafegus({Uma("GET", "/veiculo/ABC1D23", 200, kAchado), Uma("GET", "/motorista/111%2E444%2E777%2F35", 200, kNada),
              Uma("POST", "/motorista", 200, R"({"error":["CPF inválido"]})")});
    auto* f = Form();
    f->btn_EnviaClick();
    EXPECT_TRUE(f->vErro);
    EXPECT_EQ(servidor->requests().size(), 3);
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Falha! [\"CPF inválido\"]"))) << Pane(f).toStdString();
    auto linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1].situacao, QStringLiteral("Integração Pendente (Falha)"));
    EXPECT_EQ(linhas[1].mensagem, QStringLiteral("Falha"));
    EXPECT_TRUE(IdFuncionario(7).isEmpty());
    delete f;

    // The vehicle refused: no row; the helper refused: two rows and the carrier still searched.
    NovaCargaTrafegus();
    Trafegus({Uma("GET", "/veiculo/ABC1D23", 200, kNada), Uma("POST", "/veiculo", 200, R"({"error":["placa"]})")});
    f = Form();
    f->btn_EnviaClick();
    EXPECT_TRUE(f->vErro);
    EXPECT_EQ(Logs(), 0);
    delete f;

    NovaCargaTrafegus();
    Trafegus({Uma("GET", "/veiculo/ABC1D23", 200, kAchado), Uma("GET", "/motorista/111%2E444%2E777%2F35", 200, kAchado),
              Uma("GET", "/ajudante/52998224725", 200, kNada), Uma("POST", "/ajudante", 200, R"({"error":"cpf"})"),
              Uma("GET", "/transportador/11222333000181", 200, kAchado)});
    f = Form();
    f->btn_EnviaClick();
    EXPECT_FALSE(f->vErro);
    EXPECT_EQ(servidor->requests().size(), 6);  // and the trip's insertion
    linhas = LinhasLog();
    ASSERT_GE(linhas.size(), 6u);  // vehicle, driver, helper search, helper send twice, carrier
    EXPECT_TRUE(linhas[3].identificador.contains(QStringLiteral("EnviarAjudante Romaneio: 500")));
    EXPECT_EQ(linhas[4].situacao, QStringLiteral("Integração Pendente (Falha)"));
}

TEST_F(TrafegusTest, FailedSearchesFillTheFailureRowAndEndTheRun)
{
    // Refused credentials: the mapped message, the status, nothing after the vehicle.
    Trafegus({Uma("GET", "/veiculo/ABC1D23", 401, R"({"error":"auth"})")});
    auto* f = Form();
    f->btn_EnviaClick();
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Atenção! Falha na Busca de Veículo - {\"error\":\"auth\"}")));
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Acesso não Autorizado, verifique as Credenciais no Cadastro de API")));
    EXPECT_EQ(f->vStatusCode, 401);
    EXPECT_EQ(f->vRecurso, QStringLiteral("BuscarVeiculo"));
    EXPECT_EQ(servidor->requests().size(), 1);
    auto linhas = LinhasLog();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].recurso, QStringLiteral("BuscarVeiculo"));
    delete f;

    // The helper's "codigo" found only deeper: no id, the exception path.
    NovaCargaTrafegus();
    Trafegus({Uma("GET", "/veiculo/ABC1D23", 200, kAchado), Uma("GET", "/motorista/111%2E444%2E777%2F35", 200, kAchado),
              Uma("GET", "/ajudante/52998224725", 200, R"({"lista":[{"codigo":"5503"}]})")});
    f = Form();
    f->btn_EnviaClick();
    EXPECT_TRUE(Pane(f).contains(QStringLiteral("Atenção! Falha na Busca do Ajudante - ")));
    EXPECT_EQ(f->vIdentificador, QStringLiteral("BuscarAjudante Romaneio:500"));
    EXPECT_EQ(f->vJsonEnvio, QStringLiteral("{}"));
    EXPECT_TRUE(IdFuncionario(8).isEmpty());
    EXPECT_EQ(servidor->requests().size(), 3);
    delete f;

    // A resource missing from the console: refused before any request.
    NovaCargaTrafegus();
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 204"));
    Trafegus({Uma("GET", "/veiculo/ABC1D23", 200, kAchado)});
    f = Form();
    f->btn_EnviaClick();
    EXPECT_EQ(f->vIdentificador, QStringLiteral("Autenticação Pendente"));
    EXPECT_EQ(f->vRecurso, QStringLiteral("BuscarMotorista"));
    EXPECT_EQ(servidor->requests().size(), 1);
    delete f;
}

// The three updates: a PUT of the row's data, bare, to the resource and the row's key; on
// status 200 the id of the answer is kept and an update row logged; another status does
// nothing; an answer that cannot be read, or has no id, fails and keeps the stored id.
class AtualizacaoTrafegusTest : public TrafegusTest {
public:
    void SetUp() override
    {
        TrafegusTest::SetUp();
        Recursos();
    }
    // The update resources, and ids stored by earlier runs.
    void Recursos()
    {
        ExecutaComoDono(QStringLiteral(
            "INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (213, 20, 'AtualizarVeiculo', '/veiculo/')"));
        ExecutaComoDono(QStringLiteral(
            "INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (214, 20, 'AtualizarMotorista', '/motorista/')"));
        ExecutaComoDono(QStringLiteral(
            "INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (215, 20, 'AtualizarAjudante', '/ajudante/')"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_TRAFEGUS = 'V-OLD'"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = 5000"));
    }
    struct Operacao {
        const char* nome;
        bool (TF_IntegracaoMonitoramentoViagens::*rotina)(double, const QString&);
        const char* caminho;
        const char* corpo;
        const char* resposta;  // accepted, with the new id
        const char* primeiraLinha;
        const char* falha;
        std::function<QString(AtualizacaoTrafegusTest&)> id;
        const char* novoId;
        const char* chave;
        const char* idAntigo;
    };
    std::vector<Operacao> Operacoes()
    {
        return {
            {"AtualizarVeiculo", &TF_IntegracaoMonitoramentoViagens::AtualizarVeiculo, "/veiculo/ABC1D23",
             R"({"placa":"ABC1D23","tipo_veiculo":"3"})", R"({"dados":{"codigo":"V-9"}})", "Atualizando veículo",
             "Atenção! Falha na Busca de Veículo - ", [](AtualizacaoTrafegusTest& t) { return t.IdVeiculo(); }, "V-9", "500", "V-OLD"},
            {"AtualizarMotorista", &TF_IntegracaoMonitoramentoViagens::AtualizarMotorista, "/motorista/5000",
             R"({"cpf_motorista":"111.444.777/35","nome":"JOSE DA SILVA"})", R"({"codigo":"5507"})", "Atualizando motorista",
             "Atenção! Falha na Atualização do Motorista - ", [](AtualizacaoTrafegusTest& t) { return t.IdFuncionario(7); }, "5507", "70", "5000"},
            {"AtualizarAjudante", &TF_IntegracaoMonitoramentoViagens::AtualizarAjudante, "/ajudante/52998224725",
             R"({"cpf_ajudante":"52998224725","nome":"PEDRO AJUDANTE"})", R"({"codigo_embarcador":"5508"})", "Atualizando judante",
             "Atenção! Falha na Atualização do Ajudante - ", [](AtualizacaoTrafegusTest& t) { return t.IdFuncionario(9); }, "5508", "80", "5000"},
        };
    }
    // The operation run as a caller would: the authentication first; the raised message, if any.
    bool Roda(TF_IntegracaoMonitoramentoViagens* f, const Operacao& op)
    {
        try {
            f->Autenticacao(20, QStringLiteral("Authenticate"));
            (f->*op.rotina)(20, QString::fromUtf8(op.nome));
            return true;
        } catch (const Exception&) {
            return false;
        }
    }
};

TEST_F(AtualizacaoTrafegusTest, AnAcceptedUpdateKeepsTheNewIdAndLogsAnUpdate)
{
    for (const Operacao& op : Operacoes()) {
        SCOPED_TRACE(op.nome);
        NovaCargaTrafegus();
        Recursos();
        Trafegus({Uma("PUT", QString::fromUtf8(op.caminho), 200, op.resposta)});
        auto* f = Form();
        EXPECT_TRUE(Roda(f, op)) << Pane(f).toStdString();
        ASSERT_EQ(servidor->requests().size(), 1);
        EXPECT_EQ(servidor->requests()[0].method, QByteArray("PUT"));
        EXPECT_EQ(QString::fromUtf8(servidor->requests()[0].body), QString::fromUtf8(op.corpo));
        EXPECT_EQ(servidor->requests()[0].header("X-App-Trafegus"), QByteArray("417"));
        EXPECT_EQ(op.id(*this), QString::fromUtf8(op.novoId));
        EXPECT_TRUE(Pane(f).contains(QString::fromUtf8(op.primeiraLinha)));
        const auto linhas = LinhasLog();
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_TRUE(linhas[0].identificador.endsWith(QStringLiteral("ALTERAÇÃO"))) << linhas[0].identificador.toStdString();
        EXPECT_EQ(linhas[0].chave, QString::fromUtf8(op.chave));
        EXPECT_EQ(linhas[0].envio, QString::fromUtf8(op.corpo));
        f->Free();
    }
}

TEST_F(AtualizacaoTrafegusTest, AnotherStatusOrAHostileAnswerKeepsTheStoredId)
{
    for (const Operacao& op : Operacoes()) {
        const QString caminho = QString::fromUtf8(op.caminho);
        std::vector<RespostaHostil> casos = RespostasHostis(QStringLiteral("PUT"), caminho, R"({"placa":"ABC1D23"})", 3);
        casos.push_back({"refused", Uma("PUT", caminho, 404, R"({"error":["não encontrado"]})"), true});
        for (const RespostaHostil& c : casos) {
            SCOPED_TRACE(std::string(op.nome) + " / " + c.nome);
            NovaCargaTrafegus();
            Recursos();
            Trafegus({c.resposta, Uma("PUT", caminho, 200, op.resposta)});
            auto* f = Form();
            const bool terminou = Roda(f, op);
            EXPECT_EQ(op.id(*this), QString::fromUtf8(op.idAntigo));
            const QString nome = QString::fromUtf8(c.nome);
            // A redirect or another status is not status 200: nothing is done and nothing raised.
            if (nome == u"refused" || nome == u"redirect") {
                EXPECT_TRUE(terminou) << Pane(f).toStdString();
                EXPECT_TRUE(LinhasLog().empty());
            } else {
                EXPECT_FALSE(terminou);
                EXPECT_EQ(f->vRecurso, QString::fromUtf8(op.nome));
                EXPECT_EQ(f->vIdentificador, QStringLiteral("500"));
                EXPECT_TRUE(Pane(f).contains(QString::fromUtf8(op.falha))) << Pane(f).toStdString();
            }
            f->Free();
            // The same process goes on: the next update is answered and kept.
            auto* outro = Form();
            EXPECT_TRUE(Roda(outro, op)) << Pane(outro).toStdString();
            EXPECT_EQ(op.id(*this), QString::fromUtf8(op.novoId));
            outro->Free();
        }
    }
}

} // namespace
} // namespace torka::integrations::testing
