// Statements on tables: schema-qualified names, DUAL, pseudo-columns, ROWNUM,
// sequences, (+) joins, MINUS, DDL, implicit conversions, packages, the data
// dictionary, logins and roles. Statements quoted from the library run as written.
#include "DialectFixture.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/FieldType.h"

#include <QTemporaryDir>
#include <sqlite3.h>

namespace torka::db::oracle::testing {
namespace {

// Sends Oracle-style SQL through a session that runs it on SQLite, and checks the rows, counts and
// ORA- messages that come back. StatementTest gives each of its tests the same small tables; the
// fixture's helpers then run a statement as text, while some tests call the session directly to
// look at the translated SQL, its column types or the engine's query plan. The package routines
// live in a registry reached through one instance, so a test that changes answers or defines
// routines undoes that at its end. The login test stands outside the fixture, because it needs a
// database file that several connections can open.
class StatementTest : public DialectTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the exec calls below already run through what the
        // fixture prepares.
        DialectTest::SetUp();
        // One value column for each kind of value, so a list of numbers, dates or texts can be
        // stored under one CHAVE and used in an IN subquery.
        exec("CREATE TABLE TORKA.CLAUSULA_IN (CHAVE NUMBER(5) NOT NULL, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(200))");
        exec("CREATE TABLE TORKA.TORKA_SESSION (NAME VARCHAR2(100), C_VALUE VARCHAR2(400), N_VALUE NUMBER)");
        // A and B carry no schema, so these tests also cover names resolved in the user's own
        // schema. B's key is the pair (ID, V).
        exec("CREATE TABLE A (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40))");
        exec("CREATE TABLE B (ID NUMBER(10), V VARCHAR2(10), CONSTRAINT PK_B PRIMARY KEY (ID, V))");
        // Fills A with IDs 1 to 5 and names n1 to n5; arg() replaces both %1 marks with the same
        // number. Many expected rows below depend on exactly these five, such as the 5 found as
        // the highest ID.
        for (int i = 1; i <= 5; ++i)
            exec(QStringLiteral("INSERT INTO A (ID, NOME) VALUES (%1, 'n%1')").arg(i));
        // B matches A at 1 and 3 and leaves 2 without a partner, which is the gap the outer join
        // and MINUS tests look for.
        exec("INSERT INTO B (ID, V) VALUES (1, 'x')");
        exec("INSERT INTO B (ID, V) VALUES (3, 'y')");
    }

    // Builds bound values from name and value pairs. Names are given without the colon and in
    // lower case, even where the statement writes :ROLE or :dadosFavorecido, so the callers also
    // rely on parameter names matching in any case.
    static ParameterValues p(std::initializer_list<std::pair<const char*, Variant>> values)
    {
        ParameterValues out;
        for (const auto& [k, v] : values)
            out[QString::fromUtf8(k)] = v;
        return out;
    }
};

// One table must be found under upper, lower and mixed case, and its columns under an alias, the
// bare table name or the full schema.table prefix.
TEST_F(StatementTest, SchemaQualifiedNamesInAnyCase)
{
    // The dotted name becomes a single table name in the engine, schema and table in lower case
    // joined by two underscores, as the last check of this test reads from sqlite_schema.
    exec("CREATE TABLE TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR NUMBER(15), VALOR NUMBER(15,2))");
    exec("insert into torka_fin.titulo_pagar (sequencial_titulo_pagar, valor) values (7, 10.5)");
    EXPECT_EQ(value("SELECT T.VALOR FROM Torka_Fin.Titulo_Pagar T WHERE T.SEQUENCIAL_TITULO_PAGAR = 7"), "10.5");
    EXPECT_EQ(value("SELECT TITULO_PAGAR.VALOR FROM TORKA_FIN.TITULO_PAGAR"), "10.5");
    EXPECT_EQ(value("SELECT TORKA_FIN.TITULO_PAGAR.VALOR FROM TORKA_FIN.TITULO_PAGAR"), "10.5");
    // Each schema's tables share the one database file.
    EXPECT_EQ(value("SELECT count(*) FROM sqlite_schema WHERE name = 'torka_fin__titulo_pagar'"), "1");
}

// A computed column keeps the decimals of the columns it is made of where they can be known,
// so a sum of amounts reads as an amount; where they cannot, it has none.
TEST_F(StatementTest, AComputedColumnKeepsTheDecimalsOfItsColumns)
{
    // The columns have different scales (2, 2, 3 and none), so the scale found for an expression
    // tells which columns it was taken from.
    exec("CREATE TABLE TORKA_FIN.PARCELA (VALOR NUMBER(15,2), JUROS NUMBER(15,2), PESO NUMBER(15,3), CODIGO NUMBER(10))");
    // A scale of -1 means that no decimals are known. Branches that agree keep theirs, and a
    // literal 0 or a NULL beside an amount does not disturb it, but DECODE over VALOR and PESO
    // mixes 2 with 3 and gives -1. Multiplication, division and AVG give -1 even on an amount.
    const struct {
        const char* item;
        int scale;
    } cases[] = {
        {"SUM(VALOR)", 2},
        {"SUM(P.VALOR)", 2},
        {"NVL(VALOR, 0)", 2},
        {"NVL(SUM(VALOR), 0) - SUM(JUROS)", 2},
        {"-VALOR", 2},
        {"(VALOR + JUROS)", 2},
        {"COALESCE(VALOR, JUROS, NULL)", 2},
        {"CASE WHEN CODIGO = 1 THEN VALOR ELSE 0 END", 2},
        {"DECODE(CODIGO, 1, VALOR, 0)", 2},
        {"DECODE(CODIGO, 1, VALOR, 2, PESO)", -1},
        {"MAX(PESO)", 3},
        {"CAST(CODIGO AS NUMBER(15,2))", 2},
        {"VALOR + PESO", -1},
        {"VALOR * 2", -1},
        {"VALOR / CODIGO", -1},
        {"SUM(CODIGO)", -1},
        {"AVG(VALOR)", -1},
        {"COUNT(*)", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The expression comes first, so its type is columnTypes[0]. The statement is translated
        // and not run, so the empty table and a SUM beside an ungrouped CODIGO do not matter here.
        auto translation = session->translate(QStringLiteral("SELECT %1 X, CODIGO FROM TORKA_FIN.PARCELA P").arg(QLatin1String(c.item)));
        // No column typed at all: the engine types them, without decimals.
        const std::string type = translation->columnTypes.empty() ? std::string() : translation->columnTypes[0];
        // The declared type goes through fieldTypeOfDeclared, so the check covers the scale a
        // field would be given and not the spelling of the type. An empty type has to come out as
        // -1 as well.
        EXPECT_EQ(fieldTypeOfDeclared(QString::fromStdString(type)).scale, c.scale) << type;
    }
}

TEST_F(StatementTest, ASchemaAttachedAsADatabaseIsUsedAsSuch)
{
    // Once a database named torka_ven is attached, the prefix TORKA_VEN has to mean that database,
    // not a joined table name in the main one as for the other schemas.
    session->exec("ATTACH DATABASE ':memory:' AS torka_ven");
    exec("CREATE TABLE TORKA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP NUMBER PRIMARY KEY, ATIVO NUMBER(1))");
    // The schema stands on the index name and the table is left bare, which is also the form
    // SQLite requires: an index lives in the same database as its table.
    exec("CREATE INDEX TORKA_VEN.IX_LAYOUT_ATIVO ON LAYOUT_EXP (ATIVO)");
    // SQLite reads torka_ven.layout_exp as table layout_exp of database torka_ven, so this row
    // finds its place only if the CREATE TABLE above went into the attached database.
    session->exec("INSERT INTO torka_ven.layout_exp VALUES (4, 1)");
    // The key is bound as the real number 4.0 and still has to match the stored 4.
    EXPECT_EQ(value("SELECT ativo FROM torka_ven.layout_exp WHERE id_layout_exp = :id_layout_exp", p({{"id_layout_exp", 4.0}})), "1");
}

// An index on CASE WHEN condition THEN column END holds the rows where the
// condition holds (the others' key is null): unique among them only, and the
// engine answers a statement under the same condition from it.
TEST_F(StatementTest, AConditionalIndexHoldsTheRowsOfItsCondition)
{
    exec("CREATE TABLE TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR NUMBER(15), DATA_BAIXA DATE, NUMERO VARCHAR2(10))");
    // For a row with no DATA_BAIXA the CASE has no branch to take and yields null, and a unique
    // index lets null keys repeat.
    exec("CREATE UNIQUE INDEX TORKA_FIN.IX_NUMERO_BAIXADO ON TITULO_PAGAR "
         "(CASE WHEN DATA_BAIXA IS NOT NULL THEN NUMERO END)");
    // Rows 1 and 2 repeat 'A' outside the condition and are accepted. Row 3 is the first 'A' under
    // it, so row 4, also dated, is the first real duplicate.
    exec("INSERT INTO TORKA_FIN.TITULO_PAGAR VALUES (1, NULL, 'A')");
    exec("INSERT INTO TORKA_FIN.TITULO_PAGAR VALUES (2, NULL, 'A')");
    exec("INSERT INTO TORKA_FIN.TITULO_PAGAR VALUES (3, SYSDATE, 'A')");
    EXPECT_TRUE(error("INSERT INTO TORKA_FIN.TITULO_PAGAR VALUES (4, SYSDATE, 'A')").startsWith("ORA-00001"));
    // The WHERE names the key column before the index's condition and uses the alias T, neither of
    // which the index definition does; the index must still be recognised as usable.
    auto translation = session->translate(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR FROM TORKA_FIN.TITULO_PAGAR T WHERE T.NUMERO = 'A' AND T.DATA_BAIXA IS NOT NULL");
    EXPECT_EQ(rows("SELECT T.SEQUENCIAL_TITULO_PAGAR FROM TORKA_FIN.TITULO_PAGAR T WHERE T.NUMERO = 'A' AND T.DATA_BAIXA IS NOT NULL"),
              (Rows{{"3"}}));
    sqlite3_stmt* plan = nullptr;
    // The plan is asked of the engine itself, with EXPLAIN QUERY PLAN put before the already
    // translated text, so it describes the SQL that SQLite receives. A failed prepare leaves no
    // statement to step, hence the ASSERT.
    ASSERT_EQ(sqlite3_prepare_v2(session->handle(), ("EXPLAIN QUERY PLAN " + translation->sqliteText).c_str(), -1, &plan,
                                 nullptr),
              SQLITE_OK);
    std::string steps;
    // Column 3 of an EXPLAIN QUERY PLAN row is the readable detail, where SQLite names the index
    // it uses.
    while (sqlite3_step(plan) == SQLITE_ROW)
        steps += reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
    // This statement was prepared directly on the handle and not acquired from the session, so it
    // is finalized here and not released.
    sqlite3_finalize(plan);
    EXPECT_NE(steps.find("ix_numero_baixado"), std::string::npos) << steps;
    // A condition on the table's own dates reads them as dates: rows of 2019 are not
    // under a condition of after 2020, so their keys may repeat.
    exec("DROP INDEX TORKA_FIN.IX_NUMERO_BAIXADO");
    // The index is built over rows 1 to 3 that are already there, so they must not collide either:
    // two have no date and one holds 'A' alone.
    exec("CREATE UNIQUE INDEX TORKA_FIN.IX_NUMERO_RECENTE ON TITULO_PAGAR "
         "(CASE WHEN DATA_BAIXA > '01/01/2020' THEN NUMERO END)");
    // Rows 5 and 6 are of 2019 and get null keys, so 'B' may repeat. Row 7 of 2021 takes the key
    // 'B', and row 8 of 2022 is refused for repeating it.
    exec("INSERT INTO TORKA_FIN.TITULO_PAGAR VALUES (5, TO_DATE('05/05/2019', 'DD/MM/YYYY'), 'B')");
    exec("INSERT INTO TORKA_FIN.TITULO_PAGAR VALUES (6, TO_DATE('05/05/2019', 'DD/MM/YYYY'), 'B')");
    exec("INSERT INTO TORKA_FIN.TITULO_PAGAR VALUES (7, TO_DATE('05/05/2021', 'DD/MM/YYYY'), 'B')");
    EXPECT_TRUE(error("INSERT INTO TORKA_FIN.TITULO_PAGAR VALUES (8, TO_DATE('06/06/2022', 'DD/MM/YYYY'), 'B')")
                    .startsWith("ORA-00001"));
    // Two forms near the accepted one are refused: a CASE with an ELSE branch, and a CASE that
    // shares the index with a second column. The text of the error is not fixed, just that there
    // is one.
    for (const char* refused : {"CREATE INDEX TORKA_FIN.IX_A ON TITULO_PAGAR (CASE WHEN DATA_BAIXA IS NULL THEN NUMERO ELSE 'X' END)",
                                "CREATE INDEX TORKA_FIN.IX_B ON TITULO_PAGAR (CASE WHEN DATA_BAIXA IS NULL THEN NUMERO END, NUMERO)"})
        EXPECT_FALSE(error(refused).isEmpty()) << refused;
}

// An index on functions of the columns (a worklist's order: the due day of a situation, a
// missing day last): the engine reads a query's rows in that order from it, without sorting
// them, when the query orders by the same expressions.
TEST_F(StatementTest, AFunctionBasedIndexGivesAQueryItsOrder)
{
    exec("CREATE TABLE TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR NUMBER(15), SITUACAO VARCHAR2(1), VENCIMENTO DATE)");
    // The three keys follow the query: the situation, with null counted as 'N', to select by; then
    // the due day, with a missing one moved to the end by the year 9999; then the number, which
    // settles ties within a day.
    exec("CREATE INDEX TORKA_FIN.IX_SITUACAO_DIA ON TITULO_PAGAR (NVL(SITUACAO, 'N'), NVL(TRUNC(VENCIMENTO), "
         "DATE '9999-12-31'), SEQUENCIAL_TITULO_PAGAR)");
    // Rows 1 and 2 fall on the same day at 18:00 and 08:00. TRUNC makes them equal, so the number
    // puts 1 before 2; ordering by the full time would turn them round.
    exec("INSERT INTO TORKA_FIN.TITULO_PAGAR VALUES (1, NULL, TO_DATE('05/01/2027 18:00', 'DD/MM/YYYY HH24:MI'))");
    exec("INSERT INTO TORKA_FIN.TITULO_PAGAR VALUES (2, 'N', TO_DATE('05/01/2027 08:00', 'DD/MM/YYYY HH24:MI'))");
    // No due day, so it must come last, after the rows of January 2027.
    exec("INSERT INTO TORKA_FIN.TITULO_PAGAR VALUES (3, 'N', NULL)");
    exec("INSERT INTO TORKA_FIN.TITULO_PAGAR VALUES (4, 'N', TO_DATE('04/01/2027', 'DD/MM/YYYY'))");
    // The earliest day of all, but in situation 'V': it shows up in the result if the filter on
    // the first key is lost.
    exec("INSERT INTO TORKA_FIN.TITULO_PAGAR VALUES (5, 'V', TO_DATE('01/01/2027', 'DD/MM/YYYY'))");
    // NULLS FIRST is written out because SQLite keeps nulls at the low end of an ascending index,
    // while Oracle's default for an ascending order is nulls last. Asking for another place for
    // the nulls would no longer match the order the index has.
    const QString sql = QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR FROM TORKA_FIN.TITULO_PAGAR T WHERE NVL(T.SITUACAO, 'N') = 'N' "
        "ORDER BY NVL(TRUNC(T.VENCIMENTO), DATE '9999-12-31') NULLS FIRST, T.SEQUENCIAL_TITULO_PAGAR NULLS FIRST");
    // Row 4 is due on the 4th, rows 1 and 2 on the 5th, and row 3 has no day.
    EXPECT_EQ(rows(sql), (Rows{{"4"}, {"1"}, {"2"}, {"3"}}));
    sqlite3_stmt* plan = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(session->handle(), ("EXPLAIN QUERY PLAN " + session->translate(sql)->sqliteText).c_str(), -1,
                                 &plan, nullptr),
              SQLITE_OK);
    std::string steps;
    while (sqlite3_step(plan) == SQLITE_ROW)
        steps += std::string(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3))) + "; ";
    sqlite3_finalize(plan);
    // Both checks are needed: the index could serve the filter alone and leave the rows to be
    // sorted afterwards. SQLite reports such a sort as a TEMP B-TREE step, so its absence shows
    // that the order came from the index.
    EXPECT_NE(steps.find("ix_situacao_dia"), std::string::npos) << steps;
    EXPECT_EQ(steps.find("TEMP B-TREE"), std::string::npos) << steps;
    // Other expressions stay refused.
    EXPECT_FALSE(error("CREATE INDEX TORKA_FIN.IX_SOMA ON TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR + 1)").isEmpty());
}

// A column against a list of literals in a select list answers as the list
// does in a WHERE: Null for a Null column or under NOT; a name that is no column
// (a sequence's NEXTVAL) is still evaluated once.
TEST_F(StatementTest, AColumnInALiteralListOutsideAWhere)
{
    // The rows cover a value in the lists, a value outside them, and null in both columns.
    exec("CREATE TABLE TORKA.LISTA (N NUMBER(5), T VARCHAR2(5))");
    exec("INSERT INTO TORKA.LISTA VALUES (1, '1')");
    exec("INSERT INTO TORKA.LISTA VALUES (2, 'x')");
    exec("INSERT INTO TORKA.LISTA VALUES (NULL, NULL)");
    // For the null row the first IN is unknown, so the CASE goes on to IS NULL and gives '-'. In
    // the third column neither N IN (5, 6, 7) nor its NOT is true, so the CASE yields null and NVL
    // shows '?'; an IN that answered false there would give '0'. The null row is also expected
    // last under a plain ORDER BY N.
    EXPECT_EQ(rows("SELECT CASE WHEN N IN (399, 341, 1) THEN 'S' WHEN N IS NULL THEN '-' ELSE 'N' END, "
                   "CASE WHEN T IN ('1', 'y', 'z') THEN 'S' ELSE 'N' END, "
                   "NVL(TO_CHAR(CASE WHEN N IN (5, 6, 7) THEN 1 WHEN NOT (N IN (5, 6, 7)) THEN 0 END), '?') "
                   "FROM TORKA.LISTA ORDER BY N"),
              (Rows{{"S", "S", "0"}, {"N", "N", "0"}, {"-", "N", "?"}}));
    EXPECT_EQ(rows("SELECT N FROM TORKA.LISTA WHERE N IN (2, 3, 4)"), (Rows{{"2"}}));
    exec("CREATE SEQUENCE TORKA.SQ_LISTA");
    // A new sequence starts at 1, which is not in the list. If the list were spread into three
    // comparisons that each called NEXTVAL, the CURRVAL read next would be 3 and not 1.
    EXPECT_EQ(value("SELECT CASE WHEN TORKA.SQ_LISTA.NEXTVAL IN (10, 20, 30) THEN 'S' ELSE 'N' END FROM DUAL"), "N");
    EXPECT_EQ(value("SELECT TORKA.SQ_LISTA.CURRVAL FROM DUAL"), "1");
}

// DUAL has to behave as a table of one row, under its bare name and with a schema, and also with a
// comment between SELECT and the star.
TEST_F(StatementTest, DualAndItsDummy)
{
    EXPECT_EQ(value("SELECT DUMMY FROM DUAL"), "X");
    EXPECT_EQ(value("select * from torka.dual"), "X");
    EXPECT_EQ(value("SELECT /*PRG #4760*/ * FROM DUAL"), "X");
    // An update of DUAL counts one row like an ordinary table, and must leave that single row and
    // its 'X' as they were.
    EXPECT_EQ(session->execute("UPDATE DUAL SET DUMMY = DUMMY"), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM DUAL"), "1");
    EXPECT_EQ(value("SELECT DUMMY FROM DUAL"), "X");
}

TEST_F(StatementTest, SessionPseudoColumns)
{
    // With the clock fixed, SYSDATE is a known text that can be compared in full.
    state->fixedClock = "2026-03-15 10:20:30";
    EXPECT_EQ(value("SELECT SYSDATE \"Data\" FROM DUAL"), "2026-03-15 10:20:30");
    EXPECT_EQ(value("select user \"USER\" from dual"), "TORKA");
    // The login test relies on this number as well: it expects another user's uid to differ from
    // 100.
    EXPECT_EQ(value("select uid \"CODIGO_USER\" from dual"), "100");
    // SYSDATE belongs to no table column, so its DATE type has to be supplied by the translation;
    // the alias does not hide it.
    auto translation = session->translate("SELECT SYSDATE \"Data\" FROM DUAL");
    ASSERT_EQ(translation->columnTypes.size(), 1u);
    EXPECT_EQ(translation->columnTypes[0], "DATE");
    // The clock moves apart from the local one.
    state->fixedClock.reset();
    // With the fixed clock cleared, the offset in days applies to the current time, so one day
    // ahead is tomorrow's date. The time of day is left out of the comparison.
    state->clockOffsetDays = 1;
    const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_TRUE(value("SELECT SYSDATE FROM DUAL").startsWith(tomorrow));
}

TEST_F(StatementTest, ResultColumnsAreNamedAsOracleNamesThem)
{
    // A quoted alias keeps its case and accent, an unquoted one is raised to upper case, and a
    // plain column reads as its bare name without the table prefix.
    auto t = session->translate(QString::fromUtf8("SELECT ID \"Código Empresa\", NOME nome, a.id FROM A a"));
    // Column names are known as soon as a statement is prepared, so it is not stepped. The names
    // belong to the statement, which is why it is released after they have been compared.
    sqlite3_stmt* st = session->acquireStatement(t->sqliteText);
    EXPECT_STREQ(sqlite3_column_name(st, 0), "Código Empresa");
    EXPECT_STREQ(sqlite3_column_name(st, 1), "NOME");
    EXPECT_STREQ(sqlite3_column_name(st, 2), "ID");
    session->releaseStatement(st);
}

// A full cache of idle statements gives up the one unused longest: a statement given
// back last is found prepared again, however many others the connection ran before it.
TEST_F(StatementTest, TheStatementCacheKeepsWhatWasUsedLast)
{
    // The parameter is left unbound and so counts as null; the statement still returns its one
    // row, and that is all a run needs here.
    const std::string quente = "SELECT ?1 + 1";
    // A statement's run count starts again when it is prepared again.
    auto roda = [&] {
        // SQLite raises this run counter at the first step after a reset, and the 0 asks it not to
        // clear the counter on reading. It therefore goes 1, 2, 3 across the calls only if the
        // same prepared statement comes back from the cache, reset, each time.
        sqlite3_stmt* st = session->acquireStatement(quente);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
        const int vezes = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_RUN, 0);
        session->releaseStatement(st);
        return vezes;
    };
    // The connection has run more statements than the cache holds (a schema, a set-up)...
    for (int i = 0; i < 300; ++i)
        session->releaseStatement(session->acquireStatement("SELECT " + std::to_string(i)));
    // ...then a function called for every row runs one statement again and again.
    for (int vez = 1; vez <= 3; ++vez)
        EXPECT_EQ(roda(), vez) << "prepared again for run " << vez;
    // The others still run: those given up are prepared again when asked for.
    for (int i : {0, 150, 299}) {
        // One from the start, one from the middle and one from the end of the 300, so that
        // statements of different ages are asked for again.
        sqlite3_stmt* outro = session->acquireStatement("SELECT " + std::to_string(i));
        ASSERT_EQ(sqlite3_step(outro), SQLITE_ROW);
        session->releaseStatement(outro);
    }
}

// ROWNUM counts the rows that pass the other conditions, in the order they are found, and before
// grouping or the outer query sees them.
TEST_F(StatementTest, Rownum)
{
    EXPECT_EQ(rows("SELECT ID FROM A WHERE ROWNUM <= 3").size(), 3u);
    // The count starts after ID > 1 has been applied, so IDs 2 and 3 are expected; numbering the
    // whole table first would leave just ID 2.
    EXPECT_EQ(rows("SELECT ID FROM A WHERE ROWNUM < 3 AND ID > 1").size(), 2u);
    EXPECT_EQ(rows("SELECT ID FROM A WHERE ROWNUM = 1").size(), 1u);
    // No row can be the second before one has been the first: each candidate would be number 1,
    // fails the test, and the count never moves on.
    EXPECT_EQ(rows("SELECT ID FROM A WHERE ROWNUM = 2").size(), 0u);
    EXPECT_EQ(rows("SELECT ID FROM A WHERE ROWNUM <= :n", p({{"n", 2}})).size(), 2u);
    // The limit applies to the rows being counted. Put on the finished result instead, it would
    // let the full count of 5 through.
    EXPECT_EQ(value("SELECT COUNT(*) FROM A WHERE ROWNUM <= 2"), "2");
    // IDs 3, 4 and 5 are numbered 1 to 3, since the numbers go to the rows selected and not to
    // their place in the table.
    const Rows numbered = rows("select rownum, id from a where id >= 3");
    ASSERT_EQ(numbered.size(), 3u);
    EXPECT_EQ(numbered[0][0], "1");
    EXPECT_EQ(numbered[2][0], "3");
    // Each joined row has its own number, so DISTINCT has nothing to merge and both matches
    // remain.
    EXPECT_EQ(rows("SELECT DISTINCT rownum, NOME FROM B, A WHERE A.ID = B.ID").size(), 2u);
    // The usual way to take the top row: the derived table sorts first and the outer ROWNUM cuts
    // afterwards, so the highest ID comes out.
    EXPECT_EQ(value("SELECT * FROM (SELECT ID FROM A ORDER BY ID DESC) X WHERE ROWNUM <= 1"), "5");
}

TEST_F(StatementTest, Sequences)
{
    // The first NEXTVAL gives the start value itself, 10, and the step of 5 applies from the
    // second on. The qualified and the bare name must reach the same sequence, or the second call
    // would not give 15.
    exec("CREATE SEQUENCE TORKA.SQ_PREFERENCIA_USUARIO START WITH 10 INCREMENT BY 5");
    EXPECT_EQ(value("SELECT TORKA.SQ_PREFERENCIA_USUARIO.NEXTVAL SEQUENCIAL FROM DUAL"), "10");
    EXPECT_EQ(value("SELECT sq_preferencia_usuario.nextval FROM dual"), "15");
    EXPECT_EQ(value("SELECT TORKA.SQ_PREFERENCIA_USUARIO.CURRVAL FROM DUAL"), "15");
    exec("CREATE SEQUENCE SQ_NOVA");
    // CURRVAL has no value in a session until NEXTVAL has been called for that sequence.
    EXPECT_TRUE(error("SELECT SQ_NOVA.CURRVAL FROM DUAL").startsWith("ORA-08002"));
    EXPECT_TRUE(error("CREATE SEQUENCE SQ_NOVA").startsWith("ORA-00955"));
    // The first NEXTVAL is 1, so the row gets ID 101. That also shows that the failed CURRVAL and
    // the refused second CREATE did not use up a number.
    exec("INSERT INTO A (ID, NOME) VALUES (SQ_NOVA.NEXTVAL + 100, 'seq')");
    EXPECT_EQ(value("SELECT NOME FROM A WHERE ID = 101"), "seq");
    exec("DROP SEQUENCE SQ_NOVA");
    EXPECT_TRUE(error("SELECT SQ_NOVA.NEXTVAL FROM DUAL").startsWith("ORA-02289"));
}

TEST_F(StatementTest, DeleteWithoutFromAndTheInListTable)
{
    // Each value is bound as text under the same name :dados, and the column it goes into decides
    // the conversion: '2,5' with a decimal comma is stored as 2.5, and '15/03/2026' is read day
    // first.
    exec("INSERT INTO TORKA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :chave , :dados )", p({{"chave", 1}, {"dados", "15"}}));
    exec("INSERT INTO TORKA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :chave , :dados )", p({{"chave", 1}, {"dados", "2,5"}}));
    exec("INSERT INTO TORKA.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( :chave , :dados )", p({{"chave", 2}, {"dados", "15/03/2026"}}));
    exec("INSERT INTO TORKA.CLAUSULA_IN ( CHAVE , CARACTER ) VALUES ( :chave , :dados )", p({{"chave", 3}, {"dados", "abc"}}));
    // Texts bound for numbers and dates are converted under the session's NLS settings.
    EXPECT_EQ(rows("SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO"),
              (Rows{{"2.5"}, {"15"}}));
    EXPECT_EQ(value("SELECT TO_CHAR(DATA, 'YYYY-MM-DD') FROM TORKA.CLAUSULA_IN WHERE CHAVE = 2"), "2026-03-15");
    // Key 1 holds 15 and 2.5, and neither is an ID of A, so the subquery matches nothing.
    EXPECT_EQ(value("SELECT COUNT(*) FROM A WHERE ID IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1)"), "0");
    // In a comparison, too, a text parameter set against a DATE column is read as a date.
    EXPECT_EQ(value("SELECT CHAVE FROM TORKA.CLAUSULA_IN WHERE DATA = :d", p({{"d", "15/03/2026"}})), "2");
    ParameterValues chave = p({{"chave", 1}});
    // Oracle allows DELETE without FROM. The two rows of key 1 go, and those of keys 2 and 3 are
    // the two counted next.
    EXPECT_EQ(session->execute("DELETE TORKA.CLAUSULA_IN WHERE CHAVE = :chave", chave), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN"), "2");
}

TEST_F(StatementTest, EmptyStringAndKeysBoundAsText)
{
    // An empty text is stored as null, as in Oracle: the row is found by IS NULL, while a
    // comparison with '' is never true, not even for this row.
    exec("INSERT INTO A (ID, NOME) VALUES (:id, :nome)", p({{"id", 6}, {"nome", ""}}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM A WHERE NOME IS NULL"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM A WHERE NOME = ''"), "0");
    // RetornaCampo binds the key as text.
    EXPECT_EQ(value("SELECT NOME FROM A WHERE ID = :1", p({{"1", "3"}})), "n3");
    // A key bound as empty text compares as null and selects no row, without an error.
    EXPECT_EQ(value("SELECT NOME FROM A WHERE ID = :1", p({{"1", ""}})), "<no row>");
}

TEST_F(StatementTest, OuterJoinsWithPlus)
{
    // The (+) makes B the optional side, so ID 2 stays with a null V. The condition on A is an
    // ordinary filter and still removes IDs 4 and 5.
    EXPECT_EQ(rows("SELECT A.ID, B.V FROM A, B WHERE A.ID = B.ID(+) AND A.ID <= 3 ORDER BY A.ID"),
              (Rows{{"1", "x"}, {"2", "<null>"}, {"3", "y"}}));
    // With (+) on it, B.V = 'x' is part of the join and not a filter on its result: ID 3, whose
    // only B row holds 'y', stays with null. Without that mark IDs 2 and 3 would both drop out.
    // The order of the tables in FROM makes no difference.
    EXPECT_EQ(rows("SELECT A.ID, B.V FROM B, A WHERE B.ID (+) = A.ID AND B.V(+) = 'x' AND A.ID <= 3 ORDER BY 1"),
              (Rows{{"1", "x"}, {"2", "<null>"}, {"3", "<null>"}}));
    // An outer join condition cannot be one side of an OR, and Oracle's own error for it is
    // expected.
    EXPECT_TRUE(error("SELECT A.ID FROM A, B WHERE A.ID = B.ID(+) OR B.V(+) = 'x'").startsWith("ORA-01719"));
}

TEST_F(StatementTest, MinusAndDerivedTables)
{
    // 1, 2 and 3 less B's 1 and 3 leaves 2. The ORDER BY at the end belongs to the combined
    // result, here and in the UNION below.
    EXPECT_EQ(rows("SELECT ID FROM A WHERE ID <= 3 MINUS SELECT ID FROM B ORDER BY 1"), (Rows{{"2"}}));
    EXPECT_EQ(rows("SELECT ID FROM B UNION SELECT ID FROM A WHERE ID = 2 ORDER BY ID DESC"), (Rows{{"3"}, {"2"}, {"1"}}));
    // The list forms wrap their statement and order it by a quoted column name.
    EXPECT_EQ(rows("SELECT * FROM (\nSELECT ID \"Código\", NOME FROM A WHERE ID < 3 ORDER BY ID\n) X\n"
                   "/* Clausula ORDER BY */\nORDER BY \"Código\" DESC /* ORDER DESC */"),
              (Rows{{"2", "n2"}, {"1", "n1"}}));
    // The clause comments may stand with no clause after them, as the last one does here.
    EXPECT_EQ(rows("SELECT T.*  FROM (\nSELECT ID FROM A\n) T \n/* Clausula WHERE */\n WHERE ID = 4\n/* Clausula ORDER BY */"),
              (Rows{{"4"}}));
    // A query that can return no row, made of functions over DUAL; it has to translate and run and
    // give an empty result.
    EXPECT_TRUE(rows("select  rpad(' ',2) conector, \n           rpad(' ',30) campo,\n           rpad(' ',15) operador,\n"
                     "           rpad(' ',40) valor1,\n           rpad(' ',40) valor2\n    from dual\nwhere 1 = 0")
                    .empty());
}

TEST_F(StatementTest, CommentsStayInPlace)
{
    // The comments are looked for in the translated text, between the words and at the very end,
    // so dropping them in translation would be noticed.
    auto t = session->translate("SELECT /*PRG #7968*/ ID FROM A /*CRITERIO-A(I)*/ WHERE ID = 1 /*CRITERIO-A(F)*/ /* Clausula WHERE */");
    EXPECT_NE(t->sqliteText.find("/*PRG #7968*/"), std::string::npos);
    EXPECT_NE(t->sqliteText.find("/*CRITERIO-A(I)*/"), std::string::npos);
    EXPECT_NE(t->sqliteText.find("/* Clausula WHERE */"), std::string::npos);
    // The line comment ends at the newline. If the translation lost that newline, the FROM and
    // WHERE would become part of the comment.
    EXPECT_EQ(value("SELECT ID -- the key\nFROM A WHERE ID = 2"), "2");
}

TEST_F(StatementTest, AnalyticFunctions)
{
    // The windows see the rows left by the WHERE: two rows with a sum of 3. ROW_NUMBER counts by
    // descending ID, so ID 1 is number 2 although it is listed first.
    EXPECT_EQ(rows("SELECT ID, COUNT(1) OVER () TOTAL, SUM(ID) OVER () SOMA, ROW_NUMBER() OVER (ORDER BY ID DESC) N "
                   "FROM A WHERE ID <= 2 ORDER BY ID"),
              (Rows{{"1", "2", "3", "2"}, {"2", "2", "3", "1"}}));
}

TEST_F(StatementTest, WmConcatJoinsTheGroupsTextsWithCommas)
{
    // The texts are joined in the order in which the derived table delivers its rows.
    EXPECT_EQ(value("SELECT WM_CONCAT(NOME) FROM (SELECT NOME FROM A WHERE ID <= 3 ORDER BY ID)"), "n1,n2,n3");
    EXPECT_EQ(value("SELECT REPLACE(WM_CONCAT(CHR(13) || ID || ' - ' || NOME), ',', '') FROM A WHERE ID = 2"), "\r2 - n2");
    // An aggregate over no rows still returns one row, holding null, and not an empty text.
    EXPECT_EQ(value("SELECT WM_CONCAT(NOME) FROM A WHERE ID < 0"), "<null>");
}

// A total over a derived table's whole row set (the payment files' item count
// and sum) is read by a scalar subquery of its own; where the window would see
// other rows than the derived table's (an outer WHERE, UNION, DISTINCT, ROWNUM)
// the engine's window stands.
TEST_F(StatementTest, TotalsOverTheWholeRowSetOfADerivedTable)
{
    // The flag ownSubquery says which of the two translations is expected, since the rows alone
    // could not tell a subquery from a window.
    struct Case {
        const char* sql;
        Rows expected;
        bool ownSubquery;
    };
    // In the first case :topo is 2, so A gives 1 and 2, B gives 1 and 3, and the totals are 4 rows
    // and a sum of 7. In the fourth the outer WHERE leaves IDs 4 and 5, so the count is 2; a
    // subquery over the whole derived table would answer 5. The case with ID > 9 checks that a
    // total adds no row to an empty result.
    const Case cases[] = {
        {"SELECT V.*, COUNT(1) OVER () N, SUM(V.ID) OVER () S FROM "
         "(SELECT ID, NOME FROM A WHERE ID <= :topo UNION ALL SELECT ID, V FROM B) V ORDER BY 1, 2",
         {{"1", "n1", "4", "7"}, {"1", "x", "4", "7"}, {"2", "n2", "4", "7"}, {"3", "y", "4", "7"}}, true},
        {"SELECT ID, MAX(ID) OVER () M, MIN(V.ID) OVER () L, AVG(ID) OVER () A, COUNT(*) OVER () N "
         "FROM (SELECT ID FROM A WHERE ID > 3) V ORDER BY ID",
         {{"4", "5", "4", "4.5", "2"}, {"5", "5", "4", "4.5", "2"}}, true},
        {"SELECT V.*, COUNT(1) OVER () N FROM (SELECT ID FROM A WHERE ID > 9) V", {}, true},
        {"SELECT ID, COUNT(1) OVER () N FROM (SELECT ID FROM A) V WHERE ID > 3 ORDER BY ID",
         {{"4", "2"}, {"5", "2"}}, false},
        {"SELECT ID, COUNT(*) OVER () N FROM (SELECT ID FROM A WHERE ID < 3 UNION SELECT ID FROM B) V ORDER BY ID",
         {{"1", "3"}, {"2", "3"}, {"3", "3"}}, false},
        {"SELECT ID, COUNT(1) OVER () N FROM (SELECT DISTINCT ID FROM B UNION ALL SELECT 1 FROM DUAL) V ORDER BY ID",
         {{"1", "3"}, {"1", "3"}, {"3", "3"}}, false},
        {"SELECT ID, SUM(ID) OVER () S FROM (SELECT ID FROM A WHERE ROWNUM <= 2) V ORDER BY ID",
         {{"1", "3"}, {"2", "3"}}, false},
        {"SELECT ID, COUNT(1) OVER () N FROM (SELECT ID, COUNT(1) C FROM B GROUP BY ID) V ORDER BY ID",
         {{"1", "2"}, {"3", "2"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString sql = QString::fromUtf8(c.sql);
        // The value for :topo is passed for all the cases though the first alone names it, so a
        // parameter the statement does not use must be accepted.
        EXPECT_EQ(rows(sql, p({{"topo", 2.0}})), c.expected);
        // A window left to the engine keeps the word OVER in the translated text. The search is
        // case-sensitive and covers the whole text, so a new case must not contain that word in a
        // name or a literal.
        const bool window = session->translate(sql)->sqliteText.find("OVER") != std::string::npos;
        EXPECT_EQ(window, !c.ownSubquery);
    }
}

TEST_F(StatementTest, StatementsOfTheLibraryRunAsWritten)
{
    // The stars are ordinary characters to LIKE, where just % and _ are special. OUTRO lacks the
    // prefix and must be missed by both the query and the delete.
    exec("INSERT INTO TORKA.TORKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*USER NAME', 'JOAO', 2)");
    exec("INSERT INTO TORKA.TORKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '3', 1)");
    exec("INSERT INTO TORKA.TORKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('OUTRO', 'x', 0)");
    EXPECT_EQ(rows("select * from torka.torka_session where name like '*BDE*%' order by n_value"),
              (Rows{{"*BDE*LANGUAGE", "3", "1"}, {"*BDE*USER NAME", "JOAO", "2"}}));
    EXPECT_EQ(session->execute("delete torka.torka_session where name like '*BDE*%'"), 2);

    exec("CREATE TABLE TORKA.PARAMETERS (NAME VARCHAR2(40))");
    exec("INSERT INTO TORKA.PARAMETERS VALUES ('frigorifico')");
    EXPECT_EQ(value("select UPPER(min(name)) NAME from TORKA.parameters"), "FRIGORIFICO");

    exec("CREATE TABLE TORKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO (SEQUENCIAL_CONTA_CORRENTE NUMBER, SEQUENCIAL_PAGA_ELETRONICO NUMBER)");
    exec("INSERT INTO TORKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO VALUES (9, NULL)");
    ParameterValues conta = p({{"conta", 9.0}});
    // The counter starts as null: NVL makes the first run store 1, and the second adds to it and
    // stores 2.
    for (int i = 0; i < 2; ++i)
        session->execute("UPDATE /*PRG #7968*/ TORKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO \n"
                         "   SET SEQUENCIAL_PAGA_ELETRONICO = NVL(SEQUENCIAL_PAGA_ELETRONICO,0) + 1 \n"
                         " WHERE SEQUENCIAL_CONTA_CORRENTE = :conta",
                         conta);
    EXPECT_EQ(value("SELECT SEQUENCIAL_PAGA_ELETRONICO FROM TORKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"), "2");

    exec("CREATE TABLE TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO NUMBER, SEQUENCIAL_TITULO_PAGAR NUMBER, "
         "ID_TITULO_PAGAR_MODALIDADE NUMBER, RETORNO CHAR(1))");
    // RETORNO is null in the first row and 'O' in the second. A null is neither equal to nor
    // different from 'O', so the lookup finds item 50 through its IS NULL branch alone.
    exec("INSERT INTO TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO VALUES (50, 7, 3, NULL)");
    exec("INSERT INTO TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO VALUES (51, 8, 3, 'O')");
    const QString lookup = "select rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade \n"
                           " from torka_fin.item_pagamento_eletronico                          \n"
                           "where sequencial_item_pagamento = :sequencial                      \n"
                           "   and (retorno <> 'O' or retorno is null)                       ";
    EXPECT_EQ(rows(lookup, p({{"sequencial", 50.0}})), (Rows{{"1", "7", "3"}}));
    EXPECT_TRUE(rows(lookup, p({{"sequencial", 51.0}})).empty());

    // The sum is 123456789012358023, and three times that is 370370367037074069. Numbers of 18
    // digits go beyond what a double holds exactly, so the texts must be computed without passing
    // through one, or the last digits change.
    EXPECT_EQ(value("SELECT to_char((To_number(:dadosFavorecido) + To_number(:valor)) * To_number(:tipoOperacao), "
                    "'FM999999999999000000000000000000') retorno FROM dual",
                    p({{"dadosfavorecido", "123456789012345678"}, {"valor", "0000000012345"}, {"tipooperacao", "3"}})),
              "370370367037074069");
}

TEST_F(StatementTest, DdlWithOracleTypesAndConstraints)
{
    // Brings together Oracle forms that SQLite does not know or reads differently: a width in
    // BYTE, DEFAULT USER and SYSDATE, named constraints and a TABLESPACE clause.
    exec("CREATE TABLE TORKA.PREFERENCIA_USUARIO (\n"
         "  ID_PREFERENCIA_USUARIO NUMBER(15) NOT NULL,\n"
         "  USERNAME VARCHAR2(30 BYTE) DEFAULT USER NOT NULL,\n"
         "  FORM VARCHAR2(100),\n"
         "  CRIADO DATE DEFAULT SYSDATE,\n"
         "  ATIVO NUMBER(1) DEFAULT 1 CHECK (ATIVO IN (0, 1)),\n"
         "  PREFERENCIA BLOB,\n"
         "  OBS CLOB,\n"
         "  MOMENTO TIMESTAMP,\n"
         "  QTD INTEGER,\n"
         "  CODIGO CHAR(3),\n"
         "  CONSTRAINT PK_PREFERENCIA_USUARIO PRIMARY KEY (ID_PREFERENCIA_USUARIO),\n"
         "  CONSTRAINT UK_PREFERENCIA UNIQUE (USERNAME, FORM)\n"
         ") TABLESPACE TORKA_DATA");
    exec("CREATE INDEX TORKA.IX_PREFERENCIA_FORM ON TORKA.PREFERENCIA_USUARIO (FORM)");
    // USERNAME and ATIVO are left out, so the row shows the defaults: the session's user and 1.
    exec("INSERT INTO TORKA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, FORM) VALUES (1, 'F_X')");
    EXPECT_EQ(rows("SELECT USERNAME, ATIVO FROM TORKA.PREFERENCIA_USUARIO"), (Rows{{"TORKA", "1"}}));
    // Each of the three refused inserts breaks a single rule, so the code names the right one:
    // here the key 1 repeats while the FORM is new, next the CHECK fails on 5, and last the key is
    // missing.
    EXPECT_TRUE(error("INSERT INTO TORKA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, FORM) VALUES (1, 'F_Y')")
                    .startsWith("ORA-00001: unique constraint"));
    EXPECT_TRUE(error("INSERT INTO TORKA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, FORM, ATIVO) VALUES (2, 'F_Y', 5)")
                    .startsWith("ORA-02290"));
    EXPECT_TRUE(error("INSERT INTO TORKA.PREFERENCIA_USUARIO (FORM) VALUES ('F_Z')").startsWith("ORA-01400"));
    exec("CREATE OR REPLACE VIEW TORKA.V_PREF AS SELECT FORM FROM TORKA.PREFERENCIA_USUARIO");
    // The second CREATE OR REPLACE adds a column, so SELECT * shows two columns only if the first
    // definition was really replaced.
    exec("CREATE OR REPLACE VIEW TORKA.V_PREF AS SELECT FORM, USERNAME FROM TORKA.PREFERENCIA_USUARIO");
    EXPECT_EQ(rows("SELECT * FROM TORKA.V_PREF"), (Rows{{"F_X", "TORKA"}}));
    // The work tables of the user's own schema.
    exec("CREATE TABLE TMP_RELATORIO (ID NUMBER)");
    exec("DROP TABLE TMP_RELATORIO");
    // The table was dropped just before, so a second drop must report that it does not exist. A,
    // from the set-up, gives the opposite error for a name already taken.
    EXPECT_TRUE(error("DROP TABLE TMP_RELATORIO").startsWith("ORA-00942"));
    EXPECT_TRUE(error("CREATE TABLE A (ID NUMBER)").startsWith("ORA-00955"));
}

TEST_F(StatementTest, PackageStandIns)
{
    // Get_Empresa is called without parentheses, as Oracle allows for a function with no
    // arguments, and answers 1 before a company has been set.
    EXPECT_EQ(value("select TORKA.PKG_TORKA.Get_Empresa EMPRESA from dual"), "1");
    // The block stores the company in the session, and later statements read it back; the bound
    // 3.0 comes out as 3.
    exec("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(:empresa); END;", p({{"empresa", 3.0}}));
    EXPECT_EQ(value("select TORKA.PKG_TORKA.Get_Empresa EMPRESA from dual"), "3");
    EXPECT_EQ(rows("SELECT NVL(torka.pkg_torka.get_NO_INSERT,0) NO_INSERT, NVL(torka.pkg_torka.get_NO_UPDATE,0) NO_UPDATE, "
                   "NVL(torka.pkg_torka.get_NO_DELETE,0) NO_DELETE from DUAL"),
              (Rows{{"0", "0", "0"}}));
    // The last three numbers come back as NO_INSERT 1, NO_UPDATE 0 and NO_DELETE 1. The company is
    // set again after the grant and before they are read.
    grantCompany(*session, "TORKA", 3, 1, 0, 1);
    exec("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(:empresa); END;", p({{"empresa", 3.0}}));
    EXPECT_EQ(rows("SELECT NVL(torka.pkg_torka.get_NO_INSERT,0) NO_INSERT, NVL(torka.pkg_torka.get_NO_UPDATE,0) NO_UPDATE, "
                   "NVL(torka.pkg_torka.get_NO_DELETE,0) NO_DELETE from DUAL"),
              (Rows{{"1", "0", "1"}}));
    // The routine also works inside a WHERE, where its answer 3 is compared with the IDs of A.
    EXPECT_EQ(value("SELECT ID FROM A WHERE ID = TORKA.PKG_TORKA.GET_EMPRESA"), "3");
    // The grant decides the answer: company 3 has one and company 4 has none, and the view of
    // permitted companies lists 3 alone.
    EXPECT_EQ(value("SELECT TORKA.PERMISSAO_EMPRESA(3) FROM DUAL"), "1");
    EXPECT_EQ(value("SELECT torka.permissao_empresa(4) FROM DUAL"), "0");
    EXPECT_EQ(rows("SELECT CODIGO_EMPRESA FROM TORKA.EMPRESAS_PERMITIDAS"), (Rows{{"3"}}));

    exec("BEGIN TORKA.SET_NLS_PARAMETERS; END;");
    // From a full error text the routine takes the message of the first line, without its
    // ORA-20001 code and without the ORA-06512 line below it.
    EXPECT_EQ(value("select torka.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual",
                    p({{"mensagem", "ORA-20001: Saldo insuficiente\nORA-06512: at line 1"}})),
              "Saldo insuficiente");
    // A text with no ORA code holds no package message and gives null, while mensagem_erro below
    // hands the same text back unchanged.
    EXPECT_EQ(value("select torka.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual", p({{"mensagem", "qualquer"}})),
              "<null>");
    EXPECT_EQ(value("select torka.pkg_erro.mensagem_erro(:1) mensagem from dual", p({{"1", "qualquer"}})), "qualquer");
}

TEST_F(StatementTest, TestsCanSetAnswersRecordCallsAndRaise)
{
    PackageRegistry& registry = PackageRegistry::instance();
    // The set answer takes the place of the routine's own result, so 42 comes back though no
    // company of that number was set.
    registry.setAnswer("TORKA.PKG_TORKA.GET_EMPRESA", SqlValue::of(42LL));
    EXPECT_EQ(value("select TORKA.PKG_TORKA.Get_Empresa EMPRESA from dual"), "42");
    exec("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(:empresa); END;", p({{"empresa", 5.0}}));
    // Exactly one call is expected, so calls recorded by another test must not carry over into
    // this one. The entry holds the arguments in order, and the bound 5.0 is the first.
    const auto calls = registry.calls("TORKA.PKG_TORKA.SET_EMPRESA");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0].number(), 5.0);
    // The text given here is raised as it stands, and the caller sees it word for word.
    registry.setError("TORKA.SET_NLS_PARAMETERS", "ORA-20010: sem NLS");
    EXPECT_EQ(error("BEGIN TORKA.SET_NLS_PARAMETERS; END;"), "ORA-20010: sem NLS");
    EXPECT_TRUE(error("BEGIN TORKA.PKG_NAO_EXISTE.PROC; END;").contains("PLS-00201"));
    // Takes back the answer and the error set above, since the registry is shared with the tests
    // that run after this one.
    registry.resetTestHooks();
}

// A routine called on every row gets that row's arguments as fresh values, whatever the
// kinds of the row before; and a routine whose own statement calls another routine on
// every row still holds its own arguments afterwards.
TEST_F(StatementTest, RoutinesGetEachRowsOwnArgumentsAtEveryDepth)
{
    PackageRegistry& registry = PackageRegistry::instance();
    // Writes out every part of each argument (type, integer, real, text), including those its type
    // does not use. A value left over from an earlier row would show up here: a real after an
    // integer has to read 2:0:2.500000 and not keep the old integer.
    const auto describe = [](const std::vector<SqlValue>& args) {
        std::string out;
        for (const SqlValue& a : args)
            out += std::to_string(a.type) + ":" + std::to_string(a.integer) + ":" + std::to_string(a.real) + ":" +
                   a.text + ";";
        return out;
    };
    // Returns its arguments as text, so the query result itself shows what the routine was given
    // for each row.
    registry.define("TORKA.TESTE_INTERNO", [describe](OracleSession&, std::vector<SqlValue>& args) {
        return SqlValue::of(describe(args));
    }, "a test's routine");
    // Describes its arguments, runs a statement that calls the inner routine for two rows, and
    // describes them again. It answers "kept" if nothing changed; arguments stored in a place
    // shared by nested calls would have been overwritten by the inner ones.
    registry.define("TORKA.TESTE_EXTERNO", [describe](OracleSession& s, std::vector<SqlValue>& args) {
        const std::string before = describe(args);
        // This goes to the engine directly, so it calls ora_call with the routine's name as first
        // argument, the way SQL reaches the registry. Its rows are an integer and then a real, so
        // the kind changes between inner calls too.
        EngineStatement inner(s.db, "SELECT ora_call('TORKA.TESTE_INTERNO', x, 'dentro de uma chamada longa') "
                                    "FROM (SELECT 7 AS x UNION ALL SELECT 2.5)");
        std::string seen;
        while (inner.step())
            seen += inner.text(0) + "|";
        return SqlValue::of(before + (describe(args) == before ? " kept " : " lost ") + seen);
    }, "a test's routine that calls another");

    exec("CREATE TABLE ARGS (N NUMBER, ID NUMBER, T VARCHAR2(60))");
    // Integer, real and null follow each other in ID, and a long text, null and a short text in T,
    // so every row changes the kind of both arguments.
    exec("INSERT INTO ARGS VALUES (1, 10, 'um texto longo o bastante para ir ao heap')");
    exec("INSERT INTO ARGS VALUES (2, 2.5, NULL)");
    exec("INSERT INTO ARGS VALUES (3, NULL, 'x')");
    // The types read as 0 for null, 1 for integer, 2 for real and 3 for text. Row 2 has no text,
    // and the long text of row 1 must not reappear in it.
    EXPECT_EQ(rows("SELECT TORKA.TESTE_INTERNO(ID, T) FROM ARGS ORDER BY N"),
              (Rows{{"1:10:0.000000:;3:0:0.000000:um texto longo o bastante para ir ao heap;"},
                    {"2:0:2.500000:;0:0:0.000000:;"},
                    {"0:0:0.000000:;3:0:0.000000:x;"}}));
    // What the outer routine collects from its own statement, the same for each outer row: one
    // call with 7 and one with 2.5, each followed by the bar.
    const std::string inner = "1:7:0.000000:;3:0:0.000000:dentro de uma chamada longa;|"
                              "2:0:2.500000:;3:0:0.000000:dentro de uma chamada longa;|";
    EXPECT_EQ(rows("SELECT TORKA.TESTE_EXTERNO(T) FROM ARGS WHERE N <> 2 ORDER BY N"),
              (Rows{{QString::fromStdString("3:0:0.000000:um texto longo o bastante para ir ao heap; kept " + inner)},
                    {QString::fromStdString("3:0:0.000000:x; kept " + inner)}}));
    // Both routines were defined for this test, so they are taken out of the shared registry
    // again.
    registry.undefine("TORKA.TESTE_INTERNO");
    registry.undefine("TORKA.TESTE_EXTERNO");
}

TEST_F(StatementTest, DataDictionaryAndRoles)
{
    createUser(*session, "JOAO", "senha1");
    createRole(*session, "TORKA_USER", "segredo");
    createRole(*session, "GERENTE", "");
    // JOAO receives TORKA_USER and not GERENTE, so the same dictionary query must find him for one
    // role and no row for the other.
    grantRole(*session, "JOAO", "TORKA_USER");
    // Users and roles are both looked up in sys.user$, and sys.sysauth$ links them by number. The
    // names contain $ and #, which must be read as part of the name.
    const QString possuiRole =
        "select u.name from sys.user$ u where u.name = :usuario and exists (select 1 from sys.sysauth$ a "
        "where a.grantee# = u.user# and a.privilege# = (select r.user# from sys.user$ r where r.name = :ROLE))";
    EXPECT_EQ(value(possuiRole, p({{"usuario", "JOAO"}, {"role", "TORKA_USER"}})), "JOAO");
    EXPECT_EQ(value(possuiRole, p({{"usuario", "JOAO"}, {"role", "GERENTE"}})), "<no row>");

    // The role is enabled in the fixture's session, whose user is TORKA and not JOAO. The set must
    // then hold this role alone, and a wrong password and an unknown role each have their own
    // error.
    exec("SET ROLE TORKA_USER IDENTIFIED BY segredo");
    EXPECT_EQ(state->enabledRoles, (std::set<std::string>{"TORKA_USER"}));
    EXPECT_TRUE(error("SET ROLE TORKA_USER IDENTIFIED BY errada").startsWith("ORA-01979"));
    EXPECT_TRUE(error("SET ROLE NAO_EXISTE IDENTIFIED BY x").startsWith("ORA-01919"));
}

TEST_F(StatementTest, ARolePasswordOfDigitsAndLettersIsOneWordAndNeverShown)
{
    // The password starts with digits, so a reader of SQL could split it into the number 12 and a
    // word ab34. Both the bare and the quoted spelling must arrive whole.
    createRole(*session, "TORKA_USER", "12ab34");
    exec("SET ROLE TORKA_USER IDENTIFIED BY 12ab34");
    EXPECT_EQ(state->enabledRoles, (std::set<std::string>{"TORKA_USER"}));
    // Emptied so that the next check cannot pass on the role enabled by the first statement.
    state->enabledRoles.clear();
    exec("SET ROLE TORKA_USER IDENTIFIED BY \"12ab34\"");
    EXPECT_EQ(state->enabledRoles, (std::set<std::string>{"TORKA_USER"}));
    // Each entry lists the password and the pieces it could be split into, since a message quoting
    // one piece would already give part of it away. A piece must not occur in the expected error
    // itself: 97 would be found in ORA-01979, for example.
    const struct {
        const char* statement;
        const char* code;
        const char* secretParts[3];
    } wrong[] = {
        {"SET ROLE TORKA_USER IDENTIFIED BY 12ab35", "ORA-01979", {"12ab35", "ab35", "12"}},
        {"SET ROLE TORKA_USER IDENTIFIED BY 97xy7 outra", "ORA-00988", {"97xy7", "xy7", "outra"}},
        {"SET ROLE TORKA_USER IDENTIFIED BY 97-xy7", "ORA-00988", {"97-xy7", "xy7", "97"}},
        {"SET ROLE NAO_EXISTE IDENTIFIED BY 55qq", "ORA-01919", {"55qq", "qq", "55"}},
    };
    for (const auto& w : wrong) {
        const QString message = error(w.statement);
        EXPECT_TRUE(message.startsWith(QLatin1String(w.code))) << w.statement << ": " << message.toStdString();
        for (const char* part : w.secretParts)
            EXPECT_FALSE(message.contains(QLatin1String(part))) << w.statement << " shows " << part << ": " << message.toStdString();
    }
}

TEST_F(StatementTest, Varchar2WidthsAreEnforcedOnInsertAndUpdate)
{
    // Covers a width without a unit, a CHAR and a width given in CHAR, so the same limit is
    // checked on three forms of declaration.
    exec("CREATE TABLE TORKA_FIN.TITULO (ID NUMBER, NOME VARCHAR2(5), SIGLA CHAR(2), TEXTO VARCHAR2(4 CHAR))");
    exec("INSERT INTO TORKA_FIN.TITULO (ID, NOME, SIGLA, TEXTO) VALUES (1, 'JOSÉ', 'SP', 'AÇÃO')");
    // Widths count characters: 'AÇÃO' is four of them in six bytes.
    exec("INSERT INTO TORKA_FIN.TITULO (ID, NOME) VALUES (2, NULL)");
    // The messages are compared in full, with schema, table and column in upper case and the
    // actual and maximum widths. In the update, 'JOSÉ' with 'XY' added comes to 6 characters
    // against 5. The number 123456 is measured as the text it would be stored as, and INSERT ...
    // SELECT is held to the same limit as VALUES.
    const struct {
        const char* statement;
        const char* message;
    } cases[] = {
        {"INSERT INTO TORKA_FIN.TITULO (ID, NOME) VALUES (3, 'ABCDEF')",
         "ORA-12899: value too large for column \"TORKA_FIN\".\"TITULO\".\"NOME\" (actual: 6, maximum: 5)"},
        {"UPDATE TORKA_FIN.TITULO SET NOME = NOME || 'XY' WHERE ID = 1",
         "ORA-12899: value too large for column \"TORKA_FIN\".\"TITULO\".\"NOME\" (actual: 6, maximum: 5)"},
        {"UPDATE TORKA_FIN.TITULO SET SIGLA = 'SPX'",
         "ORA-12899: value too large for column \"TORKA_FIN\".\"TITULO\".\"SIGLA\" (actual: 3, maximum: 2)"},
        {"INSERT INTO TORKA_FIN.TITULO (ID, TEXTO) SELECT 4, 'ABCDE' FROM DUAL",
         "ORA-12899: value too large for column \"TORKA_FIN\".\"TITULO\".\"TEXTO\" (actual: 5, maximum: 4)"},
        {"INSERT INTO TORKA_FIN.TITULO (ID, NOME) VALUES (5, 123456)",
         "ORA-12899: value too large for column \"TORKA_FIN\".\"TITULO\".\"NOME\" (actual: 6, maximum: 5)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(error(c.statement), QString::fromUtf8(c.message)) << c.statement;
    // All the cases above were refused, so the table still has its two rows and the name in row 1
    // is unchanged.
    EXPECT_EQ(value("SELECT COUNT(*) FROM TORKA_FIN.TITULO"), "2");
    EXPECT_EQ(value("SELECT NOME FROM TORKA_FIN.TITULO WHERE ID = 1"), "JOSÉ");
}

TEST(DialectLogin, SecondConnectionLogsInWithItsPassword)
{
    // A file is needed because a plain in-memory database is private to its connection. The
    // directory is removed when dir goes out of scope, after the sessions declared below it.
    QTemporaryDir dir;
    const QString file = dir.filePath("torka.db");
    {
        // The owner's session ends with this block, so what the next connection finds must have
        // been written to the file.
        auto owner = EngineSession::open(file);
        createUser(*owner, "joao", "senha1");
        createRole(*owner, "TORKA_USER", "segredo");
    }
    // The name is created and given in lower case, and the session answers with it in upper case.
    auto joao = EngineSession::open(file, {"USER NAME=joao", "PASSWORD=senha1"});
    EXPECT_EQ(runRows(*joao, "select user from dual"), (Rows{{"JOAO"}}));
    // 100 is the uid of TORKA, so a second user has to have a number of its own.
    EXPECT_NE(runRows(*joao, "select uid from dual")[0][0], "100");
    // The role is not granted to this user.
    EXPECT_TRUE(errorOf(*joao, "SET ROLE TORKA_USER IDENTIFIED BY segredo").startsWith("ORA-01924"));
    // Written as try and catch because the text of the error is compared as well. If open returns
    // without throwing, ADD_FAILURE reports it.
    try {
        EngineSession::open(file, {"USER NAME=joao", "PASSWORD=errada"});
        ADD_FAILURE() << "a wrong password logged in";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.Message(), "ORA-01017: invalid username/password; logon denied");
    }
    EXPECT_THROW(EngineSession::open(file, {"USER NAME=ninguem", "PASSWORD="}), DatabaseError);
    // The file keeps no password in clear (read past the stand-in, which shows no hash).
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Counts the rows that would be wrong: a hash containing the password as typed, or a user JOAO
    // with no hash at all. The second part matters because a null does not match LIKE and would
    // otherwise go unnoticed.
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT count(*) FROM ora_users WHERE password_hash LIKE '%senha1%' OR "
                                      "(username = 'JOAO' AND password_hash IS NULL)", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    // The statement is finalized first, because sqlite3_close refuses to close a connection that
    // still has one open.
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

} // namespace
} // namespace torka::db::oracle::testing
