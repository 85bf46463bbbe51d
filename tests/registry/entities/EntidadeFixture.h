// The entity registry's tests: a database file built from db/schema, "Data_Base" connected as
// JOAO (company 1; MARIA may activate and deactivate entities), the nine role types, a postal code with its city, Brazil as a country, and
// one entity (500) that is a client and a supplier.
#pragma once

#include "platform/db/ConexaoDono.h"
#include "core/FuncoesSql.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/dialect/Packages.h"
#include "platform/ui/ScreenTest.h"
#include "SourceDir.h"

#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace torka::registry::testing {

inline const char* const kCadastrosEntidade = R"SQL(
INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO DEMO LTDA');
INSERT INTO TORKA.CONFIG_TORKA (ATIVA_LOG_AUDITORIA, CODIGO_PAIS_EMPRESA, VALIDAR_CNPJ_CPF) VALUES (0, 55, 1);
INSERT INTO TORKA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (11, 1, 'CLIENTE');
INSERT INTO TORKA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (12, 2, 'REPRESENTANTE');
INSERT INTO TORKA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (13, 3, 'FORNECEDOR');
INSERT INTO TORKA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (14, 4, 'TRANSPORTADORA');
INSERT INTO TORKA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (15, 5, 'PECUARISTA');
INSERT INTO TORKA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (16, 6, 'ASSESSOR');
INSERT INTO TORKA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (17, 7, 'FUNCIONARIO');
INSERT INTO TORKA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (19, 9, 'COOPERADO');
INSERT INTO TORKA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (20, 10, 'TERCEIRO');
INSERT INTO TORKA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, DESCRICAO) VALUES (1, 55, 'BRASIL');
INSERT INTO TORKA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (7, 3550308, 'SAO PAULO', 'SP');
INSERT INTO TORKA_FIN.CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE) VALUES ('01310-100', 'AVENIDA PAULISTA', 'BELA VISTA', 7);
INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, ATIVA, SENHA_EMAIL_REMETENTE) VALUES (500, 500, 'ACOUGUE BOM CORTE LTDA', 'BOM CORTE', 'J', '11.222.333/0001-81', 'ISENTO', '01310-100', 'AVENIDA PAULISTA', '1000', 'BELA VISTA', 'SAO PAULO', 'SP', 1, 'segredo-do-remetente');
INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ID_ENTIDADE) VALUES (500, 'ACOUGUE BOM CORTE LTDA', '11.222.333/0001-81', 500);
INSERT INTO TORKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, ID_ENTIDADE) VALUES (500, 'ACOUGUE BOM CORTE LTDA', '11.222.333/0001-81', 500);
INSERT INTO TORKA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (900, 500, 11);
INSERT INTO TORKA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES (901, 500, 13);
INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, NOME) VALUES ('JOAO', 'JOAO DA SILVA');
INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, NOME, PERMITE_BLOQUEAR_ENTIDADE, PERMITE_DESBLOQUEAR_ENTIDADE) VALUES ('MARIA', 'MARIA SUPERVISORA', 1, 1)
)SQL";


// The library's main connection to the test's file, as the ordinary user JOAO.
inline std::unique_ptr<db::Database> ConectaComoJoao(const QString& arquivo)
{
    auto database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, QStringLiteral("USER NAME=JOAO"),
                                          QStringLiteral("PASSWORD=Segredo1")});
    database->Open();
    return database;
}

// A child process's connection: the SQL functions the library defines at load, then JOAO's.
inline std::unique_ptr<db::Database> ConectaFilho(const QByteArray& arquivo)
{
    RegistraFuncoesSql();
    return ConectaComoJoao(QString::fromUtf8(arquivo));
}

class EntidadeTest : public ui::testing::ScreenTest {
public:
    void SetUp() override
    {
        ScreenTest::SetUp();
        db::oracle::PackageRegistry::instance().resetTestHooks();
        RegistraFuncoesSql();
        arquivo = pasta.filePath(QStringLiteral("torka.db"));
        ModeloDoTeste().copyTo(arquivo);
        Conecta();
    }
    void TearDown() override
    {
        dono_.fecha();
        database.reset();
        RemoveFuncoesSql();
        db::oracle::PackageRegistry::instance().resetTestHooks();
        ScreenTest::TearDown();
    }
    // What the model holds beyond the schema, as the owner writes it.
    static void PreencheModelo(db::EngineSession& dono)
    {
        db::runScript(dono, QString::fromUtf8(kCadastrosEntidade));
        db::oracle::createUser(dono, "JOAO", "Segredo1");
        db::oracle::createUser(dono, "MARIA", "Outra2");
        db::oracle::grantRole(dono, "JOAO", "TORKA_USER");
        db::oracle::grantRole(dono, "MARIA", "TORKA_USER");
        db::oracle::grantCompany(dono, "JOAO", 1);
        db::oracle::grantCompany(dono, "MARIA", 1);
    }
    static test::DatabaseModel& Modelo()
    {
        static test::DatabaseModel modelo(PreencheModelo);
        return modelo;
    }
    // The model a fixture's test file is a copy of: a fixture that adds rows of its own to
    // every test has them in a model of its own, made once.
    virtual test::DatabaseModel& ModeloDoTeste() { return Modelo(); }
    void Conecta()
    {
        database.reset();
        database = ConectaComoJoao(arquivo);
    }
    void ExecutaComoDono(const QString& sql) { dono_.execute(arquivo, sql); }
    // What a second process reads on the file (the first column of the first row).
    QString Probe(const QString& sql) const
    {
        QProcess p;
        p.start(QStringLiteral(TORKA_DB_PROBE), {arquivo, sql});
        if (!p.waitForFinished(60000))
            return QStringLiteral("<timeout>");
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError()).trimmed();
    }

    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<db::Database> database;
    test::ConexaoDono dono_;
};

} // namespace torka::registry::testing
