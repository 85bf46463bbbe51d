#include "platform/db/TestDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace torka;
using namespace torka::db;

namespace {

TEST(Database, IsFoundByItsAliasInAnyLetterCase)
{
    Database database(QStringLiteral("Data_Base_Test"));
    EXPECT_EQ(Database::Find(QStringLiteral("DATA_BASE_TEST")), &database);
    EXPECT_EQ(Database::Find(QStringLiteral("data_base_test")), &database);
    EXPECT_EQ(Database::Find(QStringLiteral("outro")), nullptr);
    EXPECT_THROW(Database(QStringLiteral("data_base_TEST")), DatabaseError);
    Query q(QStringLiteral("Nao_Registrado"));
    q.SQL().SetText(QStringLiteral("SELECT 1"));
    EXPECT_THROW(q.Open(), DatabaseError);
}

TEST(Database, ParameterLookupFindsTheFirstLineOfAName)
{
    Database database(QStringLiteral("Params_Test"));
    database.Params().Assign(QStringList{"USER NAME=ana", "LANGUAGE=3", "user name=bruno", "SEM VALOR"});
    EXPECT_EQ(database.Params().Values(QStringLiteral("User Name")), QStringLiteral("ana"));
    EXPECT_EQ(database.Params().Values(QStringLiteral("LANGUAGE")), QStringLiteral("3"));
    EXPECT_EQ(database.Params().Values(QStringLiteral("PASSWORD")), QString());
    database.Params().Clear();
    EXPECT_EQ(database.Params().Count(), 0);
}

TEST(Database, AfterConnectRunsOnlyWhenItConnectsByItself)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("base.db"));
    Database database(QStringLiteral("Connect_Test"));
    database.Params().Assign(QStringList{QStringLiteral("SERVER NAME=") + path, QStringLiteral("DEFAULT COMPANY=3")});
    int connects = 0;
    database.AfterConnect = [&](Database& d) {
        ++connects;
        d.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS EMPRESA (CODIGO NUMBER)"));
    };
    // A query on the alias connects the database by itself.
    Query q(QStringLiteral("connect_test"));
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM EMPRESA"));
    q.Open();
    EXPECT_EQ(connects, 1);
    EXPECT_TRUE(database.Connected());
    EXPECT_EQ(database.DataSetCount(), 1);

    // Attaching a host's session is not a connect.
    database.Close();
    EXPECT_FALSE(q.Active());
    auto host = EngineSession::open(path);
    database.SetHandle(host);
    q.Open();
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(database.Handle(), host);
}

TEST(Database, AFailingAfterConnectLeavesItUnconnected)
{
    QTemporaryDir dir;
    Database database(QStringLiteral("Failing_Connect"));
    database.Params().Assign(QStringList{QStringLiteral("SERVER NAME=") + dir.filePath(QStringLiteral("b.db"))});
    database.AfterConnect = [](Database& d) { d.Execute(QStringLiteral("SELECT * FROM NAO_EXISTE")); };
    EXPECT_THROW(database.Open(), DatabaseError);
    EXPECT_FALSE(database.Connected());
}

TEST(Database, HostAndLibraryShareOneSessionAndOneTransaction)
{
    test::TestDatabase host(QStringLiteral("Host_Base"), false);
    host.exec(QStringLiteral("CREATE TABLE T (N NUMBER)"));
    Database library(QStringLiteral("Library_Base"));
    library.SetHandle(host.handle());

    host.database().StartTransaction();
    EXPECT_TRUE(library.InTransaction());
    library.Execute(QStringLiteral("INSERT INTO T (N) VALUES (1)"));
    EXPECT_EQ(host.value(QStringLiteral("SELECT COUNT(*) FROM T")).AsInteger(), 1);
    library.Rollback();
    EXPECT_FALSE(host.database().InTransaction());
    EXPECT_EQ(host.value(QStringLiteral("SELECT COUNT(*) FROM T")).AsInteger(), 0);

    // Outside a transaction each statement commits by itself.
    library.Execute(QStringLiteral("INSERT INTO T (N) VALUES (2)"));
    EXPECT_FALSE(library.InTransaction());
    host.database().Rollback();
    EXPECT_EQ(host.value(QStringLiteral("SELECT COUNT(*) FROM T")).AsInteger(), 1);
    EXPECT_THROW({
        library.StartTransaction();
        library.StartTransaction();
    }, DatabaseError);
    library.Rollback();
}

TEST(Database, CloseDataSetsClosesEveryOpenQuery)
{
    test::TestDatabase db(QStringLiteral("Close_Test"), false);
    Query a(QStringLiteral("Close_Test")), b(QStringLiteral("Close_Test"));
    a.SQL().SetText(QStringLiteral("SELECT 1 AS X"));
    b.SQL().SetText(QStringLiteral("SELECT 2 AS X"));
    a.Open();
    b.Open();
    EXPECT_EQ(db.database().DataSetCount(), 2);
    db.database().CloseDataSets();
    EXPECT_FALSE(a.Active());
    EXPECT_FALSE(b.Active());
    EXPECT_EQ(db.database().DataSetCount(), 0);
}

TEST(Schema, TheSchemaFilesCreateTheProductTables)
{
    test::TestDatabase db;
    Database& database = db.database();
    database.Execute(QStringLiteral(
        "INSERT INTO torka.torka_session (name, c_value, n_value) VALUES ('*BDE*USER NAME', 'ana', 1)"));
    ParamList params;
    params.CreateParam(FieldType::Integer, QStringLiteral("CHAVE")).SetAsInteger(1);
    params.CreateParam(FieldType::String, QStringLiteral("DADOS")).SetAsString(QStringLiteral("15"));
    database.Execute(QStringLiteral("INSERT INTO TORKA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )"),
                     &params);
    EXPECT_EQ(db.value(QStringLiteral("SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1")).AsInteger(), 15);
    EXPECT_EQ(db.value(QStringLiteral("SELECT c_value FROM torka.torka_session")).AsString(), QStringLiteral("ana"));
    EXPECT_TRUE(db.value(QStringLiteral("SELECT ativa_log_auditoria FROM TORKA.CONFIG_TORKA")).isNull());
}

TEST(Schema, AFileBelongsToTheSchemaItsNameStartsWith)
{
    const std::pair<const char*, const char*> cases[] = {
        {"torka.sql", "TORKA"},
        {"torka_fin.sql", "TORKA_FIN"},
        {"TORKA_FIN_retorno_pagamentos.sql", "TORKA_FIN"},
        {"torka_coop.sql", "TORKA_COOP"},
        {"torka_outro.sql", "TORKA"},
        {"financeiro.sql", ""},
    };
    for (const auto& [file, schema] : cases)
        EXPECT_EQ(schemaOfFile(QString::fromUtf8(file)), QString::fromUtf8(schema)) << file;
}

TEST(Schema, ScriptsSplitAtSemicolonsAndProceduralUnitsAtSlashLines)
{
    const QStringList statements = splitScript(QStringLiteral(
        "-- cabeçalho\nCREATE TABLE A (X VARCHAR2(5) DEFAULT ';');\n"
        "INSERT INTO A VALUES ('a;b'); /* ; */\n"
        "BEGIN\n  NULL;\n  NULL;\nEND;\n/\n"
        "CREATE OR REPLACE PROCEDURE P IS BEGIN NULL; END;\n/\n"
        "-- só comentário\n"));
    ASSERT_EQ(statements.size(), 4);
    EXPECT_EQ(statements[0], QStringLiteral("-- cabeçalho\nCREATE TABLE A (X VARCHAR2(5) DEFAULT ';')"));
    EXPECT_EQ(statements[1], QStringLiteral("INSERT INTO A VALUES ('a;b')"));
    EXPECT_EQ(statements[2], QStringLiteral("/* ; */\nBEGIN\n  NULL;\n  NULL;\nEND;"));
    EXPECT_EQ(statements[3], QStringLiteral("CREATE OR REPLACE PROCEDURE P IS BEGIN NULL; END;"));
}

} // namespace
