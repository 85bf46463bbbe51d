// The stand-in's dictionary (users, roles, grants, companies, sequences) on a
// database file: no session's SQL reads or writes it, an ordinary user's nor
// the owner's; the administration road still creates users, roles and grants,
// and what the stand-in itself does with it (login, SET ROLE, PKG_TORKA,
// sequences, the data dictionary's views) still works.
#include "DialectFixture.h"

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

} // namespace
} // namespace torka::db::oracle::testing
