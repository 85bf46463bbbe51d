/*
 * Exercises the Query class against small test databases, from opening a statement and walking its
 * rows to typed fields, parameters, edits, searches and reopening. Each fixture builds its tables
 * and rows before the test body runs, and the queries reach that database through the alias they
 * are constructed with. Most tests set the SQL text, give the parameters their values, open or
 * execute, and compare fields or raw row values with expected ones. Setup that depends on order
 * matters here: columns to read and parameter values are set before the open they are meant to
 * affect. Tables made by a test itself serve cases the shared rows cannot show, such as long runs
 * of repeated text or a table that changes under a statement.
 */
#include "platform/db/TestDatabase.h"

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DatasetModel.h"

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::db;

namespace {

// Three customers for the tests that need little data. GoogleTest builds a new fixture for each
// test, so a test may update these rows without disturbing the next.
class QueryTest : public ::testing::Test {
protected:
    QueryTest() : db(QStringLiteral("Query_Test"), false)
    {
        // The gaps in the rows are used by the tests: Bruno has a NULL LIMITE, and no row has a
        // NASCIMENTO or FOTO until a test writes one. Changing LIMITE or QTDE here changes
        // expected totals further down, such as the 2600.50 sum of LIMITE.
        db.exec(QStringLiteral(
            "CREATE TABLE CLIENTE (CODIGO NUMBER(10) NOT NULL PRIMARY KEY, NOME VARCHAR2(10),"
            " LIMITE NUMBER(15,2), NASCIMENTO DATE, FOTO BLOB, QTDE INTEGER);"
            "INSERT INTO CLIENTE (CODIGO, NOME, LIMITE, QTDE) VALUES (1, 'Ana', 100.5, 3);"
            "INSERT INTO CLIENTE (CODIGO, NOME, LIMITE, QTDE) VALUES (2, 'Bruno', NULL, 0);"
            "INSERT INTO CLIENTE (CODIGO, NOME, LIMITE, QTDE) VALUES (3, 'Carla', 2500, 7)"));
    }

    // For statements without parameters, since it opens at once. A statement with parameters sets
    // its text, then their values, and calls Open itself.
    void open(Query& q, const QString& sql)
    {
        q.SQL().SetText(sql);
        q.Open();
    }

    // Outlives the queries of a test, which are locals of the test body and are destroyed before
    // the fixture.
    test::TestDatabase db;
};

// A computed column of amounts reads as an amount wherever it is shown ("2.600,50", not
// "2600,5"); one whose decimals cannot be known keeps the plain look.
TEST_F(QueryTest, AComputedColumnOfAmountsReadsAsAnAmount)
{
    Query q(QStringLiteral("Query_Test"));
    // The three results are 100.5 + 2500 = 2600.5, the largest LIMITE 2500 with NULL taken as 0,
    // and 2500 * 2 = 5000. SUM and MAX keep the two decimals of the column, while the
    // multiplication loses them and is shown without separators.
    open(q, QStringLiteral("SELECT SUM(LIMITE) TOTAL, MAX(NVL(LIMITE, 0)) MAIOR, MAX(LIMITE) * 2 DOBRO FROM CLIENTE"));
    const struct {
        const char* field;
        const char* text;
    } cases[] = {{"TOTAL", "2.600,50"}, {"MAIOR", "2.500,00"}, {"DOBRO", "5000"}};
    for (const auto& c : cases) {
        const Field& field = q.FieldByName(QLatin1String(c.field));
        EXPECT_EQ(ui::CellText(field, field.Value()), QString::fromUtf8(c.text)) << c.field;
    }
}

TEST_F(QueryTest, NavigatesWithEofAndBofAsTheOriginal)
{
    Query q(QStringLiteral("query_test"));  // the alias in any letter case
    open(q, QStringLiteral("SELECT CODIGO FROM CLIENTE ORDER BY CODIGO"));
    // One move and the state expected right after it: the CODIGO of the current row and both end
    // flags.
    struct Step {
        const char* action;
        int code;
        bool bof, eof;
    };
    // The steps run in sequence on one cursor, so each starts where the last one ended. Arriving
    // at row 3 with Next does not set Eof; the further Next that finds no row does, and the cursor
    // stays on 3. Prior from there goes to 2, not back to 3. Bof works the same way at the top,
    // but First and Last set their flag at once.
    const Step steps[] = {
        {"open", 1, true, false},  {"next", 2, false, false}, {"next", 3, false, false},
        {"next", 3, false, true},  {"prior", 2, false, false}, {"prior", 1, false, false},
        {"prior", 1, true, false}, {"last", 3, false, true},  {"first", 1, true, false},
        {"moveby2", 3, false, false},
    };
    for (const Step& step : steps) {
        // A std::string so that the comparisons below look at the text; comparing two const char
        // pointers would compare addresses.
        const std::string action = step.action;
        // The "open" step matches no branch, so its checks see the state that opening the query
        // left.
        if (action == "next") q.Next();
        else if (action == "prior") q.Prior();
        else if (action == "last") q.Last();
        else if (action == "first") q.First();
        else if (action == "moveby2") EXPECT_EQ(q.MoveBy(2), 2);
        EXPECT_EQ(q.FieldByName(QStringLiteral("codigo")).AsInteger(), step.code) << action;
        EXPECT_EQ(q.Bof(), step.bof) << action;
        EXPECT_EQ(q.Eof(), step.eof) << action;
    }
    // Counting comes after the moves; the result has three rows wherever the cursor stands.
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_FALSE(q.IsEmpty());
}

TEST_F(QueryTest, EmptyResultIsEofAndBof)
{
    Query q(QStringLiteral("Query_Test"));
    open(q, QStringLiteral("SELECT CODIGO FROM CLIENTE WHERE CODIGO < 0"));
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecordCount(), 0);
    // The field exists even with no row to read: it comes from the statement's columns, reads as
    // null and gives an empty text.
    EXPECT_TRUE(q.Fields(0).IsNull());
    EXPECT_EQ(q.Fields(0).AsString(), QString());
}

TEST_F(QueryTest, FieldsAreTypedFromDeclaredColumns)
{
    Query q(QStringLiteral("Query_Test"));
    open(q, QStringLiteral("SELECT CODIGO, NOME, LIMITE, NASCIMENTO, FOTO, QTDE, NOME || '!' AS EXPR FROM CLIENTE"));
    struct Expect {
        const char* name;
        FieldType type;
        int size;
    };
    // Types come from the declarations in the fixture's table: NUMBER gives Float with or without
    // decimals, and INTEGER gives Integer. A size is reported for the VARCHAR2 column, 10, and is
    // 0 for the others, including the concatenation, which is text of no declared length.
    const Expect expected[] = {
        {"CODIGO", FieldType::Float, 0},  {"NOME", FieldType::String, 10},    {"LIMITE", FieldType::Float, 0},
        {"NASCIMENTO", FieldType::DateTime, 0}, {"FOTO", FieldType::Blob, 0}, {"QTDE", FieldType::Integer, 0},
        {"EXPR", FieldType::String, 0},
    };
    ASSERT_EQ(q.FieldCount(), 7);
    for (const Expect& e : expected) {
        const Field& field = q.FieldByName(QString::fromUtf8(e.name));
        EXPECT_EQ(field.DataType(), e.type) << e.name;
        EXPECT_EQ(field.Size(), e.size) << e.name;
    }
    EXPECT_EQ(q.Fields(1).FieldName(), QStringLiteral("NOME"));
    EXPECT_EQ(q.Fields(1).DisplayLabel(), QStringLiteral("NOME"));
    // The values from here to the Next are those of Ana, the first customer inserted. Her LIMITE
    // of 100.5 reads as a float, as text with a decimal comma, and as a currency of 10050 cents.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("LIMITE")).AsFloat(), 100.5);
    EXPECT_EQ(q.FieldByName(QStringLiteral("LIMITE")).AsString(), QStringLiteral("100,5"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("LIMITE")).AsCurrency(), Currency::fromCents(10050));
    EXPECT_EQ(q.FieldByName(QStringLiteral("EXPR")).AsString(), QStringLiteral("Ana!"));
    EXPECT_THROW(q.FieldByName(QStringLiteral("NAO_EXISTE")), DatabaseError);
    q.Next();
    // Bruno's LIMITE is NULL, which IsNull reports while AsFloat still gives 0, so a caller has to
    // ask IsNull to tell the two apart.
    EXPECT_TRUE(q.FieldByName(QStringLiteral("LIMITE")).IsNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("LIMITE")).AsFloat(), 0.0);
}

// Columns read by name: the fields, their types and every row's values are
// those of the same columns of the whole statement; names it lacks are left
// out, and a name it gives twice reads the whole statement.
TEST_F(QueryTest, ColumnsReadAreTheWholeStatementsColumns)
{
    // Without this every NASCIMENTO would be NULL and the date columns would be compared on nulls
    // alone. With it, Bruno's row gives DIA the text 03/02/2001.
    db.exec(QStringLiteral("UPDATE CLIENTE SET NASCIMENTO = DATE '2001-02-03' WHERE CODIGO = 2"));
    // Mixes what makes columns hard to pick out: a star, a CASE, a window count, a union and a
    // parameter inside the derived table. The closing line comment ends with a line break, so SQL
    // placed after the text would not become part of the comment.
    const QString statement = QStringLiteral(
        "SELECT V.*, CASE WHEN V.LIMITE > 200 THEN 'alto' END FAIXA, COUNT(1) OVER () QTD FROM ("
        " SELECT CODIGO, NOME, LIMITE, NVL(NASCIMENTO, NULL) NASCIMENTO, QTDE, TO_CHAR(NASCIMENTO, 'DD/MM/YYYY') DIA"
        "   FROM CLIENTE WHERE CODIGO > :MINIMO"
        " UNION ALL SELECT 9, 'Extra', 1, NULL, NULL, NULL FROM DUAL) V -- the union\n");
    struct Case {
        QStringList read;
        QStringList fields;  // what the query gives, in the statement's order
    };
    // The first case asks in another order and letter case than the statement's and still gets
    // CODIGO before NOME. The second includes NAO_HA, which the statement does not have. The empty
    // list sets no restriction, so all eight columns come back.
    const Case cases[] = {
        {{QStringLiteral("nome"), QStringLiteral("CODIGO")}, {QStringLiteral("CODIGO"), QStringLiteral("NOME")}},
        {{QStringLiteral("NASCIMENTO"), QStringLiteral("DIA"), QStringLiteral("FAIXA"), QStringLiteral("QTD"),
          QStringLiteral("NAO_HA")},
         {QStringLiteral("NASCIMENTO"), QStringLiteral("DIA"), QStringLiteral("FAIXA"), QStringLiteral("QTD")}},
        {{QStringLiteral("LIMITE"), QStringLiteral("QTDE")}, {QStringLiteral("LIMITE"), QStringLiteral("QTDE")}},
        {{}, {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("LIMITE"), QStringLiteral("NASCIMENTO"),
              QStringLiteral("QTDE"), QStringLiteral("DIA"), QStringLiteral("FAIXA"), QStringLiteral("QTD")}},
    };
    // Opened once with every column and used as the reference for all cases, rewound with First
    // before each comparison.
    Query whole(QStringLiteral("Query_Test"));
    whole.SQL().SetText(statement);
    whole.ParamByName(QStringLiteral("MINIMO")).SetAsInteger(0);
    whole.Open();
    for (const Case& c : cases) {
        Query q(QStringLiteral("Query_Test"));
        q.SQL().SetText(statement);
        q.SetColumnsRead(c.read);
        q.ParamByName(QStringLiteral("MINIMO")).SetAsInteger(0);
        q.Open();
        ASSERT_EQ(q.FieldCount(), c.fields.size()) << c.read.join(u',').toStdString();
        // The statement's own column list stays at eight however few of them are read.
        EXPECT_EQ(q.StatementColumns().size(), 8);
        whole.First();
        // Both queries advance together, so rows are paired by position. The check inside stops a
        // restricted query that gives too many rows, and the one after the loop catches one that
        // gives too few.
        for (; !q.Eof(); q.Next(), whole.Next()) {
            ASSERT_FALSE(whole.Eof());
            for (int i = 0; i < q.FieldCount(); ++i) {
                const Field& f = q.Fields(i);
                EXPECT_EQ(f.FieldName(), c.fields[i]);
                // Looked up by name because positions differ between the two: LIMITE is field 0
                // when only LIMITE and QTDE are read, but field 2 of the whole statement.
                const Field& w = whole.FieldByName(f.FieldName());
                EXPECT_EQ(f.DataType(), w.DataType()) << f.FieldName().toStdString();
                EXPECT_EQ(f.Size(), w.Size()) << f.FieldName().toStdString();
                EXPECT_EQ(f.Value(), w.Value()) << f.FieldName().toStdString();
            }
        }
        EXPECT_TRUE(whole.Eof());
        // Three customers have a CODIGO above 0, and the literal row with code 9 is added by the
        // union, where the parameter does not filter it.
        EXPECT_EQ(q.RecordCount(), 4);
    }
    // Two columns of one name: the whole statement is read.
    Query twice(QStringLiteral("Query_Test"));
    // The column asked for appears at positions 0 and 2, so a name cannot single one out. All
    // three fields are expected, and NOME between them holds its value.
    twice.SQL().SetText(QStringLiteral("SELECT CODIGO, NOME, CODIGO FROM CLIENTE ORDER BY CODIGO"));
    twice.SetColumnsRead({QStringLiteral("CODIGO")});
    twice.Open();
    EXPECT_EQ(twice.FieldCount(), 3);
    EXPECT_EQ(twice.Fields(1).AsString(), QStringLiteral("Ana"));
}

TEST_F(QueryTest, DeclaredFieldsTypeExpressionsAndCalculatedFieldsFollowOnCalcFields)
{
    Query q(QStringLiteral("Query_Test"));
    q.SQL().SetText(QStringLiteral("SELECT CODIGO, SUM(LIMITE) AS TOTAL FROM CLIENTE GROUP BY CODIGO ORDER BY CODIGO"));
    // Fields are declared before the open. TOTAL matches a column of the result and keeps the
    // declared Currency type, though the column itself is an expression.
    Field& total = q.AddField(QStringLiteral("TOTAL"), FieldType::Currency);
    Field& dobro = q.AddField(QStringLiteral("DOBRO"), FieldType::Float, 0, FieldKind::Calculated);
    // Fills the calculated field from another field of the row being calculated. The dataset calls
    // it as the current row changes, which is why DOBRO is right again after Last without any call
    // from here.
    q.OnCalcFields = [&](Dataset& d) {
        d.FieldByName(QStringLiteral("DOBRO")).SetAsFloat(d.FieldByName(QStringLiteral("CODIGO")).AsFloat() * 2);
    };
    q.Open();
    EXPECT_EQ(total.DataType(), FieldType::Currency);
    EXPECT_EQ(total.AsCurrency(), Currency::fromCents(10050));
    // CODIGO was not declared and still gets a field, next to the declared TOTAL and the
    // calculated DOBRO.
    EXPECT_EQ(q.FieldCount(), 3);
    // Compares addresses: a lookup in another letter case has to give the very object AddField
    // returned.
    EXPECT_EQ(&q.FieldByName(QStringLiteral("dobro")), &dobro);
    // The first row has CODIGO 1, so DOBRO is 1 * 2 = 2; on the last row it is 3 * 2 = 6.
    EXPECT_DOUBLE_EQ(dobro.AsFloat(), 2.0);
    q.Last();
    EXPECT_DOUBLE_EQ(dobro.AsFloat(), 6.0);
    // A calculated field is not written outside the calculation.
    EXPECT_THROW(dobro.SetAsFloat(1), DatabaseError);
    // Declared fields keep their identity across Close and Open.
    q.Close();
    q.Open();
    EXPECT_EQ(&q.FieldByName(QStringLiteral("TOTAL")), &total);
}

TEST_F(QueryTest, ADeclaredDataFieldMissingFromTheResultFailsTheOpen)
{
    Query q(QStringLiteral("Query_Test"));
    q.SQL().SetText(QStringLiteral("SELECT CODIGO FROM CLIENTE"));
    // Declared as a data field, so it needs a column of that name, and the statement selects only
    // CODIGO. The open throws and the query stays inactive instead of showing a field with nothing
    // behind it.
    q.AddField(QStringLiteral("NOME"), FieldType::String, 10);
    EXPECT_THROW(q.Open(), DatabaseError);
    EXPECT_FALSE(q.Active());
}

TEST_F(QueryTest, ParametersBindByNameWithOneValueForRepeatedUses)
{
    Query q(QStringLiteral("Query_Test"));
    q.SQL().Add(QStringLiteral("SELECT NOME FROM CLIENTE"));
    // Codigo and codigo are one parameter, as names ignore letter case, and the name inside the
    // SQL comment is not a parameter at all, hence a count of 1. With the value 2 the condition
    // reads CODIGO = 2 OR CODIGO = 102, and only Bruno matches.
    q.SQL().Add(QStringLiteral("WHERE CODIGO = :Codigo OR (CODIGO = :codigo + 100) -- :comentado"));
    ASSERT_EQ(q.ParamCount(), 1);
    q.ParamByName(QStringLiteral("CODIGO")).SetAsInteger(2);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("Bruno"));
}

TEST_F(QueryTest, TextKeyComparesWithNumberColumnAsANumber)
{
    // As RetornaCampo binds its key as text against number columns.
    Query q(QStringLiteral("Query_Test"));
    // The parameter's name is the digit itself, so it is found by name as "1" like any other.
    q.SQL().SetText(QStringLiteral("SELECT NOME FROM CLIENTE WHERE CODIGO = :1"));
    q.ParamByName(QStringLiteral("1")).SetAsString(QStringLiteral("3"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("Carla"));
}

TEST_F(QueryTest, ChangingTheSqlClosesUnpreparesAndKeepsValuesOfRemainingNames)
{
    Query q(QStringLiteral("Query_Test"));
    q.SQL().SetText(QStringLiteral("SELECT NOME FROM CLIENTE WHERE CODIGO = :codigo"));
    q.ParamByName(QStringLiteral("codigo")).SetAsInteger(1);
    q.Prepare();
    q.Open();
    EXPECT_TRUE(q.Prepared());
    // Editing the text of an open, prepared query takes effect at once: the query closes and loses
    // its preparation, and the parameter list is rebuilt from the new text. The value of codigo
    // carries over by name, while nome is new and has none yet.
    q.SQL().Add(QStringLiteral("AND NOME = :nome"));
    EXPECT_FALSE(q.Active());
    EXPECT_FALSE(q.Prepared());
    ASSERT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.ParamByName(QStringLiteral("codigo")).AsInteger(), 1);
    EXPECT_FALSE(q.ParamByName(QStringLiteral("nome")).Bound());
    // A parameter without a value is refused.
    EXPECT_THROW(q.Open(), DatabaseError);
    q.ParamByName(QStringLiteral("nome")).SetAsString(QStringLiteral("Ana"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    // Lines deleted, inserted and replaced one by one.
    q.SQL().Delete(1);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    // Now reads CODIGO = 1 OR CODIGO > 1, both uses taking the one value of codigo, which matches
    // all three customers.
    q.SQL().Insert(1, QStringLiteral("OR CODIGO > :codigo"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    // The condition becomes CODIGO = 1 OR CODIGO = 3, so two rows are left.
    q.SQL().Replace(1, QStringLiteral("OR CODIGO = 3"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST_F(QueryTest, ExecSqlReportsRowsAffected)
{
    Query q(QStringLiteral("Query_Test"));
    // Touches Bruno and Carla, the two rows with CODIGO of 2 or more. QTDE goes from 0 to 1 and
    // from 7 to 8, and with Ana's 3 the sum becomes 12.
    q.SQL().SetText(QStringLiteral("UPDATE CLIENTE SET QTDE = QTDE + :n WHERE CODIGO >= :desde"));
    q.ParamByName(QStringLiteral("n")).SetAsInteger(1);
    q.ParamByName(QStringLiteral("desde")).SetAsInteger(2);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 2);
    EXPECT_EQ(db.value(QStringLiteral("SELECT SUM(QTDE) FROM CLIENTE")).AsInteger(), 12);
    // The statement leaves its parameters as given; a block writes its values back into them.
    EXPECT_EQ(q.ParamByName(QStringLiteral("N")).DataType(), FieldType::Integer);
    EXPECT_EQ(q.ParamByName(QStringLiteral("n")).AsInteger(), 1);
    Query block(QStringLiteral("Query_Test"));
    // The block assigns two of its three parameters. Total starts at 0 and comes back as 41 + 1 =
    // 42, Nada loses its text and becomes null, and Parte, which is only read, keeps 41.
    block.SQL().SetText(QStringLiteral("BEGIN :Total := :Parte + 1; :Nada := NULL; END;"));
    block.ParamByName(QStringLiteral("parte")).SetAsInteger(41);
    block.ParamByName(QStringLiteral("total")).SetAsInteger(0);
    block.ParamByName(QStringLiteral("nada")).SetAsString(QStringLiteral("algo"));
    block.ExecSQL();
    EXPECT_EQ(block.ParamByName(QStringLiteral("TOTAL")).AsInteger(), 42);
    EXPECT_TRUE(block.ParamByName(QStringLiteral("NADA")).IsNull());
    EXPECT_EQ(block.ParamByName(QStringLiteral("PARTE")).AsInteger(), 41);
}

TEST_F(QueryTest, EngineErrorsCarryTheEnginesMessage)
{
    Query q(QStringLiteral("Query_Test"));
    q.SQL().SetText(QStringLiteral("SELECT * FROM NAO_EXISTE"));
    try {
        q.Open();
        // Reached only when the open does not throw; without it the test would pass with none of
        // the checks in the handler having run.
        FAIL() << "no error";
    } catch (const DatabaseError& error) {
        // The message has to name the missing table and the code must not be 0, so a caller can
        // show or test what the engine reported. The exact code is left open.
        EXPECT_TRUE(error.Message().contains(QStringLiteral("NAO_EXISTE"))) << error.what();
        EXPECT_NE(error.engineCode(), 0);
    }
    Query insert(QStringLiteral("Query_Test"));
    // CODIGO 1 is already Ana's and is the primary key, so the engine refuses the insert. This
    // checks that errors come through ExecSQL as well as through Open.
    insert.SQL().SetText(QStringLiteral("INSERT INTO CLIENTE (CODIGO, NOME) VALUES (1, 'Dup')"));
    EXPECT_THROW(insert.ExecSQL(), torka::Exception);
}

TEST_F(QueryTest, DatesAndBlobsRoundTrip)
{
    Query update(QStringLiteral("Query_Test"));
    update.SQL().SetText(QStringLiteral("UPDATE CLIENTE SET NASCIMENTO = :data, FOTO = :foto WHERE CODIGO = 1"));
    update.ParamByName(QStringLiteral("data")).SetAsDateTime(DateTime::fromParts({1990, 5, 1, 13, 45, 10}));
    // The length is given because the first byte is zero: a QByteArray built from the literal
    // alone would stop there and be empty.
    update.ParamByName(QStringLiteral("foto")).SetAsBlob(QByteArray("\x00\x01\xff", 3));
    update.ExecSQL();
    // Read back with the time of day, so neither the binding nor the DATE column may cut the value
    // down to its day.
    EXPECT_EQ(db.value(QStringLiteral("SELECT NASCIMENTO FROM CLIENTE WHERE CODIGO = 1")).AsDateTime(),
              DateTime::fromParts({1990, 5, 1, 13, 45, 10}));

    Query q(QStringLiteral("Query_Test"));
    open(q, QStringLiteral("SELECT NASCIMENTO, FOTO FROM CLIENTE WHERE CODIGO = 1"));
    EXPECT_EQ(q.Fields(0).AsDateTime(), DateTime::fromParts({1990, 5, 1, 13, 45, 10}));
    EXPECT_EQ(q.Fields(0).DisplayText(), QStringLiteral("01/05/1990 13:45:10"));
    EXPECT_EQ(q.Fields(1).AsBytes(), QByteArray("\x00\x01\xff", 3));
    auto stream = q.Fields(1).CreateBlobStream(QIODevice::ReadOnly);
    // The stream has to give the same three bytes as AsBytes, including the leading zero.
    EXPECT_EQ(stream->readAll(), QByteArray("\x00\x01\xff", 3));
}

// Texts that come again (a status letter, a due date, a name after a run of others) share the
// value read before; each row still has its own value of its own type, and a row edited keeps
// the others as they were read.
TEST_F(QueryTest, RepeatedTextsReadAsTheSameValuesRowByRow)
{
    db.exec(QStringLiteral("CREATE TABLE MOVIMENTO (N NUMBER(10), SIT VARCHAR2(1), NOME VARCHAR2(20), VENC DATE)"));
    // Status letters alternate, with no status now and then; due dates come back every third
    // row; names are new for a long run, then the first name comes again.
    const int rows = 300;
    // One transaction around the 300 inserts, which reuse a single statement and change only its
    // parameter values.
    db.session().startTransaction();
    Query insert(QStringLiteral("Query_Test"));
    insert.SQL().SetText(QStringLiteral("INSERT INTO MOVIMENTO VALUES (:n, :sit, :nome, :venc)"));
    // Row 300 gets the name of row 1 again after 299 different ones. The lambda reads rows without
    // capturing it, which C++ allows only while rows is a const int initialized with a constant.
    auto nameOf = [](int n) { return n == rows ? QStringLiteral("Nome 1") : QStringLiteral("Nome %1").arg(n); };
    // The month cycles through 1 + n % 3: row 1 is due in February, row 2 in March, row 3 in
    // January, and row 4 in February again.
    auto dueOf = [](int n) { return DateTime::fromParts({2024, 1 + n % 3, 10}); };
    for (int n = 1; n <= rows; ++n) {
        insert.ParamByName(QStringLiteral("n")).SetAsInteger(n);
        insert.ParamByName(QStringLiteral("sit")).SetAsString(n % 2 ? QStringLiteral("A") : QStringLiteral("E"));
        insert.ParamByName(QStringLiteral("nome")).SetAsString(nameOf(n));
        insert.ParamByName(QStringLiteral("venc")).SetAsDateTime(dueOf(n));
        insert.ExecSQL();
    }
    db.session().commit();
    // These rows are all even and would otherwise hold E. Row 300 is left out and keeps its E,
    // which is why the check below also asks for n < rows.
    db.exec(QStringLiteral("UPDATE MOVIMENTO SET SIT = NULL WHERE N IN (50, 100, 150, 200, 250)"));

    Query q(QStringLiteral("Query_Test"));
    open(q, QStringLiteral("SELECT N, SIT, NOME, VENC FROM MOVIMENTO ORDER BY N"));
    ASSERT_EQ(q.RecordCount(), rows);
    for (int row = 0; row < rows; ++row) {
        const int n = row + 1;
        const bool noStatus = n % 50 == 0 && n < rows;
        // RowValue takes a row position from 0 and a column position, here 1 for SIT, and leaves
        // the cursor alone. Rows count from 0 while N counts from 1.
        ASSERT_EQ(q.RowValue(row, 1), noStatus ? Variant() : Variant(n % 2 ? QStringLiteral("A") : QStringLiteral("E"))) << n;
        ASSERT_EQ(q.RowValue(row, 2), Variant(nameOf(n))) << n;
        // The type is checked apart from the value, so a due date handed over as text would fail
        // here.
        ASSERT_EQ(q.RowValue(row, 3).type(), VarType::DateTime) << n;
        ASSERT_EQ(q.RowValue(row, 3).AsDateTime(), dueOf(n)) << n;
    }

    // An edit of a row changes that row only.
    q.SetLocalEdits(true);
    q.First();
    q.Edit();
    q.FieldByName(QStringLiteral("SIT")).SetAsString(QStringLiteral("X"));
    q.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("Outro"));
    q.Post();
    EXPECT_EQ(q.RowValue(0, 1), Variant(QStringLiteral("X")));
    // Position 2 is row N = 3, which had the same A as the edited row. The last row likewise had
    // the same name as the first, so an edit written into a shared value would show in one of
    // these two.
    EXPECT_EQ(q.RowValue(2, 1), Variant(QStringLiteral("A")));
    EXPECT_EQ(q.RowValue(rows - 1, 2), Variant(QStringLiteral("Nome 1")));
}

TEST_F(QueryTest, RepeatedTextsAreToldApartByEveryByte)
{
    // Rows alternate a text with one of the same size that differs in a single
    // byte (the first, the middle, the last, at and around a word's end), so
    // every row asks the recent texts of its column about a near twin.
    db.exec(QStringLiteral("CREATE TABLE PAR (N NUMBER(10), TEXTO VARCHAR2(30), VALOR NUMBER(15,2))"));
    // The texts in the order they are inserted and later read: 10 sizes, 3 positions and 3 repeats
    // of a pair make 180 rows. For size 1 all three positions are 0, and for size 2 the last two
    // are both 1, so those pairs simply come more often.
    std::vector<QString> expected;
    for (int size : {1, 2, 7, 8, 9, 15, 16, 17, 24, 25})
        for (int at : {0, size / 2, size - 1}) {
            // For size 8 the base is aaaaaaaa and its twins are baaaaaaa, aaaabaaa and aaaaaaab.
            const QString base(size, u'a');
            QString twin = base;
            twin[at] = u'b';
            for (int k = 0; k < 3; ++k) {
                expected.push_back(base);
                expected.push_back(twin);
            }
        }
    db.session().startTransaction();
    Query insert(QStringLiteral("Query_Test"));
    insert.SQL().SetText(QStringLiteral("INSERT INTO PAR VALUES (:n, :texto, :valor)"));
    for (std::size_t n = 0; n < expected.size(); ++n) {
        // N starts at 0, so after ORDER BY N the row position is also the index into expected.
        insert.ParamByName(QStringLiteral("n")).SetAsInteger(static_cast<int>(n));
        insert.ParamByName(QStringLiteral("texto")).SetAsString(expected[n]);
        // Every fifth row has no number, odd rows get a quarter of n and even rows n itself: 5 is
        // null, 7 gives 1.75 and 8 gives 8. Quarters fit the column's two decimals exactly, so
        // they compare equal when read back.
        if (n % 5 == 0)
            insert.ParamByName(QStringLiteral("valor")).Clear();
        else
            insert.ParamByName(QStringLiteral("valor")).SetAsFloat(n % 2 ? n / 4.0 : static_cast<double>(n));
        insert.ExecSQL();
    }
    db.session().commit();

    Query q(QStringLiteral("Query_Test"));
    open(q, QStringLiteral("SELECT N, TEXTO, VALOR FROM PAR ORDER BY N"));
    ASSERT_EQ(q.RecordCount(), static_cast<int>(expected.size()));
    for (int row = 0; row < q.RecordCount(); ++row) {
        ASSERT_EQ(q.RowValue(row, 1), Variant(expected[static_cast<std::size_t>(row)])) << row;
        // Must follow the same rule by row as the insert loop above; a change to one needs the
        // other changed too.
        const Variant valor = q.RowValue(row, 2);
        if (row % 5 == 0)
            EXPECT_TRUE(valor.isNull()) << row;
        else
            EXPECT_EQ(valor, Variant(row % 2 ? row / 4.0 : static_cast<double>(row))) << row;
    }
}

TEST_F(QueryTest, TheSameColumnsReadFollowTheStatementAndItsRows)
{
    Query q(QStringLiteral("Query_Test"));
    // Set before there is any statement; the choice of columns holds when the text is set
    // afterwards.
    q.SetColumnsRead({QStringLiteral("NOME")});
    open(q, QStringLiteral("SELECT CODIGO, NOME FROM CLIENTE ORDER BY CODIGO"));
    ASSERT_EQ(q.FieldCount(), 1);
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("Ana"));
    // The same columns again, on rows changed meanwhile and then on another statement.
    db.exec(QStringLiteral("UPDATE CLIENTE SET NOME = 'Alice' WHERE CODIGO = 1"));
    // The query is still open and is not closed by hand. The next open has to run the statement
    // again and show Alice, not the row it read before.
    q.SetColumnsRead({QStringLiteral("NOME")});
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("Alice"));
    q.SetColumnsRead({QStringLiteral("NOME")});
    // NOME has moved from second to first column and the order is reversed. A column position or
    // row kept from the earlier statement would give something other than Carla.
    open(q, QStringLiteral("SELECT NOME, CODIGO FROM CLIENTE ORDER BY CODIGO DESC"));
    ASSERT_EQ(q.FieldCount(), 1);
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("Carla"));
    // Other columns of the same statement.
    q.SetColumnsRead({QStringLiteral("CODIGO")});
    q.Open();
    ASSERT_EQ(q.FieldCount(), 1);
    // The reversed statement is still in place, so the first row is CODIGO 3.
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
}

TEST_F(QueryTest, LocateLookupAndBookmarks)
{
    Query q(QStringLiteral("Query_Test"));
    open(q, QStringLiteral("SELECT CODIGO, NOME FROM CLIENTE ORDER BY CODIGO"));
    struct Case {
        const char* keys;
        std::vector<Variant> values;
        unsigned options;
        int found;  // 0: not found
    };
    // Field names match in any letter case, but values do not unless loCaseInsensitive is given,
    // so carla is found in one case and not in the other. loPartialKey accepts a beginning of the
    // text, the text "2" finds the number 2, and with two keys both have to match in the same row.
    const Case cases[] = {
        {"NOME", {"Carla"}, 0, 3},
        {"nome", {"carla"}, 0, 0},
        {"NOME", {"carla"}, loCaseInsensitive, 3},
        {"NOME", {"Br"}, loPartialKey, 2},
        {"CODIGO", {2}, 0, 2},
        {"CODIGO", {"2"}, 0, 2},
        {"CODIGO;NOME", {1, "Ana"}, 0, 1},
        {"CODIGO;NOME", {1, "Bruno"}, 0, 0},
    };
    for (const Case& c : cases) {
        // Puts the cursor on CODIGO 1 before each search, the row where a failed Locate must leave
        // it.
        q.First();
        EXPECT_EQ(q.Locate(QString::fromUtf8(c.keys), c.values, c.options), c.found != 0) << c.keys;
        EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), c.found ? c.found : 1) << c.keys;
    }
    // Lookup hands back the value of another field of the matching row, and null when no row
    // matches.
    EXPECT_EQ(q.Lookup(QStringLiteral("CODIGO"), {3}, QStringLiteral("NOME")).AsString(), QStringLiteral("Carla"));
    EXPECT_TRUE(q.Lookup(QStringLiteral("CODIGO"), {9}, QStringLiteral("NOME")).isNull());

    q.Locate(QStringLiteral("CODIGO"), Variant(2));
    // Taken on Bruno's row; after First has moved to Ana, going to the mark must bring Bruno back.
    const Bookmark mark = q.GetBookmark();
    q.First();
    EXPECT_TRUE(q.BookmarkValid(mark));
    q.GotoBookmark(mark);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Bruno"));
}

// A table long enough to see how many rows a query has fetched and what happens to those it has
// not.
class LargeQueryTest : public ::testing::Test {
protected:
    LargeQueryTest() : db(QStringLiteral("Large_Test"), false)
    {
        db.exec(QStringLiteral("CREATE TABLE ITEM (ID NUMBER(10), DESCRICAO VARCHAR2(40))"));
        // The 1000 inserts share one transaction and one statement, and are committed before a
        // test opens its own query.
        db.session().startTransaction();
        Query insert(QStringLiteral("Large_Test"));
        insert.SQL().SetText(QStringLiteral("INSERT INTO ITEM (ID, DESCRICAO) VALUES (:id, :descricao)"));
        for (int i = 1; i <= 1000; ++i) {
            insert.ParamByName(QStringLiteral("id")).SetAsInteger(i);
            insert.ParamByName(QStringLiteral("descricao")).SetAsString(QStringLiteral("Item %1").arg(i));
            insert.ExecSQL();
        }
        db.session().commit();
    }
    test::TestDatabase db;
};

TEST_F(LargeQueryTest, OpenShowsTheFirstRowWithoutReadingTheRest)
{
    Query q(QStringLiteral("Large_Test"));
    q.SQL().SetText(QStringLiteral("SELECT ID, DESCRICAO FROM ITEM ORDER BY ID"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    // Rows are fetched as the cursor needs them: one after the open, two after Next. RecordCount
    // has to know the end, so it comes after these checks, and the cursor must still be on ID 2
    // when it returns.
    EXPECT_EQ(q.FetchedCount(), 1);
    q.Next();
    EXPECT_EQ(q.FetchedCount(), 2);
    EXPECT_EQ(q.RecordCount(), 1000);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 2);
}

TEST_F(LargeQueryTest, AWriteOnTheSessionReadsOpenCursorsToTheEndFirst)
{
    Query q(QStringLiteral("Large_Test"));
    q.SQL().SetText(QStringLiteral("SELECT ID FROM ITEM ORDER BY ID"));
    q.Open();
    Query remove(QStringLiteral("Large_Test"));
    remove.SQL().SetText(QStringLiteral("DELETE FROM ITEM"));
    // Runs while q is open and has not been walked. The rows q has yet to read must be brought in
    // before they are deleted, or the loop below would count fewer than 1000.
    remove.ExecSQL();
    EXPECT_EQ(remove.RowsAffected(), 1000);
    // The open query still shows the rows as they were when it opened.
    int count = 0;
    for (q.First(); !q.Eof(); q.Next())
        ++count;
    EXPECT_EQ(count, 1000);
}

// A wide query finds each field by its name in any letter case, the first of a repeated
// name, none by a name of another length; a reopen with other columns finds only the new
// ones; a name outside plain ASCII matches as Qt's case folding says (the long s is an s).
TEST_F(QueryTest, FindFieldOnAWideQueryFindsWhatTheListHolds)
{
    // NOME is selected twice on purpose, and the loop adds 20 columns, each a number named C01 to
    // C20, for 23 fields in all. Column Cnn holds the value nn at index nn + 2, so C07 is at 9 and
    // C20 at 22.
    QString columns = QStringLiteral("CODIGO, NOME, NOME");
    for (int i = 1; i <= 20; ++i)
        columns += QStringLiteral(", %1 C%2").arg(i).arg(i, 2, 10, QLatin1Char('0'));
    Query q(QStringLiteral("Query_Test"));
    open(q, QStringLiteral("SELECT %1 FROM CLIENTE WHERE CODIGO = 1").arg(columns));
    const struct {
        // The second NOME is reached as Nome_1 at index 2, while the plain name gives the first at
        // 1. C7 and C077 differ from C07 in length, and C21 has the right length but no column.
        const char* name;
        int index;  // -1: not found
    } cases[] = {{"c07", 9}, {"C20", 22}, {"codigo", 0}, {"nome", 1}, {"Nome_1", 2}, {"C7", -1}, {"C077", -1}, {"C21", -1}};
    for (const auto& c : cases) {
        const Field* field = q.FindField(QLatin1String(c.name));
        EXPECT_EQ(field ? field->Index() : -1, c.index) << c.name;
    }
    EXPECT_EQ(q.FieldByName(QStringLiteral("C05")).AsString(), QStringLiteral("5"));

    q.Close();
    // Drops the first three entries of the list and renames the rest, so 7 C07 becomes 7 D07. Only
    // CODIGO precedes them now, which puts D07 at index 7. C07 must no longer be found, though it
    // was a field of this same query before.
    open(q, QStringLiteral("SELECT CODIGO, %1 FROM CLIENTE WHERE CODIGO = 1")
                .arg(QStringList{columns.split(u',').mid(3)}.join(u',').replace(u'C', u'D')));
    EXPECT_EQ(q.FindField(QStringLiteral("C07")), nullptr);
    ASSERT_NE(q.FindField(QStringLiteral("d07")), nullptr);
    EXPECT_EQ(q.FindField(QStringLiteral("d07"))->Index(), 7);

    q.Close();
    // Adds one more column whose name begins with U+017F, the long s. The escape takes exactly
    // four hex digits, so the E after it belongs to the name.
    open(q, QStringLiteral("SELECT %1, NOME \"\u017FENHA\" FROM CLIENTE WHERE CODIGO = 1").arg(columns));
    ASSERT_NE(q.FindField(QStringLiteral("senha")), nullptr);
    EXPECT_EQ(q.FindField(QStringLiteral("SENHA"))->AsString(), QStringLiteral("Ana"));
    EXPECT_EQ(q.FindField(QStringLiteral("c07"))->Index(), 9);
}

// A query opened again on the same statement keeps its fields (a reference held across Close
// and Open reads the new row) and types them again from what changed since: the first value of
// a column nothing declares, the field's size, a field declared meanwhile, the columns read,
// the table itself.
TEST_F(QueryTest, AQueryOpenedAgainTypesItsFieldsFromWhatChanged)
{
    // Used at the end of the test, where the table is replaced by one with the same column names
    // and other types.
    db.exec(QStringLiteral("CREATE TABLE TORKA.MUDA (A NUMBER(5), B VARCHAR2(3));"
                           "INSERT INTO TORKA.MUDA (A, B) VALUES (7, 'xyz')"));
    Query q(QStringLiteral("Query_Test"));
    // The column V has no declared type, so its field can only be typed from the value that comes
    // back. NOME and LIMITE are declared columns and must stay the same through all steps.
    q.SQL().SetText(QStringLiteral("SELECT :V V, NOME, LIMITE FROM CLIENTE WHERE CODIGO = :C"));
    Field* nome = nullptr;
    const struct Step {
        const char* what;
        Variant v;
        int codigo;
        FieldType vType;
        const char* vText;
        const char* nomeText;
        // A number gives Float whether bound as an integer or with decimals, and a blob gives
        // Blob. With no row or a null there is no value to judge by, and the field is String.
        // CODIGO 99 matches no customer.
        bool sameNome;  // the NOME field is the one of the first open
    } steps[] = {
        {"number", Variant(std::int64_t{5}), 1, FieldType::Float, "5", "Ana", true},
        {"text", Variant(QStringLiteral("texto")), 2, FieldType::String, "texto", "Bruno", true},
        {"number again", Variant(2.5), 3, FieldType::Float, "2,5", "Carla", true},
        {"no row", Variant(std::int64_t{1}), 99, FieldType::String, "", "", true},
        {"null first", Variant(), 1, FieldType::String, "", "Ana", true},
        {"blob", Variant::blob(QByteArray("\x01\x02", 2)), 1, FieldType::Blob, "\x01\x02", "Ana", true},
    };
    for (const Step& step : steps) {
        q.Close();
        // Set back to Unknown first, so that no step depends on the type the value before it left
        // on the parameter.
        q.ParamByName(QStringLiteral("V")).SetDataType(FieldType::Unknown);
        q.ParamByName(QStringLiteral("V")).SetValue(step.v);
        q.ParamByName(QStringLiteral("C")).SetAsInteger(step.codigo);
        if (nome)
            nome->SetSize(99);  // the column's own size comes back at the next open
        q.Open();
        ASSERT_EQ(q.FieldCount(), 3) << step.what;
        EXPECT_EQ(q.Fields(0).DataType(), step.vType) << step.what;
        EXPECT_EQ(q.Fields(0).AsString(), QString::fromUtf8(step.vText)) << step.what;
        // The pointer is taken at the first open and held from then on; later steps compare it
        // with a new lookup and read through it, so it must show the new row's name.
        if (!nome)
            nome = &q.FieldByName(QStringLiteral("NOME"));
        EXPECT_EQ(&q.FieldByName(QStringLiteral("nome")) == nome, step.sameNome) << step.what;
        EXPECT_EQ(nome->Size(), 10) << step.what;
        EXPECT_EQ(nome->AsString(), QString::fromUtf8(step.nomeText)) << step.what;
        // The scale is that of the declaration NUMBER(15,2), and holds even in the step that
        // returns no row.
        EXPECT_EQ(q.FieldByName(QStringLiteral("LIMITE")).Scale(), 2) << step.what;
    }

    // A field declared between two opens takes its column with its own type.
    q.Close();
    // LIMITE already has a field made by the earlier opens. The declared one takes its place, so
    // the count stays at 3 and does not grow to 4.
    q.AddField(QStringLiteral("LIMITE"), FieldType::Currency);
    q.ParamByName(QStringLiteral("C")).SetAsInteger(1);
    q.Open();
    ASSERT_EQ(q.FieldCount(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("LIMITE")).DataType(), FieldType::Currency);
    EXPECT_EQ(q.FieldByName(QStringLiteral("LIMITE")).AsCurrency(), Currency::fromCents(10050));
    q.Close();
    // Removes the declaration, after which LIMITE goes back to the Float its column gives. The
    // held NOME pointer is not used again after this call.
    q.ClearFields();
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("LIMITE")).DataType(), FieldType::Float);

    // Other columns read, then all of them again.
    q.Close();
    q.SetColumnsRead({QStringLiteral("NOME")});
    q.Open();
    ASSERT_EQ(q.FieldCount(), 1);
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("Ana"));
    q.Close();
    // An empty list lifts the restriction, so the next open gives all three fields.
    q.SetColumnsRead({});
    q.Open();
    EXPECT_EQ(q.FieldCount(), 3);

    // The table changed under a statement kept prepared: the engine prepares it again, and
    // the fields follow the new columns.
    Query muda(QStringLiteral("Query_Test"));
    open(muda, QStringLiteral("SELECT * FROM TORKA.MUDA"));
    ASSERT_EQ(muda.FieldCount(), 2);
    EXPECT_EQ(muda.Fields(0).DataType(), FieldType::Float);
    EXPECT_EQ(muda.Fields(1).Size(), 3);
    muda.Close();
    // Both queries are closed before the table is dropped. muda keeps its SQL text and is opened
    // again below without being given it anew.
    q.Close();
    // Goes straight to the session, where TORKA.MUDA is named torka__muda. The column names stay a
    // and b, so fields matched by name alone would keep their old types: a goes from number to
    // text of 4, and b from text of 3 to a date.
    db.session().exec("DROP TABLE torka__muda; CREATE TABLE torka__muda (a VARCHAR2(4), b DATE);"
                      "INSERT INTO torka__muda (a, b) VALUES ('abcd', '2001-02-03 00:00:00')");
    muda.Open();
    ASSERT_EQ(muda.FieldCount(), 2);
    EXPECT_EQ(muda.Fields(0).DataType(), FieldType::String);
    EXPECT_EQ(muda.Fields(0).Size(), 4);
    EXPECT_EQ(muda.Fields(0).AsString(), QStringLiteral("abcd"));
    EXPECT_EQ(muda.Fields(1).DataType(), FieldType::DateTime);
    EXPECT_EQ(muda.Fields(1).AsDateTime(), DateTime::fromParts({2001, 2, 3}));
}

} // namespace
