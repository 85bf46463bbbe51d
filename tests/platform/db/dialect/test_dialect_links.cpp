// Database links: the tables, sequences and package routines of a second file named by the
// installation, reached as name@MASTER in the same transaction as this database's own.
#include "DialectFixture.h"

#include "platform/db/DatabaseLinks.h"

#include <QTemporaryDir>

namespace torka::db::oracle::testing {
namespace {

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PackageRegistry::instance().resetTestHooks();
        const QString arquivoMaster = pasta.filePath(QStringLiteral("master.db"));
        {
            auto dono = EngineSession::open(arquivoMaster);
            dono->execute(QStringLiteral("CREATE TABLE TORKA_VEN.CAIXA (NUMERO VARCHAR2(10), PESO NUMBER(10,2))"));
            dono->execute(QStringLiteral("INSERT INTO TORKA_VEN.CAIXA VALUES ('M1', 10)"));
            dono->execute(QStringLiteral("CREATE SEQUENCE TORKA_VEN.SQ_CAIXA START WITH 500 INCREMENT BY 1"));
        }
        SetDatabaseLink(QStringLiteral("master"), arquivoMaster);
        local = EngineSession::open(pasta.filePath(QStringLiteral("local.db")));
        local->execute(QStringLiteral("CREATE TABLE TORKA_VEN.CAIXA (NUMERO VARCHAR2(10), PESO NUMBER(10,2))"));
        local->execute(QStringLiteral("INSERT INTO TORKA_VEN.CAIXA VALUES ('L1', 20)"));
        local->execute(QStringLiteral("CREATE SEQUENCE TORKA_VEN.SQ_CAIXA START WITH 1 INCREMENT BY 1"));
    }
    void TearDown() override
    {
        local.reset();
        SetDatabaseLink(QStringLiteral("MASTER"), QString());
        PackageRegistry::instance().undefine("TORKA.BASE_DA_CHAMADA");
    }
    QString texto(const QString& sql)
    {
        QStringList linhas;
        for (const auto& row : runRows(*local, sql))
            linhas << QStringList(row.begin(), row.end()).join(u' ');
        return linhas.join(u';');
    }

    QTemporaryDir pasta;
    std::shared_ptr<EngineSession> local;
};

TEST_F(LinkTest, TabelasESequenciasDoLinkSaoAsDoOutroArquivo)
{
    EXPECT_EQ(texto(QStringLiteral("SELECT NUMERO FROM TORKA_VEN.CAIXA@MASTER")), QStringLiteral("M1"));
    EXPECT_EQ(texto(QStringLiteral("SELECT c.NUMERO, m.NUMERO FROM TORKA_VEN.CAIXA c, torka_ven.caixa@master m")),
              QStringLiteral("L1 M1"));
    EXPECT_EQ(texto(QStringLiteral("SELECT TORKA_VEN.SQ_CAIXA.NEXTVAL@MASTER FROM DUAL")), QStringLiteral("500"));
    EXPECT_EQ(texto(QStringLiteral("SELECT TORKA_VEN.SQ_CAIXA.NEXTVAL FROM DUAL")), QStringLiteral("1"));
    EXPECT_EQ(texto(QStringLiteral("SELECT TORKA_VEN.SQ_CAIXA.NEXTVAL@MASTER FROM DUAL")), QStringLiteral("501"));
}

TEST_F(LinkTest, UmaTransacaoSobreOsDoisArquivosVoltaInteira)
{
    local->startTransaction();
    local->execute(QStringLiteral("INSERT INTO TORKA_VEN.CAIXA@MASTER SELECT NUMERO, PESO FROM TORKA_VEN.CAIXA"));
    local->execute(QStringLiteral("DELETE FROM TORKA_VEN.CAIXA"));
    local->rollback();
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.CAIXA@MASTER")), QStringLiteral("1"));
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.CAIXA")), QStringLiteral("1"));
    local->startTransaction();
    local->execute(QStringLiteral("BEGIN INSERT INTO TORKA_VEN.CAIXA@MASTER SELECT NUMERO, PESO FROM TORKA_VEN.CAIXA;\n"
                                  " DELETE FROM TORKA_VEN.CAIXA; END;"));
    local->commit();
    EXPECT_EQ(texto(QStringLiteral("SELECT NUMERO FROM TORKA_VEN.CAIXA@MASTER ORDER BY 1")), QStringLiteral("L1;M1"));
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM TORKA_VEN.CAIXA")), QStringLiteral("0"));
}

TEST_F(LinkTest, UmaRotinaChamadaPeloLinkTrabalhaNoOutroArquivo)
{
    PackageRegistry::instance().define("TORKA.BASE_DA_CHAMADA", [](OracleSession& s, std::vector<SqlValue>&) {
        return SqlValue::of(s.table("torka_ven__caixa"));
    }, "the table a routine works on (test)");
    EXPECT_EQ(texto(QStringLiteral("SELECT TORKA.BASE_DA_CHAMADA@MASTER, TORKA.BASE_DA_CHAMADA FROM DUAL")),
              QStringLiteral("ora_link_master.torka_ven__caixa torka_ven__caixa"));
    local->execute(QStringLiteral("BEGIN TORKA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; TORKA.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
    EXPECT_EQ(PackageRegistry::instance().calls("TORKA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER").size(), 1u);
    EXPECT_EQ(PackageRegistry::instance().calls("TORKA.PKG_RPL.ENABLE_REPLICATION_MODE").size(), 1u);
}

TEST_F(LinkTest, UmLinkQueAInstalacaoNaoNomeiaERecusado)
{
    EXPECT_TRUE(errorOf(*local, QStringLiteral("SELECT * FROM TORKA_VEN.CAIXA@OUTRO")).startsWith(QStringLiteral("ORA-02019")));
    EXPECT_TRUE(errorOf(*local, QStringLiteral("SELECT 1 FROM DUAL@OUTRO")).startsWith(QStringLiteral("ORA-02019")));
    EXPECT_TRUE(errorOf(*local, QStringLiteral("SELECT * FROM TORKA_VEN.NADA@MASTER")).startsWith(QStringLiteral("ORA-00942")));
}

} // namespace
} // namespace torka::db::oracle::testing
