// The payable titles' tests: the demo database (every schema and demo file) on disk, "Data_Base"
// connected by itself as the user JOAO (company 1, the demo species, every title visible),
// dialogs scripted, and reads of the file by the schema owner and by torka-sql in a process of
// its own.
#pragma once

#include "platform/db/ConexaoDono.h"
#include "finance/payables/titles/TituloPagarDataset.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/Packages.h"
#include "platform/ui/ScreenTest.h"
#include "SourceDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace torka::payables::testing {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// What the fixture adds to the demo for its user, and the stand-ins of other subsystems the list
// query reads when this build has none of its own.
inline const char* const kPreparoTitulos[] = {
    "INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, VISUALIZAR_TITULO_PAGAR, ALTERAR_DISTRIBUICAO) VALUES ('JOAO', 1, 0)",
    "INSERT INTO TORKA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) "
    "SELECT SEQUENCIAL_ESPECIE_TITULO, 'JOAO' FROM TORKA_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO BETWEEN 20001 AND 20003",
    "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) SELECT 2, 'Filial Sem Acesso', 1 FROM DUAL "
    "WHERE NOT EXISTS (SELECT 1 FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2)",
    // DUP 7002/1 (1.000,00) distributed only in part, a line of 600,00: the demo distributes it whole.
    "DELETE FROM TORKA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = 20004",
    // The tests' quotations, whatever the day: 5.25 for the dollar, 6.10 for the euro.
    "DELETE FROM TORKA_FIN.MOVIMENTO_INDICE WHERE CODIGO_INDICE IN (2, 3)",
    "INSERT INTO TORKA_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2000-01-01', 5.25)",
    "INSERT INTO TORKA_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (3, DATE '2000-01-01', 6.10)",
};

class TitulosPagarTest : public ui::testing::ScreenTest {
public:
    void SetUp() override
    {
        ScreenTest::SetUp();
        db::oracle::PackageRegistry::instance().resetTestHooks();
        arquivo = pasta.filePath(QStringLiteral("torka.db"));
        Modelo().copyTo(arquivo);
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, "USER NAME=JOAO",
                                              "PASSWORD=Segredo1"});
        database->Open();
        Executa(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(1); END;"));
    }

    // The demo database with the fixture's user, made once for the program and copied by
    // every test.
    static test::DatabaseModel& Modelo()
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            db::runSeedScripts(dono, torka::test::sourcePath(QStringLiteral("db/demo")));
            for (const char* sql : kPreparoTitulos)
                dono.execute(QString::fromUtf8(sql));
            if (!TemTabela(dono, "TORKA_FIN.TITULO_PAGAR_APROVACAO"))
                dono.execute(QStringLiteral("CREATE TABLE TORKA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO NUMBER, "
                                            "SEQUENCIAL_TITULO_PAGAR NUMBER, TIPO VARCHAR2(1), USUARIO VARCHAR2(30), DATA DATE)"));
            db::oracle::createUser(dono, QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
            db::oracle::grantRole(dono, QStringLiteral("JOAO"), QStringLiteral("TORKA_USER"));
            db::oracle::grantCompany(dono, QStringLiteral("JOAO"), 1);
        });
        return modelo;
    }
    void TearDown() override
    {
        dono_.fecha();
        database.reset();
        db::oracle::PackageRegistry::instance().resetTestHooks();
        ScreenTest::TearDown();
    }

    static bool TemTabela(db::EngineSession& s, const char* nome)
    {
        try {
            s.execute(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 1 = 0").arg(QLatin1String(nome)));
            return true;
        } catch (const torka::Exception&) {
            return false;
        }
    }

    // What the test arranges in the tables only the packages or the administration role
    // write (rights, approvals): on a connection of the owner, committed at once.
    // The user made an administrator too (TORKA_ADMIN enabled), for a test that changes its
    // own rights while its datasets are open.
    void TornaAdministrador()
    {
        db::oracle::grantRole(*db::EngineSession::open(arquivo), QStringLiteral("JOAO"), QStringLiteral("TORKA_ADMIN"));
        Executa(QStringLiteral("SET ROLE TORKA_ADMIN"));
    }
    void ExecutaComoDono(const QString& sql) { dono_.execute(arquivo, sql); }
    void Executa(const QString& sql)
    {
        db::Query query(QStringLiteral("Data_Base"));
        query.SQL().SetText(sql);
        query.ExecSQL();
    }
    Variant Valor(const QString& sql)
    {
        db::Query query(QStringLiteral("Data_Base"));
        query.SQL().SetText(sql);
        query.Open();
        return query.IsEmpty() ? Variant() : query.Fields(0).Value();
    }
    // A statement's rows as torka-sql prints them from a process of its own, without the line of
    // column names (the error text on failure).
    QString OutroProcesso(const QString& consulta)
    {
        QProcess p;
        p.start(QStringLiteral(TORKA_SQL), {QStringLiteral("--tsv"), arquivo, consulta});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            return QStringLiteral("falhou: ") + QString::fromUtf8(p.readAllStandardError());
        // The first line names the columns.
        QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
        linhas.removeFirst();
        return linhas.join(QLatin1Char('\n'));
    }

    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<db::Database> database;
    test::ConexaoDono dono_;
};

} // namespace torka::payables::testing
