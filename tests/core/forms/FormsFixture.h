// The base forms' tests: the screen fixture (scripted dialogs, handler errors) over a database
// file with the Oracle stand-in, "Data_Base" connected by itself as the user JOAO, and the few
// tables the core's screen routines read.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/Packages.h"
#include "platform/ui/ScreenTest.h"
#include "SourceDir.h"

#include <QTemporaryDir>
#include <memory>

namespace torka::forms::testing {

inline const char* const kTabelasTelas[] = {
    "CREATE TABLE TORKA.CONFIG_TORKA (ATIVA_LOG_AUDITORIA NUMBER(1))",
    "CREATE TABLE TORKA.LOG_TORKA (USUARIO VARCHAR2(30), DATA DATE, FORM VARCHAR2(100), ACTION VARCHAR2(100), "
    "OBSERVACAO VARCHAR2(4000))",
    "CREATE TABLE TORKA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO NUMBER, USERNAME VARCHAR2(30), "
    "FORM VARCHAR2(100), PREFERENCIA BLOB)",
    "CREATE SEQUENCE TORKA.SQ_PREFERENCIA_USUARIO START WITH 1 INCREMENT BY 1",
    "CREATE TABLE TORKA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER, RAZAO_SOCIAL VARCHAR2(60))",
};

class FormsTest : public ui::testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        db::oracle::PackageRegistry::instance().resetTestHooks();
        arquivo = pasta.filePath("torka.db");
        {
            auto dono = db::EngineSession::open(arquivo);
            for (const char* ddl : kTabelasTelas) dono->execute(QString::fromUtf8(ddl));
            // The accounting inconsistencies as the schema declares them (rows private to each session).
            db::runScriptFile(*dono, torka::test::sourcePath("db/schema/TORKA_FIS_inconsistencia_contabil.sql"));
            db::oracle::createUser(*dono, "JOAO", "Segredo1");
            db::oracle::createUser(*dono, "MARIA", "Outra2");
            // The screens' tables are the application role's, as the schema's grants make them.
            for (const char* ddl : kTabelasTelas) {
                const QString text = QString::fromUtf8(ddl);
                if (text.startsWith(QLatin1String("CREATE TABLE ")))
                    dono->execute(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO TORKA_USER")
                                      .arg(text.section(u' ', 2, 2)));
            }
            dono->execute("GRANT SELECT, INSERT, UPDATE, DELETE ON TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO TO TORKA_USER");
            db::oracle::grantRole(*dono, "JOAO", "TORKA_USER");
            db::oracle::grantRole(*dono, "MARIA", "TORKA_USER");
            db::oracle::grantCompany(*dono, "JOAO", 1);
            db::oracle::grantCompany(*dono, "MARIA", 1, 1, 0, 1);
            dono->execute("INSERT INTO TORKA.CONFIG_TORKA VALUES (0)");
        }
        Conecta("JOAO", "Segredo1");
    }
    void TearDown() override {
        database.reset();
        db::oracle::PackageRegistry::instance().resetTestHooks();
        ScreenTest::TearDown();
    }
    // "Data_Base" as another user of the same file, company 1 set.
    void Conecta(const QString& usuario, const QString& senha) {
        usuario_ = usuario;
        senha_ = senha;
        database.reset();
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, "USER NAME=" + usuario,
                                              "PASSWORD=" + senha});
        database->Open();
        Executa("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(1); END;");
    }
    // The product's tables and rows are the owner's: the statements run on a connection of
    // the owner, each table made is given to the application role, and "Data_Base"
    // connects again as its user, with the role's new rights.
    template <class Comandos>
    void ComoDono(const Comandos& comandos) {
        {
            auto dono = db::EngineSession::open(arquivo);
            for (const auto& comando : comandos) {
                const QString texto = QString(comando);
                dono->execute(texto);
                if (texto.startsWith(QLatin1String("CREATE TABLE ")))
                    dono->execute(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO TORKA_USER")
                                      .arg(texto.section(u' ', 2, 2)));
            }
        }
        Conecta(usuario_, senha_);
    }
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
    // The same, on a connection of the schema owner (sees every user's rows, outside any
    // transaction of the screen's connection).
    Variant ValorDono(const QString& sql) {
        auto dono = db::EngineSession::open(arquivo);
        db::Database leitura(QStringLiteral("Leitura"));
        leitura.SetHandle(dono);
        db::Query query(QStringLiteral("Leitura"));
        query.SQL().SetText(sql);
        query.Open();
        return query.IsEmpty() ? Variant() : query.Fields(0).Value();
    }

    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<db::Database> database;
    QString usuario_, senha_;
};

} // namespace torka::forms::testing
