// The stand-in's dictionary (users, roles, grants, companies, sequences) on a
// database file: no session's SQL reads or writes it, an ordinary user's nor
// the owner's; the administration road still creates users, roles and grants,
// and what the stand-in itself does with it (login, SET ROLE, PKG_TORKA,
// sequences, the data dictionary's views) still works.
#include "DialectFixture.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/packages/PackageSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace torka::db::oracle::testing {
namespace {

const QString insufficient = QStringLiteral("ORA-01031: insufficient privileges");

// The file as the engine has it, read past the stand-in (the check of what a
// refused statement left behind).
Rows rawRows(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    Rows rows;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        std::vector<QString> row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            row.push_back(t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QStringLiteral("<null>"));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

class DictionaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("torka.db");
        auto owner = EngineSession::open(file);
        createUser(*owner, "joao", "senha1");
        createRole(*owner, "TORKA_USER", "segredo");
        grantRole(*owner, "joao", "TORKA_USER");
        grantCompany(*owner, "joao", 1, 1, 0, 0);
        owner->execute("CREATE SEQUENCE TORKA.SEQ_LOTE");
    }

    std::shared_ptr<EngineSession> joao() { return EngineSession::open(file, {"USER NAME=joao", "PASSWORD=senha1"}); }

    // What the refused statements must have left as it was.
    void expectDictionaryIntact()
    {
        EXPECT_EQ(rawRows(file, "SELECT count(*) FROM ora_users WHERE username IN ('TORKA', 'JOAO')"), (Rows{{"2"}}));
        EXPECT_EQ(rawRows(file, "SELECT count(*) FROM ora_users WHERE username = 'JOAO' AND length(password_hash) = 64"),
                  (Rows{{"1"}}));
        EXPECT_EQ(rawRows(file, "SELECT count(*) FROM ora_roles WHERE role = 'TORKA_USER' AND password_hash IS NOT NULL"),
                  (Rows{{"1"}}));
        EXPECT_EQ(rawRows(file, "SELECT no_insert FROM ora_user_companies WHERE username = 'JOAO'"), (Rows{{"1"}}));
        EXPECT_EQ(rawRows(file, "SELECT count(*) FROM ora_role_grants"), (Rows{{"1"}}));
        EXPECT_EQ(rawRows(file, "SELECT count(*) FROM sqlite_schema WHERE name LIKE 'ora\\_%' ESCAPE '\\'"), (Rows{{"5"}}));
    }

    QTemporaryDir dir;
    QString file;
};

// Every road of a session's SQL to the dictionary: reads, writes, DDL, inside a
// block, through a view of the user's own; for an ordinary user and the owner.
TEST_F(DictionaryTest, NoSessionsSqlReadsOrWritesTheDictionary)
{
    const struct {
        const char* statement;
        const char* error;  // the start of the error's text
    } refused[] = {
        {"update ora_roles set password_hash = null where role = 'TORKA_USER'", "ORA-01031"},
        {"update ora_user_companies set no_insert = 0", "ORA-01031"},
        {"select username, salt, password_hash from ora_users", "ORA-01031"},
        {"delete from ora_users where username = 'TORKA'", "ORA-01031"},
        {"select password_hash from ora_roles", "ORA-01031"},
        {"select count(*) from ora_users", "ORA-01031"},
        {"select grantee from ora_role_grants", "ORA-01031"},
        {"select codigo_empresa from ora_user_companies", "ORA-01031"},
        {"insert into ora_users (username, user_id) values ('INTRUSO', 999)", "ORA-01031"},
        {"insert into ora_role_grants (grantee, role) values ('INTRUSO', 'TORKA_USER')", "ORA-01031"},
        {"insert into ora_user_companies (username, codigo_empresa) select 'JOAO', 2 from dual", "ORA-01031"},
        {"delete from ora_role_grants", "ORA-01031"},
        {"update ora_sequences set last_value = 0", "ORA-01031"},
        {"select 1 from dual where exists (select 1 from ora_users where salt is not null)", "ORA-01031"},
        {"update dual set dummy = (select max(password_hash) from ora_users)", "ORA-01031"},
        {"drop view sys.user$", "ORA-01031"},
        // A name of the session's own schema, never the stand-in's table.
        {"drop table ora_users", "ORA-00942"},
        {"declare h varchar2(64); begin select password_hash into h from ora_roles where rownum = 1; end;", "ORA-01031"},
        {"begin update ora_user_companies set no_insert = 0; end;", "ORA-01031"},
    };
    auto ordinary = joao();
    auto owner = EngineSession::open(file);
    for (EngineSession* session : {ordinary.get(), owner.get()}) {
        for (const auto& r : refused) {
            const QString message = errorOf(*session, r.statement);
            EXPECT_TRUE(message.startsWith(QLatin1String(r.error))) << r.statement << ": " << message.toStdString();
        }
        // A view of the user's own does not lend its rights to the dictionary.
        errorOf(*session, "drop view v_senhas");
        const QString created = errorOf(*session, "create view v_senhas as select username, salt, password_hash from ora_users");
        EXPECT_TRUE(created.isEmpty() || created == insufficient) << created.toStdString();
        if (created.isEmpty())
            EXPECT_EQ(errorOf(*session, "select * from v_senhas"), insufficient);
    }
    expectDictionaryIntact();
}

// The engine's own statements on the session's connection: objects named as the
// dictionary's, triggers on it, writable_schema and other files are refused.
TEST_F(DictionaryTest, TheEngineItselfRefusesTheDictionarysNamesOtherFilesAndWritableSchema)
{
    auto session = joao();
    const char* const refused[] = {
        "CREATE TEMP VIEW \"sys__user$\" AS SELECT username, password_hash AS \"NAME\" FROM ora_users",
        "CREATE TEMP TRIGGER espia AFTER INSERT ON ora_users BEGIN SELECT 1; END",
        "CREATE TEMP TRIGGER \"torka__empresas_permitidas\" AFTER INSERT ON temp.ora_dual BEGIN SELECT 1; END",
        "CREATE TABLE ora_copia (x)",
        "DROP TABLE ora_user_companies",
        "DROP VIEW \"sys__sysauth$\"",
        "ALTER TABLE ora_roles RENAME TO papeis",
        "CREATE INDEX ix_senha ON ora_users (password_hash)",
        "PRAGMA writable_schema = ON",
    };
    for (const char* sql : refused) {
        try {
            session->exec(sql);
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.engineCode() & 0xff, SQLITE_AUTH) << sql << ": " << e.Message().toStdString();
        }
    }
    const std::string other = "ATTACH DATABASE '" + dir.filePath("outro.db").toStdString() + "' AS outro";
    EXPECT_THROW(session->exec(other), DatabaseError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("outro.db")));
    // The session's own in-memory schema is still its own.
    session->exec("ATTACH DATABASE ':memory:' AS torka_ven");
    expectDictionaryIntact();
}

// What the stand-in does with the dictionary for a session still works.
TEST_F(DictionaryTest, LoginRolesCompaniesSequencesAndTheDictionaryViewsStillWork)
{
    auto session = joao();
    EXPECT_EQ(runRows(*session, "select user from dual"), (Rows{{"JOAO"}}));
    EXPECT_TRUE(errorOf(*session, "SET ROLE TORKA_USER IDENTIFIED BY errada").startsWith("ORA-01979"));
    EXPECT_EQ(errorOf(*session, "SET ROLE TORKA_USER IDENTIFIED BY segredo"), "");
    const QString possuiRole =
        "select u.name from sys.user$ u where u.name = :usuario and exists (select 1 from sys.sysauth$ a "
        "where a.grantee# = u.user# and a.privilege# = (select r.user# from sys.user$ r where r.name = :role))";
    EXPECT_EQ(runRows(*session, possuiRole, {{"usuario", Variant(QStringLiteral("JOAO"))}, {"role", Variant(QStringLiteral("TORKA_USER"))}}),
              (Rows{{"JOAO"}}));
    EXPECT_EQ(runRows(*session, "select count(*) from sys.user$"), (Rows{{"3"}}));
    EXPECT_EQ(runRows(*session, "select codigo_empresa from torka.empresas_permitidas"), (Rows{{"1"}}));
    runRows(*session, "BEGIN TORKA.PKG_TORKA.SET_EMPRESA(1); END;");
    EXPECT_EQ(runRows(*session, "select torka.pkg_torka.get_no_insert from dual"), (Rows{{"1"}}));
    EXPECT_EQ(runRows(*session, "select torka.seq_lote.nextval from dual"), (Rows{{"1"}}));
    EXPECT_EQ(runRows(*session, "select torka.seq_lote.currval from dual"), (Rows{{"1"}}));
    EXPECT_EQ(errorOf(*session, "CREATE SEQUENCE SEQ_PROPRIA START WITH 10"), "");
    EXPECT_EQ(runRows(*session, "select seq_propria.nextval from dual"), (Rows{{"10"}}));
    EXPECT_EQ(errorOf(*session, "DROP SEQUENCE SEQ_PROPRIA"), "");
    EXPECT_EQ(runRows(*session, "select dummy from dual"), (Rows{{"X"}}));

    // The administration road, on a session of its own, still writes the dictionary.
    auto owner = EngineSession::open(file);
    createUser(*owner, "maria", "senha2");
    grantCompany(*owner, "maria", 2);
    auto maria = EngineSession::open(file, {"USER NAME=maria", "PASSWORD=senha2"});
    EXPECT_EQ(runRows(*maria, "select codigo_empresa from torka.empresas_permitidas"), (Rows{{"2"}}));
    // The session keeps no password once logged in.
    EXPECT_EQ(maria->parameter("PASSWORD"), QString());
    EXPECT_EQ(maria->parameter("USER NAME"), QStringLiteral("maria"));
}

// The owner's GRANT and CREATE ROLE are read in any letter case, as the schema files'
// upper-case ones are.
TEST_F(DictionaryTest, TheOwnersGrantAndCreateRoleReadInAnyLetterCase)
{
    auto owner = EngineSession::open(file);
    ASSERT_EQ(errorOf(*owner, "CREATE TABLE TORKA_FIN.CONTA (ID NUMBER, NOME VARCHAR2(20))"), "");
    ASSERT_EQ(errorOf(*owner, "INSERT INTO TORKA_FIN.CONTA VALUES (1, 'caixa')"), "");
    EXPECT_EQ(errorOf(*joao(), "select nome from torka_fin.conta"), insufficient);
    ASSERT_EQ(errorOf(*owner, "grant select on torka_fin.conta to public"), "");
    EXPECT_EQ(runRows(*joao(), "select nome from torka_fin.conta"), (Rows{{"caixa"}}));
    EXPECT_EQ(errorOf(*owner, "Create Role Gerente"), "");
    EXPECT_TRUE(errorOf(*owner, "create role GERENTE").startsWith("ORA-01921"));
}

// Table privileges: what the enabled roles give, per table and per column, for
// every statement; no statement prepared under rights the session has dropped, nor
// one a package prepared with its owner's rights, serves the session's own SQL.
TEST_F(DictionaryTest, TablePrivilegesFollowTheEnabledRolesForEveryStatement)
{
    auto owner = EngineSession::open(file);
    for (const char* sql : {"CREATE TABLE TORKA_FIN.CONTA (ID NUMBER, SALDO NUMBER, NOME VARCHAR2(20))",
                            "INSERT INTO TORKA_FIN.CONTA VALUES (1, 100, 'caixa')",
                            "CREATE VIEW TORKA_FIN.V_CONTA AS SELECT ID, NOME FROM TORKA_FIN.CONTA",
                            "GRANT SELECT, UPDATE (NOME) ON TORKA_FIN.CONTA TO TORKA_USER",
                            "GRANT SELECT ON TORKA_FIN.V_CONTA TO PUBLIC"})
        ASSERT_EQ(errorOf(*owner, sql), "") << sql;
    EXPECT_TRUE(errorOf(*owner, "GRANT EXECUTE ON TORKA_FIN.CONTA TO TORKA_USER").startsWith("ORA-00990"));
    EXPECT_TRUE(errorOf(*owner, "GRANT SELECT ON TORKA_FIN.CONTA TO NINGUEM").startsWith("ORA-01917"));

    auto session = joao();
    // The role has a password: not enabled at login. The view is PUBLIC's.
    EXPECT_EQ(errorOf(*session, "select saldo from torka_fin.conta"), insufficient);
    EXPECT_EQ(runRows(*session, "select nome from torka_fin.v_conta"), (Rows{{"caixa"}}));
    EXPECT_EQ(errorOf(*session, "GRANT SELECT ON TORKA_FIN.CONTA TO JOAO"), insufficient);
    ASSERT_EQ(errorOf(*session, "SET ROLE TORKA_USER IDENTIFIED BY segredo"), "");
    EXPECT_EQ(runRows(*session, "select saldo from torka_fin.conta"), (Rows{{"100"}}));
    EXPECT_EQ(errorOf(*session, "update torka_fin.conta set nome = 'banco'"), "");
    const char* const refused[] = {
        "update torka_fin.conta set saldo = 0",
        "update torka_fin.conta set nome = 'x', saldo = 0",
        "insert into torka_fin.conta values (2, 0, 'novo')",
        "delete from torka_fin.conta",
        "begin update torka_fin.conta set saldo = 1; end;",
        "drop view torka_fin.v_conta",
        "create table torka_fin.minha (x number)",
    };
    for (const char* sql : refused)
        EXPECT_EQ(errorOf(*session, sql), insufficient) << sql;
    // A view of his own reads with his rights, and no TEMP view or trigger lends others'.
    ASSERT_EQ(errorOf(*session, "create view v_minha as select saldo from torka_fin.conta"), "");
    EXPECT_EQ(runRows(*session, "select saldo from v_minha"), (Rows{{"100"}}));
    for (const char* sql : {"CREATE TEMP VIEW espia AS SELECT * FROM torka_fin__conta",
                            "CREATE TEMP TRIGGER espia AFTER INSERT ON temp.ora_dual BEGIN DELETE FROM torka_fin__conta; END"}) {
        try {
            session->exec(sql);
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.engineCode() & 0xff, SQLITE_AUTH) << sql;
        }
    }
    // The same statements again once the role is off: prepared before, refused now.
    ASSERT_EQ(errorOf(*session, "SET ROLE NONE"), "");
    EXPECT_EQ(errorOf(*session, "select saldo from torka_fin.conta"), insufficient);
    EXPECT_EQ(errorOf(*session, "select saldo from v_minha"), insufficient);
    EXPECT_EQ(errorOf(*session, "update torka_fin.conta set nome = 'banco'"), insufficient);
    // A package reads with its owner's rights; the statement it prepared, of the very
    // text the session's own query translates to, does not serve that query.
    const QString query = QStringLiteral("select saldo from torka_fin__conta where id = 1");
    const std::string translated = owner->translate(query)->sqliteText;
    PackageRegistry::instance().define("TORKA.TESTE_SALDO", [translated](OracleSession& s, std::vector<SqlValue>&) {
        EngineStatement st = cachedStatement(s, translated);
        return st.step() ? SqlValue::of(st.integer(0)) : SqlValue::null();
    }, "a test's package reading a closed table");
    EXPECT_EQ(runRows(*session, "select torka.teste_saldo from dual"), (Rows{{"100"}}));
    EXPECT_EQ(errorOf(*session, query), insufficient);
    PackageRegistry::instance().undefine("TORKA.TESTE_SALDO");
    EXPECT_EQ(rawRows(file, "SELECT id || saldo || nome FROM torka_fin__conta"), (Rows{{"1100banco"}}));
}

// SELECT granted on named columns: the other columns of the table stay unread, in a
// select list, a condition or a star, until a role that reads them is enabled.
TEST_F(DictionaryTest, SelectOnNamedColumnsKeepsTheOtherColumnsUnread)
{
    auto owner = EngineSession::open(file);
    for (const char* sql : {"CREATE TABLE TORKA_MAT.SERVICO (ID NUMBER, URL VARCHAR2(50), SENHA VARCHAR2(20))",
                            "INSERT INTO TORKA_MAT.SERVICO VALUES (1, 'https://api', 'oculta')",
                            "GRANT SELECT (ID, URL) ON TORKA_MAT.SERVICO TO TORKA_USER",
                            "CREATE ROLE TORKA_SEGREDOS",
                            "GRANT SELECT ON TORKA_MAT.SERVICO TO TORKA_SEGREDOS"})
        ASSERT_EQ(errorOf(*owner, sql), "") << sql;
    EXPECT_TRUE(errorOf(*owner, "GRANT DELETE (ID) ON TORKA_MAT.SERVICO TO TORKA_USER").startsWith("ORA-00990"));

    auto session = joao();
    ASSERT_EQ(errorOf(*session, "SET ROLE TORKA_USER IDENTIFIED BY segredo"), "");
    EXPECT_EQ(runRows(*session, "select id, url from torka_mat.servico"), (Rows{{"1", "https://api"}}));
    for (const char* sql : {"select senha from torka_mat.servico", "select * from torka_mat.servico",
                            "select id from torka_mat.servico where senha = 'oculta'",
                            "select count(*) from torka_mat.servico"})
        EXPECT_EQ(errorOf(*session, sql), insufficient) << sql;
    grantRole(*owner, "joao", "TORKA_SEGREDOS");
    auto integracao = joao();
    EXPECT_EQ(runRows(*integracao, "select senha from torka_mat.servico"), (Rows{{"oculta"}}));
}

// INSERT granted on named columns: a row giving any other column a value is refused
// whatever the statement's form, and leaves nothing; a column added to the table
// later is not open either; INSERT on the whole table still inserts every column.
TEST_F(DictionaryTest, InsertOnNamedColumnsKeepsTheOtherColumnsEmpty)
{
    auto owner = EngineSession::open(file);
    for (const char* sql : {"CREATE TABLE TORKA_RH.PESSOA (ID NUMBER, NOME VARCHAR2(20), DIREITO NUMBER(1))",
                            "GRANT SELECT, INSERT (ID, NOME) ON TORKA_RH.PESSOA TO TORKA_USER",
                            "CREATE ROLE TORKA_CHEFE",
                            "GRANT SELECT, INSERT ON TORKA_RH.PESSOA TO TORKA_CHEFE"})
        ASSERT_EQ(errorOf(*owner, sql), "") << sql;
    createUser(*owner, "maria", "senha2");
    grantRole(*owner, "maria", "TORKA_CHEFE");

    auto session = joao();
    // Without the role's password none of it.
    EXPECT_EQ(errorOf(*session, "insert into torka_rh.pessoa (id, nome) values (1, 'ana')"), insufficient);
    ASSERT_EQ(errorOf(*session, "SET ROLE TORKA_USER IDENTIFIED BY segredo"), "");
    for (const char* sql : {"insert into torka_rh.pessoa (id, nome) values (1, 'ana')",
                            "insert into torka_rh.pessoa values (2, 'bia', null)",
                            "insert into torka_rh.pessoa (nome, id, direito) select 'caio', 3, null from dual"})
        EXPECT_EQ(errorOf(*session, sql), "") << sql;
    const char* const refused[] = {
        "insert into torka_rh.pessoa (id, nome, direito) values (4, 'davi', 1)",
        "insert into torka_rh.pessoa values (4, 'davi', 0)",
        "insert into torka_rh.pessoa (direito) values (1)",
        "insert into torka_rh.pessoa (id, direito) select id + 10, 1 from torka_rh.pessoa",
        "begin insert into torka_rh.pessoa (id, nome, direito) values (4, 'davi', 1); end;",
    };
    for (const char* sql : refused)
        EXPECT_EQ(errorOf(*session, sql), insufficient) << sql;

    // A column added afterwards (the schema files run again) is no more his than the others.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "ALTER TABLE torka_rh__pessoa ADD COLUMN nivel NUMBER", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    owner->dialect().schemasCreated(*owner);
    auto again = joao();
    ASSERT_EQ(errorOf(*again, "SET ROLE TORKA_USER IDENTIFIED BY segredo"), "");
    EXPECT_EQ(errorOf(*again, "insert into torka_rh.pessoa (id, nivel) values (5, 9)"), insufficient);
    EXPECT_EQ(errorOf(*again, "insert into torka_rh.pessoa (id) values (5)"), "");

    auto maria = EngineSession::open(file, {"USER NAME=maria", "PASSWORD=senha2"});
    EXPECT_EQ(errorOf(*maria, "insert into torka_rh.pessoa values (6, 'eva', 1, 2)"), "");
    EXPECT_EQ(rawRows(file, "SELECT group_concat(id || ifnull(nome, '-') || ifnull(direito, '-') || ifnull(nivel, '-'), ' ') "
                            "FROM (SELECT * FROM torka_rh__pessoa ORDER BY id)"),
              (Rows{{"1ana-- 2bia-- 3caio-- 5--- 6eva12"}}));
}

} // namespace
} // namespace torka::db::oracle::testing
