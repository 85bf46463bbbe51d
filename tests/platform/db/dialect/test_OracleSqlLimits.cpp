// Deep and long statements: true nesting past its limit fails with ORA-01778,
// long chains of operators are read without recursion per operator, and a
// statement never reaches the engine cut short (NUL). Statements are built here
// at the sizes that used to overflow the stack.
#include "DialectFixture.h"

#include "platform/db/dialect/OracleSql.h"

#include <string>

namespace torka::db::oracle::testing {
namespace {

std::string repeat(std::string_view piece, size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

std::string parens(size_t depth) { return repeat("(", depth) + "1" + repeat(")", depth); }
std::string nots(size_t count) { return repeat("NOT ", count) + "1 = 1"; }
std::string sum(size_t terms) { return "1" + repeat(" + 1", terms - 1); }
std::string ands(size_t terms) { return "1 = 1" + repeat(" AND 1 = 1", terms - 1); }
std::string subqueries(size_t depth)
{
    return repeat("(SELECT ", depth) + "1" + repeat(" FROM DUAL)", depth);
}
std::string joins(size_t count)
{
    std::string out = "SELECT 1 FROM DUAL D0";
    for (size_t i = 1; i <= count; ++i)
        out += " JOIN DUAL D" + std::to_string(i) + " ON 1 = 1";
    return out;
}
std::string nestedBlocks(size_t depth) { return repeat("BEGIN ", depth) + "NULL; " + repeat("END; ", depth); }
std::string nestedIfs(size_t depth) { return "BEGIN " + repeat("IF 1 = 1 THEN ", depth) + "NULL; " + repeat("END IF; ", depth) + "END;"; }

bool isNestingError(const QString& message) { return message.startsWith("ORA-01778: statement nested too deeply"); }

struct ParseCase {
    const char* name;
    std::string statement;
    bool accepted;
};

// The parser alone: within the limits a statement parses, past them it fails
// with ORA-01778 and no crash, however far past.
TEST(OracleSqlLimits, ParserNestingAndChains)
{
    const ParseCase cases[] = {
        {"200 parentheses", "SELECT " + parens(200) + " FROM DUAL", true},
        {"10,000 parentheses", "SELECT " + parens(10000) + " FROM DUAL", false},
        {"200 NOTs", "SELECT 1 FROM DUAL WHERE " + nots(200), true},
        {"100,000 NOTs", "SELECT 1 FROM DUAL WHERE " + nots(100000), false},
        {"100,000 minus signs", "SELECT " + repeat("- ", 100000) + "1 FROM DUAL", false},
        {"sum of 900 terms", "SELECT " + sum(900) + " FROM DUAL", true},
        {"sum of 100,000 terms", "SELECT " + sum(100000) + " FROM DUAL", false},
        {"900 ANDs", "SELECT 1 FROM DUAL WHERE " + ands(900), true},
        {"200,000 ANDs", "SELECT 1 FROM DUAL WHERE " + ands(200000), false},
        {"100,000 concatenations", "SELECT 'a'" + repeat(" || 'a'", 100000) + " FROM DUAL", false},
        {"100 nested subqueries", "SELECT " + subqueries(100) + " FROM DUAL", true},
        {"10,000 nested subqueries", "SELECT " + subqueries(10000) + " FROM DUAL", false},
        {"10,000 nested derived tables", "SELECT 1 FROM " + repeat("(SELECT 1 FROM ", 10000) + "DUAL" +
                                             repeat(")", 10000), false},
        {"60 joins", joins(60), true},
        {"100,000 joins", joins(100000), false},
        // Parentheses that each hold a chain: the chains add up along the path.
        {"10 nested sums of 200 terms", "SELECT " + repeat("(", 10) + "1" + repeat(repeat(" + 1", 199) + ")", 10) +
                                            " FROM DUAL", false},
        {"chain in CASE in IN list", "SELECT 1 FROM DUAL WHERE 1 IN (CASE WHEN " + ands(200000) + " THEN 1 END)", false},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parseStatement(c.statement);
            EXPECT_TRUE(c.accepted);
        } catch (const SqlError& e) {
            EXPECT_FALSE(c.accepted) << e.what();
            EXPECT_TRUE(isNestingError(QString::fromUtf8(e.what()))) << e.what();
        }
    }
}

TEST(OracleSqlLimits, TheNestingLimitIsExact)
{
    // The select item's expression and the query each take one level.
    const size_t inside = maxNesting - 2;
    EXPECT_NO_THROW(parseStatement("SELECT " + parens(inside) + " FROM DUAL"));
    EXPECT_THROW(parseStatement("SELECT " + parens(inside + 1) + " FROM DUAL"), SqlError);
}

class DeepStatementTest : public DialectTest {};

// Through the dialect and the engine: what runs gives the right value, what is
// too deep gives ORA-01778, and the session stays usable after it.
TEST_F(DeepStatementTest, RunsWhatFitsAndRefusesTheRest)
{
    EXPECT_EQ(value(QString::fromStdString("SELECT " + parens(200) + " + 1 FROM DUAL")), "2");
    EXPECT_EQ(value(QString::fromStdString("SELECT " + sum(50) + " FROM DUAL")), "50");
    EXPECT_EQ(value(QString::fromStdString("SELECT COUNT(*) FROM DUAL WHERE " + ands(40))), "1");
    EXPECT_EQ(value(QString::fromStdString("SELECT COUNT(*) FROM DUAL WHERE NOT NOT NOT (1 = 2)")), "1");

    const std::string tooDeep[] = {
        // Past the engine's own limits, below the stand-in's.
        "SELECT " + sum(900) + " FROM DUAL",
        "SELECT " + parens(10000) + " FROM DUAL",
        "SELECT COUNT(*) FROM DUAL WHERE " + nots(100000),
        "SELECT " + sum(100000) + " FROM DUAL",
        "SELECT COUNT(*) FROM DUAL WHERE " + ands(200000),
        "UPDATE T SET V = 'x' WHERE " + ands(200000),
    };
    for (const std::string& sql : tooDeep)
        EXPECT_TRUE(isNestingError(error(QString::fromStdString(sql)))) << sql.substr(0, 60);
    EXPECT_EQ(value("SELECT 1 FROM DUAL"), "1");
}

TEST_F(DeepStatementTest, BlocksNestWithinTheLimit)
{
    exec("CREATE TABLE T (ID NUMBER PRIMARY KEY, V VARCHAR2(20))");
    exec("INSERT INTO T VALUES (1, 'a')");
    ParameterValues params{{"x", Variant()}};
    session->execute(QString::fromStdString("BEGIN " + repeat("BEGIN ", 100) + ":x := 7; " + repeat("END; ", 100) +
                                            "END;"),
                     params);
    EXPECT_EQ(params["x"].AsInt64(), 7);
    exec(QString::fromStdString("BEGIN " + repeat("IF 1 = 1 THEN ", 100) + "UPDATE T SET V = 'b'; " +
                                repeat("END IF; ", 100) + "END;"));
    EXPECT_EQ(value("SELECT V FROM T"), "b");

    EXPECT_TRUE(isNestingError(error(QString::fromStdString(nestedBlocks(20000)))));
    EXPECT_TRUE(isNestingError(error(QString::fromStdString(nestedIfs(20000)))));
    EXPECT_TRUE(isNestingError(error(QString::fromStdString("BEGIN :x := " + sum(100000) + "; END;"))));
    EXPECT_TRUE(isNestingError(error(QString::fromStdString("BEGIN IF " + ands(200000) + " THEN NULL; END IF; END;"))));
    EXPECT_TRUE(isNestingError(
        error(QString::fromStdString("BEGIN UPDATE T SET V = 'c' WHERE " + ands(200000) + "; END;"))));
    EXPECT_EQ(value("SELECT V FROM T"), "b");
}

// A NUL would cut the text short where it goes on as a C string: a comment
// holding one would end "DELETE FROM T /* ..." right after the table's name.
TEST_F(DeepStatementTest, ANulInAStatementIsRefused)
{
    exec("CREATE TABLE T (ID NUMBER PRIMARY KEY, V VARCHAR2(20))");
    exec("INSERT INTO T VALUES (1, 'a')");
    exec("INSERT INTO T VALUES (3, 'c')");
    const QString nul(QChar(0));
    const QString statements[] = {
        "DELETE FROM T /* " + nul + " */ WHERE ID = 3",
        "DELETE FROM T -- " + nul + "\nWHERE ID = 3",
        "UPDATE T SET V = 'x" + nul + "y' WHERE ID = 3",
        "SELECT 'a" + nul + "' FROM DUAL",
        "BEGIN DELETE FROM T /* " + nul + " */ WHERE ID = 3; END;",
    };
    for (const QString& sql : statements) {
        const QString message = error(sql);
        EXPECT_TRUE(message.startsWith("ORA-00911: invalid character")) << message.toStdString();
        EXPECT_TRUE(message.contains("NUL")) << message.toStdString();
    }
    EXPECT_EQ(rows("SELECT ID, V FROM T ORDER BY ID"), (Rows{{"1", "a"}, {"3", "c"}}));
}

struct SplitCase {
    const char* name;
    std::string script;
    std::vector<std::string> statements;
};

TEST(OracleSqlScript, SplitsAtTheTerminatorsOutsideCommentsAndLiterals)
{
    const SplitCase cases[] = {
        {"two statements", "select 1 from dual;\nselect 2 from dual;\n", {"select 1 from dual", "select 2 from dual"}},
        {"several on a line", "select 1 from dual; select 2 from dual;", {"select 1 from dual", "select 2 from dual"}},
        {"';' ending a line comment", "delete from s -- only the test row;\nwhere id = 3;\n",
         {"delete from s -- only the test row;\nwhere id = 3"}},
        {"';' in a block comment", "delete from s /* a;\nb; */ where id = 3;", {"delete from s /* a;\nb; */ where id = 3"}},
        {"';' in a literal", "insert into s values (1, 'a;\nb'';');\n", {"insert into s values (1, 'a;\nb'';')"}},
        {"';' in a quoted name", "select 1 \"a;\" from dual;", {"select 1 \"a;\" from dual"}},
        {"a block ends at '/'", "begin\n  null;\n  update s set v = 'x;';\nend;\n/\nselect 1 from dual;",
         {"begin\n  null;\n  update s set v = 'x;';\nend;", "select 1 from dual"}},
        {"declare block after a comment", "-- header\ndeclare n number; begin n := 1; end;\n  /  \n",
         {"-- header\ndeclare n number; begin n := 1; end;"}},
        {"'/' inside a block comment", "begin /*\n/\n*/ null; end;\n/\n", {"begin /*\n/\n*/ null; end;"}},
        {"'/' ends a statement without ';'", "select 1 from dual\n/\n", {"select 1 from dual"}},
        {"division is no terminator", "select 4\n/ 2 from dual;", {"select 4\n/ 2 from dual"}},
        {"only comments and blanks", "-- nothing\n/* here */\n;\n", {}},
        {"no final terminator", "select 1 from dual", {"select 1 from dual"}},
        {"unterminated literal runs to the end", "select 'a; from dual;\nselect 2;", {"select 'a; from dual;\nselect 2;"}},
        {"CRLF line ends", "begin null; end;\r\n/\r\nselect 1 from dual;\r\n", {"begin null; end;", "select 1 from dual"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitScript(c.script), c.statements);
    }
}

} // namespace
} // namespace torka::db::oracle::testing
