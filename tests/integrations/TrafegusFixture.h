// The Trafegus tests: the trip-monitoring model with company 1 monitored by Trafegus
// (API 20 of the console with its resources, application code "417"), load 500 with a
// helper, a carrier and two invoices, and the stand-in's address put into API 20.
#pragma once

#include "MonitoramentoFixture.h"

#include <QTextEdit>

namespace torka::integrations::testing {

inline const char* const kCadastrosTrafegus = R"SQL(
UPDATE TORKA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T', CODIGO_PGR_PADRAO = 55, CODIGO_APP_TRAFEGUS = '417' WHERE CODIGO_EMPRESA = 1;
INSERT INTO TORKA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) VALUES (20, 'Trafegus', 'http://127.0.0.1:9', 'frigo', 'Senha-TG-51');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (201, 20, 'Authenticate', '/auth');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (202, 20, 'BuscarVeiculo', '/veiculo/');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (203, 20, 'EnviarVeiculo', '/veiculo');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (204, 20, 'BuscarMotorista', '/motorista/');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (205, 20, 'EnviarMotorista', '/motorista');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (206, 20, 'BuscarAjudante', '/ajudante/');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (207, 20, 'EnviarAjudante', '/ajudante');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (208, 20, 'BuscarTransportador', '/transportador/');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (209, 20, 'EnviarTransportador', '/transportador');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (210, 20, 'InserirViagem', '/viagem');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (211, 20, 'AtualizarViagem', '/viagem/:id_viagem/status');
INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (212, 20, 'cancelarViagem', '/viagem/:id_viagem/status');
UPDATE TORKA_FRO.EQUIPAMENTO SET PLACA = 'ABC 1D23', TIPO_RODADO = '01' WHERE CODIGO_EQUIPAMENTO = 3;
UPDATE TORKA_VEN.ENTIDADE SET CPF_CNPJ = '111.444.777/35' WHERE ID_ENTIDADE = 70;
INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES ('AJUDANTE8', 8, 'PEDRO AJUDANTE', 80);
INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES ('AJUDANTE9', 9, 'PEDRO OUTRA EMPRESA', 80);
INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA, CPF_CNPJ) VALUES (80, 1, '52998224725');
INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, CGC) VALUES (4, 90, 'TRANSPORTES SUL LTDA', '11222333000181');
UPDATE TORKA_VEN.ROMANEIO SET CODIGO_ENTREGADOR = 8, SEQUENCIAL_TRANSPORTADORA = 4 WHERE SEQUENCIAL_ROMANEIO = 500;
INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO, VALOR_TOTAL, SEQUENCIAL_ROMANEIO, UF, UF_DEST) VALUES (7001, 1, 101, 'I', 9001, 1500.25, 500, 'SC', 'SC');
INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO, VALOR_TOTAL, SEQUENCIAL_ROMANEIO, UF, UF_DEST) VALUES (7002, 1, 102, 'I', 9002, 999.5, 500, 'SC', 'SC')
)SQL";

class TrafegusTest : public MonitoramentoTest {
public:
    void SetUp() override
    {
        MonitoramentoTest::SetUp();
        CadastrosTrafegus();
    }
    // A new copy of the model with the Trafegus rows, no stand-in yet.
    void NovaCargaTrafegus()
    {
        servidor.reset();
        BancoNovo();
        CadastrosTrafegus();
    }
    void CadastrosTrafegus()
    {
        db::EngineSession* dono = &dono_.em(arquivo);
        db::runScript(*dono, QString::fromUtf8(kCadastrosTrafegus));
    }
    void Trafegus(const QJsonArray& script)
    {
        servidor.emplace(script);
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.INTEGRACAO_API SET URL = '%1' WHERE ID_INTEGRACAO_API = 20")
                            .arg(servidor->base()));
    }
    QString Pane(TF_IntegracaoMonitoramentoViagens* f) { return f->memoRetorno->toPlainText(); }
    QString IdVeiculo() { return ValorDono(QStringLiteral("SELECT id_integracao_trafegus FROM torka_fro.equipamento WHERE codigo_equipamento = 3")); }
    QString IdFuncionario(int codigo)
    {
        return ValorDono(QStringLiteral("SELECT id_motorista_trafegus FROM torka_rh.funcionario WHERE codigo_funcionario = %1").arg(codigo));
    }
};

} // namespace torka::integrations::testing
