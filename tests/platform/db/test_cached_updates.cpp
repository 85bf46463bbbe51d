#include "platform/db/TestDatabase.h"

#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::db;

namespace {

class CachedUpdatesTest : public ::testing::Test {
public:
    CachedUpdatesTest() : db(QStringLiteral("Cache_Test"), false)
    {
        db.exec(QStringLiteral(
            "CREATE TABLE TITULO (ID NUMBER(10) NOT NULL PRIMARY KEY, VALOR NUMBER(15,2), OBS VARCHAR2(20));"
            "INSERT INTO TITULO (ID, VALOR, OBS) VALUES (1, 10, 'um');"
            "INSERT INTO TITULO (ID, VALOR, OBS) VALUES (2, 20, 'dois');"
            "INSERT INTO TITULO (ID, VALOR, OBS) VALUES (3, 30, 'tres')"));
        update.ModifySQL().SetText(QStringLiteral("UPDATE TITULO SET ID = :ID, VALOR = :VALOR, OBS = :OBS WHERE ID = :OLD_ID"));
        update.InsertSQL().SetText(QStringLiteral("INSERT INTO TITULO (ID, VALOR, OBS) VALUES (:ID, :VALOR, :OBS)"));
        update.DeleteSQL().SetText(QStringLiteral("DELETE FROM TITULO WHERE ID = :OLD_ID"));
        q.Name = QStringLiteral("Q_Titulo");
        q.SQL().SetText(QStringLiteral("SELECT ID, VALOR, OBS FROM TITULO ORDER BY ID"));
        q.SetCachedUpdates(true);
        q.SetUpdateObject(&update);
        q.Open();
    }

    Field& f(const char* name) { return q.FieldByName(QString::fromUtf8(name)); }

    // The table as "id:valor:obs" lines, by id.
    QStringList table()
    {
        Query read(QStringLiteral("Cache_Test"));
        read.SQL().SetText(QStringLiteral("SELECT ID, VALOR, OBS FROM TITULO ORDER BY ID"));
        read.Open();
        QStringList rows;
        for (; !read.Eof(); read.Next())
            rows << read.Fields(0).AsString() + u':' + read.Fields(1).AsString() + u':' + read.Fields(2).AsString();
        return rows;
    }

    QStringList shown()
    {
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next())
            rows << f("ID").AsString() + u':' + f("VALOR").AsString() + u':' + f("OBS").AsString();
        return rows;
    }

    void change(int id, const char* obs)
    {
        ASSERT_TRUE(q.Locate(QStringLiteral("ID"), Variant(id)));
        q.Edit();
        f("OBS").SetAsString(QString::fromUtf8(obs));
        q.Post();
    }

    void append(int id, double valor, const char* obs)
    {
        q.Append();
        f("ID").SetAsInteger(id);
        f("VALOR").SetAsFloat(valor);
        f("OBS").SetAsString(QString::fromUtf8(obs));
        q.Post();
    }

    void remove(int id)
    {
        ASSERT_TRUE(q.Locate(QStringLiteral("ID"), Variant(id)));
        q.Delete();
    }

    const QStringList original{"1:10:um", "2:20:dois", "3:30:tres"};
    test::TestDatabase db;
    UpdateSQL update;
    Query q{QStringLiteral("Cache_Test")};
};

TEST_F(CachedUpdatesTest, PostKeepsChangesInMemoryUntilApplied)
{
    change(2, "alterado");
    append(4, 40, "novo");
    remove(1);
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(table(), original);
    db.database().ApplyUpdates({&q});
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_FALSE(db.database().InTransaction());
    EXPECT_EQ(table(), (QStringList{"2:20:alterado", "3:30:tres", "4:40:novo"}));
}

TEST_F(CachedUpdatesTest, OldAndNewValuesOfAChangedRow)
{
    change(2, "alterado");
    EXPECT_EQ(f("OBS").OldValue().AsString(), QStringLiteral("dois"));
    EXPECT_EQ(f("OBS").NewValue().AsString(), QStringLiteral("alterado"));
    EXPECT_EQ(q.GetUpdateStatus(), UpdateStatus::Modified);
    db.database().ApplyUpdates({&q});
    EXPECT_EQ(f("OBS").OldValue().AsString(), QStringLiteral("alterado"));
    append(5, 1, "x");
    EXPECT_TRUE(f("OBS").OldValue().isNull());
    EXPECT_EQ(q.GetUpdateStatus(), UpdateStatus::Inserted);
}

TEST_F(CachedUpdatesTest, AFailedApplyRollsBackEverythingAndKeepsTheCache)
{
    change(2, "alterado");
    append(3, 99, "duplicado");  // the key exists: the insert fails after the update ran
    EXPECT_THROW(db.database().ApplyUpdates({&q}), DatabaseError);
    EXPECT_FALSE(db.database().InTransaction());
    EXPECT_EQ(table(), original);
    EXPECT_TRUE(q.UpdatesPending());

    // The user corrects the row and saves again.
    ASSERT_TRUE(q.Locate(QStringLiteral("OBS"), Variant("duplicado")));
    q.Edit();
    f("ID").SetAsInteger(7);
    q.Post();
    db.database().ApplyUpdates({&q});
    EXPECT_EQ(table(), (QStringList{"1:10:um", "2:20:alterado", "3:30:tres", "7:99:duplicado"}));
}

TEST_F(CachedUpdatesTest, SaveInsideTheCallersTransactionRollsBackOnALaterError)
{
    // The record editor's save: start, apply, a further statement, commit.
    Database& database = db.database();
    change(1, "salvo");
    database.StartTransaction();
    try {
        q.ApplyUpdates();
        database.Execute(QStringLiteral("INSERT INTO TITULO (ID, VALOR, OBS) VALUES (2, 0, 'falha')"));
        database.Commit();
        FAIL();
    } catch (const DatabaseError&) {
        EXPECT_TRUE(database.InTransaction());
        database.Rollback();
    }
    EXPECT_EQ(table(), original);
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(f("OBS").AsString(), QStringLiteral("salvo"));
}

struct CancelCase {
    const char* name;
    std::function<void(CachedUpdatesTest&)> changes;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }


class CancelUpdatesCases : public CachedUpdatesTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelUpdatesCases, RestoreTheRowsAsRead)
{
    GetParam().changes(*this);
    q.CancelUpdates();
    EXPECT_FALSE(q.UpdatesPending()) << GetParam().name;
    EXPECT_EQ(shown(), original) << GetParam().name;
    EXPECT_EQ(table(), original) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CancelUpdatesCases,
    ::testing::Values(
        CancelCase{"changed", [](CachedUpdatesTest& t) { t.change(2, "x"); }},
        CancelCase{"inserted", [](CachedUpdatesTest& t) { t.append(9, 1, "x"); }},
        CancelCase{"deleted first and last",
                   [](CachedUpdatesTest& t) {
                       auto& c = t;
                       c.remove(1);
                       c.remove(3);
                   }},
        CancelCase{"changed then deleted",
                   [](CachedUpdatesTest& t) {
                       auto& c = t;
                       c.change(2, "x");
                       c.remove(2);
                   }},
        CancelCase{"all kinds mixed",
                   [](CachedUpdatesTest& t) {
                       auto& c = t;
                       c.remove(2);
                       c.append(8, 1, "x");
                       c.change(3, "y");
                       c.remove(1);
                       c.change(8, "z");
                   }},
        CancelCase{"pending edit",
                   [](CachedUpdatesTest& t) {
                       auto& c = t;
                       c.q.Edit();
                       c.q.FieldByName(QStringLiteral("OBS")).SetAsString(QStringLiteral("x"));
                   }}));

TEST_F(CachedUpdatesTest, CommentOnlyStatementsApplyAsNoOps)
{
    update.ModifySQL().SetText(QStringLiteral("/* sem gravação */\n-- nada"));
    update.DeleteSQL().Clear();
    change(1, "x");
    remove(2);
    db.database().ApplyUpdates({&q});
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(table(), original);
}

TEST_F(CachedUpdatesTest, AnUpdateThatFindsNoRowFails)
{
    change(1, "x");
    db.database().Execute(QStringLiteral("DELETE FROM TITULO WHERE ID = 1"));
    EXPECT_THROW(db.database().ApplyUpdates({&q}), DatabaseError);
    EXPECT_TRUE(q.UpdatesPending());
}

TEST_F(CachedUpdatesTest, WithoutTheCacheAnUpdateObjectWritesAtPost)
{
    Query live(QStringLiteral("Cache_Test"));
    live.SQL().SetText(QStringLiteral("SELECT ID, VALOR, OBS FROM TITULO ORDER BY ID"));
    live.SetUpdateObject(&update);
    live.Open();
    live.Edit();
    live.FieldByName(QStringLiteral("VALOR")).SetAsFloat(11);
    live.Post();
    EXPECT_EQ(table().first(), QStringLiteral("1:11:um"));
    live.Delete();
    EXPECT_EQ(table().size(), 2);
}

TEST_F(CachedUpdatesTest, AQueryWithoutCacheOrUpdateObjectIsReadOnly)
{
    Query plain(QStringLiteral("Cache_Test"));
    plain.SQL().SetText(QStringLiteral("SELECT ID FROM TITULO"));
    plain.Open();
    EXPECT_FALSE(plain.CanModify());
    EXPECT_THROW(plain.Edit(), DatabaseError);
    EXPECT_THROW(plain.Append(), DatabaseError);
}

} // namespace
