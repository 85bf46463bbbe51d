// The dataset read a page at a time: each page's statement continues after the last row read
// and runs to its end, so the session holds no cursor between pages; the rows are typed by the
// first page; navigation and Locate read the pages they need.
#include "platform/db/TestDatabase.h"

#include "platform/db/PagedQuery.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::db;

namespace {

class PagedQueryTest : public ::testing::Test {
protected:
    PagedQueryTest() : db(QStringLiteral("Paged_Test"), false)
    {
        db.exec(QStringLiteral("CREATE TABLE ITEM (ID NUMBER(10) NOT NULL PRIMARY KEY, DESCRICAO VARCHAR2(40), DIA DATE, "
                               "NOTA NUMBER(5))"));
        Query insert(QStringLiteral("Paged_Test"));
        insert.SQL().SetText(QStringLiteral("INSERT INTO ITEM (ID, DESCRICAO, DIA, NOTA) VALUES (:ID, 'Item ' || :ID, "
                                            "DATE '2026-12-01', CASE WHEN :ID > 1 THEN :ID END)"));
        for (int i = 1; i <= 23; ++i) {
            insert.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
            insert.ExecSQL();
        }
        q.Name = QStringLiteral("Q_Itens");
        q.FirstPageRows = 5;
        q.PageRows = 7;
        // Keyset paging: the rows after the last one's key.
        q.PreparePage = [this](PagedQuery::Request& pedido) {
            statements.push_back(pedido.First() ? 0 : pedido.LastValue(QStringLiteral("ID")).AsInteger());
            pedido.Page.SQL().SetText(QStringLiteral("SELECT * FROM (SELECT ID, DESCRICAO, DIA, NOTA FROM ITEM WHERE ID > :APOS "
                                                     "ORDER BY ID) WHERE ROWNUM <= :LINHAS"));
            pedido.Page.ParamByName(QStringLiteral("APOS")).SetAsInteger(statements.back());
            pedido.Page.ParamByName(QStringLiteral("LINHAS")).SetAsInteger(pedido.Rows);
        };
    }

    test::TestDatabase db;
    PagedQuery q{QStringLiteral("Paged_Test")};
    std::vector<int> statements;  // the key each page continued after
};

TEST_F(PagedQueryTest, ReadsAPageWhenTheRowsBeforeAreUsed)
{
    q.AddField(QStringLiteral("DIA"), FieldType::Date);
    q.Open();
    EXPECT_EQ(q.FetchedCount(), 1);
    EXPECT_EQ(statements, (std::vector<int>{0}));
    for (int i = 0; i < 4; ++i)
        q.Next();
    EXPECT_EQ(statements.size(), 1u) << "the fifth row is the first page's";
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 6);
    EXPECT_EQ(statements, (std::vector<int>{0, 5}));
    // The first page typed the columns: NOTA, null on the first row, reads as text on the
    // later pages too, as a whole statement's would.
    EXPECT_EQ(q.FieldByName(QStringLiteral("DIA")).DataType(), FieldType::Date);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOTA")).AsString(), QStringLiteral("6"));
    EXPECT_EQ(q.RecordCount(), 23);
    // 5 + 7 + 7 + 4: the short page ends the rows.
    EXPECT_EQ(statements, (std::vector<int>{0, 5, 12, 19}));
    EXPECT_EQ(q.PagesRead(), 4);
    int id = 0;
    for (q.First(); !q.Eof(); q.Next())
        EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), ++id);
    EXPECT_EQ(id, 23);
}

TEST_F(PagedQueryTest, LocateReadsOnlyThePagesUpToTheRow)
{
    q.Open();
    ASSERT_TRUE(q.Locate(QStringLiteral("DESCRICAO"), Variant(QStringLiteral("Item 9"))));
    EXPECT_EQ(q.RecNo(), 9);
    EXPECT_EQ(q.PagesRead(), 2);
    EXPECT_FALSE(q.CanModify());
}

// Between pages the session has no cursor: a write reads nothing aside, and the next page
// sees the table as it is then.
TEST_F(PagedQueryTest, NoCursorStaysOpenBetweenPages)
{
    q.Open();
    Query remove(QStringLiteral("Paged_Test"));
    remove.SQL().SetText(QStringLiteral("DELETE FROM ITEM WHERE ID BETWEEN 6 AND 8"));
    remove.ExecSQL();
    EXPECT_EQ(q.PagesRead(), 1);
    q.Last();
    EXPECT_EQ(q.RecordCount(), 20);
    q.Close();
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    EXPECT_EQ(statements.back(), 0) << "a new open starts from the first page";
}

TEST_F(PagedQueryTest, AnEmptyFirstPageIsAnEmptyDataset)
{
    db.exec(QStringLiteral("DELETE FROM ITEM"));
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.AllRowsRead());
    EXPECT_EQ(q.FieldCount(), 4);
}

} // namespace
