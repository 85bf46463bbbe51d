// torka-sql run as a user runs it: scripts on standard input against a database
// file, each step a process of its own, the rows checked by a later process.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ConsoleRun {
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

ConsoleRun RunConsole(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QString::fromUtf8(TORKA_SQL_PATH), arguments);
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitCode(), process.exitStatus() == QProcess::CrashExit,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("console.db");
        const ConsoleRun made = RunConsole({path}, "create table s (id number primary key, v varchar2(20));\n"
                                                   "insert into s values (1, 'a');\n"
                                                   "insert into s values (2, 'b');\n"
                                                   "insert into s values (3, 'c');\n");
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    }

    // The rows of s as "id:v" lines, read by a process of its own.
    QString rowsOfS()
    {
        const ConsoleRun run = RunConsole({"--tsv", path, "select id || ':' || v as r from s order by id"});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out;
    }

    QTemporaryDir dir;
    QString path;
};

// The statement ends at the ';' after the WHERE, not at the one in the comment.
TEST_F(ConsoleTest, ASemicolonInACommentDoesNotEndTheStatement)
{
    const ConsoleRun run = RunConsole({path}, "delete from s -- only the test row;\nwhere id = 3;\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "1 linha processada.\n");
    EXPECT_EQ(rowsOfS(), "R\n1:a\n2:b\n");
}

TEST_F(ConsoleTest, LiteralsQuotedNamesAndBlocksKeepTheirSemicolons)
{
    const ConsoleRun run = RunConsole({path}, "update s set v = 'x;' /* not here; */ where id = 1;\n"
                                              "update s set v = 'line;\nbreak' where id = 2;\n"
                                              "begin\n  update s set v = 'blk;' where id = 3;\n  null;\nend;\n/\n"
                                              "select v \"v;\" from s where id = 1;\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("v;")) << run.out.toStdString();
    EXPECT_EQ(rowsOfS(), "R\n1:x;\n2:line; break\n3:blk;\n");
}

TEST_F(ConsoleTest, ANulInAStatementIsRefusedNotCutShort)
{
    QByteArray script = "delete from s /* ";
    script += '\0';
    script += " */ where id = 3;\n";
    const ConsoleRun run = RunConsole({path}, script);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("ORA-00911: invalid character")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("NUL")) << run.err.toStdString();
    EXPECT_EQ(rowsOfS(), "R\n1:a\n2:b\n3:c\n");
}

// The statements that overflowed the stack: each fails with its error and the
// console goes on to the next one.
TEST_F(ConsoleTest, DeepStatementsFailWithoutKillingTheConsole)
{
    auto repeat = [](const char* piece, int times) {
        QByteArray out;
        for (int i = 0; i < times; ++i)
            out += piece;
        return out;
    };
    const QByteArray script = "select " + repeat("(", 10000) + "1" + repeat(")", 10000) + " from dual;\n" +
                              "select 1 from dual where " + repeat("not ", 100000) + "1 = 1;\n" +
                              "select 1" + repeat(" + 1", 99999) + " from dual;\n" +
                              "select 1 from dual where 1 = 1" + repeat(" and 1 = 1", 199999) + ";\n" +
                              repeat("begin ", 20000) + "null; " + repeat("end; ", 20000) + "\n/\n" +
                              "delete from s where id = 1;\n";
    const ConsoleRun run = RunConsole({path}, script);
    ASSERT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.count("ORA-01778: statement nested too deeply"), 5) << run.err.left(2000).toStdString();
    EXPECT_EQ(run.out, "1 linha processada.\n");
    EXPECT_EQ(rowsOfS(), "R\n2:b\n3:c\n");
}

// The dictionary on a file of its own: torka-sql --admin makes a user, a role
// with a password and a company with a right taken away; the user's own SQL,
// and the owner's, can neither read nor change them, each statement a process.
class DictionaryConsoleTest : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        const struct {
            QStringList command;
            QByteArray input;
        } steps[] = {
            {{"usuario", "joao"}, "senha1\n"},
            {{"papel", "TORKA_USER"}, "segredo\n"},
            {{"concede-papel", "joao", "TORKA_USER"}, {}},
            {{"concede-empresa", "joao", "1", "1", "0", "0"}, {}},
        };
        for (const auto& step : steps) {
            const ConsoleRun run = RunConsole(QStringList{"--admin", path} + step.command, step.input);
            ASSERT_EQ(run.exitCode, 0) << step.command.join(' ').toStdString() << ": " << run.err.toStdString();
        }
    }

    // A script run as joao, the password on the first line of standard input.
    ConsoleRun asJoao(const QByteArray& script)
    {
        return RunConsole({"--tsv", "--user", "joao", "--password-stdin", path}, "senha1\n" + script);
    }
};

TEST_F(DictionaryConsoleTest, AnOrdinaryUserNeitherReadsNorRewritesTheDictionary)
{
    const char* const statements[] = {
        "update ora_roles set password_hash = null where role = 'TORKA_USER'",
        "update ora_user_companies set no_insert = 0",
        "select username, salt, password_hash from ora_users",
        "delete from ora_users where username = 'TORKA'",
    };
    for (const char* statement : statements) {
        for (const bool owner : {false, true}) {
            const ConsoleRun run = owner ? RunConsole({"--tsv", path, statement})
                                         : asJoao(QByteArray(statement) + ";\n");
            EXPECT_EQ(run.exitCode, 1) << statement << (owner ? " (owner)" : "");
            EXPECT_EQ(run.err, "ORA-01031: insufficient privileges\n") << statement << ": " << run.err.toStdString();
            EXPECT_EQ(run.out, "") << statement << ": " << run.out.toStdString();
        }
    }
    // The next login works, the role still asks for its password, the right is
    // still taken away and the owner is still there.
    const ConsoleRun after = asJoao("select user as usuario from dual;\n"
                                    "set role torka_user identified by errada;\n"
                                    "set role torka_user identified by segredo;\n"
                                    "begin torka.pkg_torka.set_empresa(1); end;\n/\n"
                                    "select torka.pkg_torka.get_no_insert as no_insert from dual;\n"
                                    "select count(*) as owners from sys.user$ where name = 'TORKA';\n");
    EXPECT_EQ(after.exitCode, 1) << after.err.toStdString();
    EXPECT_TRUE(after.err.startsWith("ORA-01979: missing or invalid password for role 'TORKA_USER'"))
        << after.err.toStdString();
    EXPECT_EQ(after.out, "USUARIO\nJOAO\n0 linhas processadas.\n0 linhas processadas.\nNO_INSERT\n1\nOWNERS\n1\n")
        << after.out.toStdString();
}

TEST_F(DictionaryConsoleTest, TheAdministrationRoadRefusesAnEmptyPasswordAndUnknownCommands)
{
    const ConsoleRun empty = RunConsole({"--admin", path, "usuario", "maria"}, "\n");
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(empty.err.contains(QString::fromUtf8("não pode ser vazia"))) << empty.err.toStdString();
    const ConsoleRun login = RunConsole({"--user", "maria", "--password-stdin", path, "select user from dual"}, "\n");
    EXPECT_EQ(login.exitCode, 1);
    EXPECT_EQ(login.err, "ORA-01017: invalid username/password; logon denied\n");
    const QStringList wrong[] = {
        {"--admin", path},
        {"--admin", path, "apaga-usuario", "joao"},
        {"--admin", path, "concede-empresa", "joao", "um"},
        {"--admin", path, "concede-empresa", "joao", "1", "2", "0", "0"},
    };
    for (const QStringList& arguments : wrong) {
        const ConsoleRun run = RunConsole(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("uso: torka-sql --admin")) << run.err.toStdString();
    }
}

TEST(Console, AnswersHelpWithItsUsage)
{
    for (const char* option : {"--help", "-h"}) {
        const ConsoleRun run = RunConsole({option});
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_TRUE(run.out.startsWith("uso: torka-sql")) << run.out.toStdString();
        EXPECT_FALSE(QFile::exists(option));
    }
    const ConsoleRun wrong = RunConsole({});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.startsWith("uso: torka-sql")) << wrong.err.toStdString();
}

} // namespace
