// Anonymous PL/SQL blocks: the shapes the library sends, and the interpreter's
// rules (handlers, SQL%ROWCOUNT, SELECT INTO, errors and their rollback).
#include "DialectFixture.h"

#include "platform/db/EngineStatement.h"

#include <QTemporaryDir>

namespace torka::db::oracle::testing {
namespace {

class BlockTest : public DialectTest {
protected:
    void SetUp() override
    {
        DialectTest::SetUp();
        exec("CREATE TABLE TORKA.LOG_TORKA (USUARIO VARCHAR2(30), DATA DATE, FORM VARCHAR2(100), ACTION VARCHAR2(100), "
             "OBSERVACAO VARCHAR2(2000))");
        exec("CREATE TABLE TORKA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO NUMBER(15) PRIMARY KEY, USERNAME VARCHAR2(30), "
             "FORM VARCHAR2(100), PREFERENCIA BLOB)");
        exec("CREATE SEQUENCE TORKA.SQ_PREFERENCIA_USUARIO");
        exec("CREATE TABLE T (ID NUMBER PRIMARY KEY, V VARCHAR2(20))");
    }

    QString run(const QString& block, ParameterValues& params)
    {
        try {
            session->execute(block, params);
        } catch (const torka::Exception& e) {
            return e.Message();
        }
        return {};
    }
    QString run(const QString& block)
    {
        ParameterValues none;
        return run(block, none);
    }
};

// GravaLogAuditoria's block, line by line as the library joins it.
const char* const auditBlock = "begin\n begin\n  insert into TORKA.LOG_TORKA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
                               "    values (USER, sysdate, :form, :action, :log ); \n  commit;\n EXCEPTION WHEN others THEN\n"
                               "   null;\n end;\nend;";

TEST_F(BlockTest, AuditLogBlockInsertsAndCommits)
{
    state->fixedClock = "2026-03-15 08:00:00";
    ParameterValues params{{"form", Variant("F_Titulo")}, {"action", Variant("Novo")}, {"log", Variant("criou")}};
    EXPECT_EQ(run(auditBlock, params), "");
    EXPECT_FALSE(session->inTransaction());
    EXPECT_EQ(rows("SELECT USUARIO, DATA, FORM, ACTION, OBSERVACAO FROM TORKA.LOG_TORKA"),
              (Rows{{"TORKA", "2026-03-15 08:00:00", "F_Titulo", "Novo", "criou"}}));
}

TEST_F(BlockTest, AuditLogBlockSwallowsTheInsertsError)
{
    exec("DROP TABLE TORKA.LOG_TORKA");
    ParameterValues params{{"form", Variant("F")}, {"action", Variant("A")}, {"log", Variant("L")}};
    EXPECT_EQ(run(auditBlock, params), "");
}

TEST_F(BlockTest, PreferencesBlockUpdatesOrInserts)
{
    const QString block = "BEGIN\n"
                          "  UPDATE TORKA.PREFERENCIA_USUARIO SET PREFERENCIA = :PREFERENCIA\n"
                          "   WHERE USERNAME = USER AND FORM = :FORM;\n"
                          "  IF SQL%NOTFOUND THEN\n"
                          "    INSERT INTO TORKA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA)\n"
                          "    VALUES (TORKA.SQ_PREFERENCIA_USUARIO.NEXTVAL, USER, :FORM, :PREFERENCIA);\n"
                          "  END IF;\n"
                          "END;";
    ParameterValues first{{"form", Variant("F_A")}, {"preferencia", Variant::blob("[c]\nChecked=True")}};
    EXPECT_EQ(run(block, first), "");
    ParameterValues second{{"form", Variant("F_A")}, {"preferencia", Variant::blob("[c]\nChecked=False")}};
    EXPECT_EQ(run(block, second), "");
    EXPECT_EQ(rows("SELECT ID_PREFERENCIA_USUARIO, PREFERENCIA FROM TORKA.PREFERENCIA_USUARIO"),
              (Rows{{"1", "[c]\nChecked=False"}}));
}

TEST_F(BlockTest, DeclareAssignSelectIntoAndBranches)
{
    exec("INSERT INTO T VALUES (1, 'um')");
    exec("INSERT INTO T VALUES (2, 'dois')");
    const QString block = "DECLARE\n"
                          "  v_nome VARCHAR2(20);\n"
                          "  v_n NUMBER := 0;\n"
                          "  v_total T.ID%TYPE;\n"
                          "BEGIN\n"
                          "  SELECT V INTO v_nome FROM T WHERE ID = :id;\n"
                          "  SELECT COUNT(*) INTO v_total FROM T;\n"
                          "  v_n := v_total * 10 + LENGTH(v_nome);\n"
                          "  IF v_n > 100 THEN\n"
                          "    :resultado := 'grande';\n"
                          "  ELSIF v_n > 20 THEN\n"
                          "    :resultado := 'medio ' || v_n;\n"
                          "  ELSE\n"
                          "    :resultado := 'pequeno';\n"
                          "  END IF;\n"
                          "  UPDATE T SET V = v_nome || '!' WHERE ID <= 2;\n"
                          "  :linhas := SQL%ROWCOUNT;\n"
                          "END;";
    ParameterValues params{{"id", Variant(2)}, {"resultado", Variant()}, {"linhas", Variant()}};
    EXPECT_EQ(run(block, params), "");
    EXPECT_EQ(params["resultado"].AsString(), "medio 24");
    EXPECT_EQ(params["linhas"].AsInteger(), 2);
    EXPECT_EQ(value("SELECT V FROM T WHERE ID = 1"), "dois!");
}

TEST_F(BlockTest, NoDataFoundAndItsHandlers)
{
    const QString block = "DECLARE v VARCHAR2(10);\n"
                          "BEGIN\n"
                          "  BEGIN\n"
                          "    SELECT V INTO v FROM T WHERE ID = 99;\n"
                          "    :r := 'found';\n"
                          "  EXCEPTION\n"
                          "    WHEN TOO_MANY_ROWS THEN :r := 'many';\n"
                          "    WHEN NO_DATA_FOUND THEN :r := 'none ' || SQLCODE;\n"
                          "  END;\n"
                          "END;";
    ParameterValues params{{"r", Variant()}};
    EXPECT_EQ(run(block, params), "");
    EXPECT_EQ(params["r"].AsString(), "none -1403");
    EXPECT_EQ(run("DECLARE v VARCHAR2(10); BEGIN SELECT V INTO v FROM T WHERE ID = 99; END;"),
              "ORA-01403: no data found");
    exec("INSERT INTO T VALUES (1, 'a')");
    exec("INSERT INTO T VALUES (2, 'b')");
    EXPECT_TRUE(run("DECLARE v VARCHAR2(10); BEGIN SELECT V INTO v FROM T; END;").startsWith("ORA-01422"));
}

TEST_F(BlockTest, RaiseApplicationErrorAndRollbackOfTheBlock)
{
    exec("INSERT INTO T VALUES (1, 'antes')");
    EXPECT_EQ(run("BEGIN\n  UPDATE T SET V = 'depois';\n  INSERT INTO T VALUES (2, 'novo');\n"
                  "  RAISE_APPLICATION_ERROR(-20001, 'Saldo insuficiente');\nEND;"),
              "ORA-20001: Saldo insuficiente");
    // The failed block left nothing behind.
    EXPECT_EQ(rows("SELECT ID, V FROM T"), (Rows{{"1", "antes"}}));
    EXPECT_FALSE(session->inTransaction());
    // A handler that catches it keeps the work done before.
    EXPECT_EQ(run("BEGIN\n  UPDATE T SET V = 'depois';\n  BEGIN\n    RAISE_APPLICATION_ERROR(-20002, 'x');\n"
                  "  EXCEPTION WHEN OTHERS THEN NULL;\n  END;\nEND;"),
              "");
    EXPECT_EQ(value("SELECT V FROM T"), "depois");
    EXPECT_TRUE(run("BEGIN RAISE_APPLICATION_ERROR(-1, 'x'); END;").startsWith("ORA-21000"));
}

TEST_F(BlockTest, ErrorsOfStatementsInsideBlocks)
{
    exec("INSERT INTO T VALUES (1, 'a')");
    EXPECT_TRUE(run("BEGIN INSERT INTO T VALUES (1, 'b'); END;").startsWith("ORA-00001"));
    ParameterValues params{{"r", Variant()}};
    EXPECT_EQ(run("BEGIN INSERT INTO T VALUES (1, 'b'); EXCEPTION WHEN DUP_VAL_ON_INDEX THEN :r := 'dup'; END;", params), "");
    EXPECT_EQ(params["r"].AsString(), "dup");
    EXPECT_TRUE(run("BEGIN DELETE FROM NAO_EXISTE; END;").startsWith("ORA-00942"));
    EXPECT_TRUE(run("DECLARE e EXCEPTION; BEGIN RAISE e; END;").startsWith("ORA-06510"));
    EXPECT_EQ(run("DECLARE e EXCEPTION; BEGIN RAISE e; EXCEPTION WHEN e THEN NULL; END;"), "");
}

TEST_F(BlockTest, CommitAndRollbackInsideBlocks)
{
    session->startTransaction();
    exec("INSERT INTO T VALUES (1, 'a')");
    EXPECT_EQ(run("BEGIN INSERT INTO T VALUES (2, 'b'); COMMIT; END;"), "");
    EXPECT_FALSE(session->inTransaction());
    session->startTransaction();
    exec("INSERT INTO T VALUES (3, 'c')");
    EXPECT_EQ(run("BEGIN INSERT INTO T VALUES (4, 'd'); ROLLBACK; END;"), "");
    EXPECT_EQ(rows("SELECT ID FROM T ORDER BY ID"), (Rows{{"1"}, {"2"}}));
}

TEST_F(BlockTest, TheAccountingInconsistencyBlocks)
{
    exec("CREATE TABLE TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA NUMBER, DATA DATE, CHAVE VARCHAR2(100), "
         "ESPECIE VARCHAR2(10), DOCUMENTO VARCHAR2(40), DESCRICAO_ERRO VARCHAR2(400))");
    exec("INSERT INTO TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA) VALUES (1)");
    PackageRegistry& registry = PackageRegistry::instance();
    registry.define("TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
                    [](OracleSession&, std::vector<SqlValue>&) { return SqlValue::null(); }, "test stand-in");
    EXPECT_EQ(run("BEGIN  TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"),
              "");
    EXPECT_EQ(value("SELECT COUNT(*) FROM TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO"), "0");
    EXPECT_EQ(registry.calls("TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA").size(), 1u);
}

// A block that names no write but writes through a package routine, on a file another
// connection commits to between the block's read and its write: refused at once for the write
// lock, the block (undone whole) runs again holding it, and its write is made once.
TEST(BlockOnAFile, APackageWriteRefusedForTheLockRunsTheBlockAgainHoldingIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blocos.db"));
    auto a = EngineSession::open(path);
    a->execute(QStringLiteral("CREATE TABLE TORKA.TESTE_BLOCO (ID NUMBER PRIMARY KEY, V VARCHAR2(20))"));
    a->execute(QStringLiteral("INSERT INTO TORKA.TESTE_BLOCO VALUES (1, 'a')"));
    auto b = EngineSession::open(path);
    int chamadas = 0;
    PackageRegistry& registry = PackageRegistry::instance();
    registry.define("TORKA.TESTE_ESCREVE_APOS_LER", [&](OracleSession& s, std::vector<SqlValue>&) {
        ++chamadas;
        EngineStatement le(s.db, "SELECT COUNT(*) FROM torka__teste_bloco");
        le.step();
        // Only the first time: another station commits while this one still reads.
        if (chamadas == 1)
            b->execute(QStringLiteral("INSERT INTO TORKA.TESTE_BLOCO VALUES (2, 'b')"));
        EngineStatement(s.db, "UPDATE torka__teste_bloco SET v = 'escrito' WHERE id = 1").run();
        return SqlValue::null();
    }, "test stand-in");
    struct Remove {
        ~Remove() { PackageRegistry::instance().undefine("TORKA.TESTE_ESCREVE_APOS_LER"); }
    } remove;
    ParameterValues none;
    a->execute(QStringLiteral("BEGIN TORKA.TESTE_ESCREVE_APOS_LER; END;"), none);
    EXPECT_EQ(chamadas, 2);
    EXPECT_FALSE(a->inTransaction());
    EXPECT_EQ(runRows(*b, QStringLiteral("SELECT ID, V FROM TORKA.TESTE_BLOCO ORDER BY ID")), (Rows{{"1", "escrito"}, {"2", "b"}}));
}

TEST_F(BlockTest, UnsupportedBlockStatementsFailClearly)
{
    EXPECT_TRUE(run("BEGIN FOR i IN 1..3 LOOP NULL; END LOOP; END;").contains("FOR is not supported"));
    EXPECT_TRUE(run("BEGIN EXECUTE IMMEDIATE 'x'; END;").contains("EXECUTE is not supported"));
    EXPECT_TRUE(run("DECLARE CURSOR c IS SELECT 1 FROM DUAL; BEGIN NULL; END;").contains("CURSOR declarations"));
    EXPECT_TRUE(run("BEGIN NULL END;").contains("PLS-00103"));
}

} // namespace
} // namespace torka::db::oracle::testing
