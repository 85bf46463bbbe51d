// The receivables' tests: a database file built from db/schema, "Data_Base" connected as
// JOAO (companies 1 and 2, company 1 current), the scripted dialogs of the screens, and
// the few registry rows a title needs: two companies, clients with active and inactive
// entities, revenue and expense accounts, species, currencies, banks and accounts.
#pragma once

#include "platform/db/ConexaoDono.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/Packages.h"
#include "platform/db/packages/PackageSupport.h"
#include "platform/ui/ScreenTest.h"
#include "SourceDir.h"

#include <QDate>
#include <QTemporaryDir>
#include <memory>

namespace torka::receivables::testing {

inline const char* const kCadastros = R"SQL(
INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'FRIGORIFICO DEMO LTDA', 1);
INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (2, 'FRIGORIFICO FILIAL SUL', 1);
INSERT INTO TORKA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 2);
INSERT INTO TORKA.CONFIG_TORKA (ATIVA_LOG_AUDITORIA, MOEDA_NACIONAL, CALCULO_MORA, CALCULO_MULTA) VALUES (0, 1, 'METODO_A', 'METODO_A');
INSERT INTO TORKA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$');
INSERT INTO TORKA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'DOLAR', 'US$');
INSERT INTO TORKA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO_ESPECIE_TITULO) VALUES (1, 'DM', 'DUPLICATA MERCANTIL');
INSERT INTO TORKA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO_ESPECIE_TITULO) VALUES (2, 'NP', 'NOTA PROMISSORIA');
INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (10, 1);
INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (11, 0);
INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, ID_ENTIDADE, CIDADE) VALUES (100, 'ACOUGUE BOM CORTE LTDA', 'BOM CORTE', '11.111.111/0001-11', 10, 'SAO PAULO');
INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, ID_ENTIDADE, CIDADE) VALUES (101, 'MERCADO FECHADO SA', 'FECHADO', '22.222.222/0001-22', 11, 'CAMPINAS');
INSERT INTO TORKA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (7, 'AGENTE NORTE', 10);
INSERT INTO TORKA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (8, 'AGENTE INATIVO', 11);
INSERT INTO TORKA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R');
INSERT INTO TORKA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, 'DESPESAS', 'D');
INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (300, 'VENDA DE SUBPRODUTOS', 1, 1, 1);
INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (301, 'ENERGIA ELETRICA', 2, 1, 1);
INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (302, 'RECEITA COM RATEIO', 1, 1, 1);
INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (303, 'RECEITAS (SINTETICA)', 1, 1, 1);
INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (50, 'ABATE', 1);
INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (51, 'DESOSSA', 1);
INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (52, 'DESATIVADO', 0);
INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (3000, 1, 300, 'VENDA DE SUBPRODUTOS', 0);
INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (3020, 1, 302, 'RECEITA COM RATEIO', 1);
INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (3030, 1, 303, 'RECEITAS', 0);
INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, CODIGO_CONTA_CONTABIL_PAI, POSSUI_CENTRO_CUSTO) VALUES (3031, 1, 399, 'RECEITAS - FILHA', 3030, 0);
INSERT INTO TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (3020, 50);
INSERT INTO TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (3020, 52);
INSERT INTO TORKA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, MULTA, PERCENTUAL_MORA_DIARIA, CODIGO_BANCO) VALUES (1, 'COBRANCA ITAU', 'CO', 2, 0.5, 341);
INSERT INTO TORKA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, MULTA, PERCENTUAL_MORA_DIARIA) VALUES (2, 'CARTEIRA', 'CA', 0, 0);
INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (341, 'ITAU UNIBANCO', 5);
INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BRADESCO');
INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, NUMERO_CONTA, NOME_CONTA, ATIVA) VALUES (5, 1, 341, '12345', 'ITAU COBRANCA', 'S');
INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, NUMERO_CONTA, NOME_CONTA, ATIVA) VALUES (6, 1, 341, '99999', 'ITAU ENCERRADA', 'N');
INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, NUMERO_CONTA, NOME_CONTA, ATIVA) VALUES (7, 1, 237, '12345', 'BRADESCO MESMO NUMERO', 'S');
INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, NUMERO_CONTA, NOME_CONTA, ATIVA) VALUES (8, 3, 341, '55555', 'ITAU OUTRA EMPRESA', 'S');
INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, NUMERO_CONTA, NOME_CONTA, ATIVA) VALUES (9, 1, 341, '77777', 'ITAU DUPLA A', 'S');
INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, NUMERO_CONTA, NOME_CONTA, ATIVA) VALUES (10, 1, 341, '77777', 'ITAU DUPLA B', 'S');
INSERT INTO TORKA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_ESPECIE_COBRANCA, OBRIGATORIO_OBJETO_CUSTO, OBRIG_APROV_RECEBER_MANUAIS) VALUES (1, 1, 0, 1);
INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, VISUALIZAR_TITULO_RECEBER, ALTERAR_TITULO) VALUES ('JOAO', 1, '1');
INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, VISUALIZAR_TITULO_RECEBER, ALTERAR_TITULO) VALUES ('MARIA', 0, '0');
-- The quotations: the real at 1, the dollar at 5.25 (12345.678 from 01/01/2030 on, for the
-- width of a printed rate).
INSERT INTO TORKA_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (1, TO_DATE('01/01/2000', 'DD/MM/YYYY'), 1);
INSERT INTO TORKA_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('01/01/2000', 'DD/MM/YYYY'), 5.25);
INSERT INTO TORKA_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('01/01/2030', 'DD/MM/YYYY'), 12345.678)
)SQL";

class ReceberTest : public ui::testing::ScreenTest {
public:
    void SetUp() override {
        ScreenTest::SetUp();
        db::oracle::PackageRegistry::instance().resetTestHooks();
        arquivo = pasta.filePath(QStringLiteral("torka.db"));
        Modelo().copyTo(arquivo);
        Conecta(QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
    }
    // The schema files with the rows above and the users JOAO and MARIA, made once for the
    // program.
    static test::DatabaseModel& Modelo()
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            db::runScript(dono, QString::fromUtf8(kCadastros));
            db::oracle::createUser(dono, "JOAO", "Segredo1");
            db::oracle::createUser(dono, "MARIA", "Outra2");
            db::oracle::grantRole(dono, "JOAO", "TORKA_USER");
            db::oracle::grantRole(dono, "MARIA", "TORKA_USER");
            db::oracle::grantCompany(dono, "JOAO", 1);
            db::oracle::grantCompany(dono, "JOAO", 2);
            db::oracle::grantCompany(dono, "MARIA", 1);
        });
        return modelo;
    }
    void TearDown() override {
        dono_.fecha();
        database.reset();
        db::oracle::PackageRegistry::instance().resetTestHooks();
        ScreenTest::TearDown();
    }
    void Conecta(const QString& usuario, const QString& senha) {
        database.reset();
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, "USER NAME=" + usuario,
                                              "PASSWORD=" + senha});
        database->Open();
        Executa(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(1); END;"));
    }
    // What the test arranges in the tables the users' role only reads (their rights): on a
    // connection of the owner, committed at once.
    // The user made an administrator too (TORKA_ADMIN enabled), for a test that changes its
    // own rights while its datasets are open.
    void TornaAdministrador()
    {
        db::oracle::grantRole(*db::EngineSession::open(arquivo), QStringLiteral("JOAO"), QStringLiteral("TORKA_ADMIN"));
        Executa(QStringLiteral("SET ROLE TORKA_ADMIN"));
    }
    void ExecutaComoDono(const QString& sql) { dono_.execute(arquivo, sql); }
    void Executa(const QString& sql) {
        db::Query query(QStringLiteral("Data_Base"));
        query.SQL().SetText(sql);
        query.ExecSQL();
    }
    Variant Valor(const QString& sql) {
        db::Query query(QStringLiteral("Data_Base"));
        query.SQL().SetText(sql);
        query.Open();
        return query.IsEmpty() ? Variant() : query.Fields(0).Value();
    }
    int Conta(const QString& sql) { return Valor(sql).AsInteger(); }
    // A title row written straight into the table (the list's fixture rows).
    // A title arranged by the owner (the rows of any company).
    void Titulo(int chave, const QString& colunas, const QString& valores) {
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, %1) VALUES (%2, %3)")
                    .arg(colunas)
                    .arg(chave)
                    .arg(valores));
    }

    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<db::Database> database;
    test::ConexaoDono dono_;
};

} // namespace torka::receivables::testing
