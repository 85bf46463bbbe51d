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
