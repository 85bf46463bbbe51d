// Two workstations on one database file: a save writes an edited row only when the
// columns it sets still hold what the row was read with. The other workstation is a
// process of its own (torka_db_probe) writing between this one's read and its save.
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

using namespace torka;
using namespace torka::db;

namespace {

// Runs one statement in another process; its standard error when it fails.
QString otherStation(const QString& file, const QString& statement)
{
    QProcess process;
    process.start(QStringLiteral(TORKA_DB_PROBE), {file, statement});
    if (!process.waitForFinished(120000))
        return QStringLiteral("timed out");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromUtf8(process.readAllStandardError());
    return {};
}

class RecordChanged : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("estacoes.db"));
        session = EngineSession::open(path);
        session->execute(QStringLiteral(
            "CREATE TABLE BANCO (CODIGO_BANCO NUMBER(10) NOT NULL PRIMARY KEY, NOME VARCHAR2(40), "
            "CODIGO_ISPB VARCHAR2(8), HOME_PAGE VARCHAR2(60), TAXA NUMBER(15,2), DATA_ALTERACAO DATE, "
            "AGENCIAS NUMBER(5) DEFAULT 0 NOT NULL, SITUACAO VARCHAR2(1) DEFAULT 'A')"));
        session->execute(QStringLiteral("INSERT INTO BANCO (CODIGO_BANCO, NOME, CODIGO_ISPB, HOME_PAGE, TAXA) "
                                        "VALUES (1, 'BANCO DO BRASIL', '00000000', 'bb.com.br', 1.5)"));
        session->execute(QStringLiteral("INSERT INTO BANCO (CODIGO_BANCO, NOME, CODIGO_ISPB, HOME_PAGE, TAXA) "
                                        "VALUES (237, 'BRADESCO', '60746948', 'bradesco.com.br', 2)"));
        database.SetHandle(session);
        // As the bank editor writes: every column it read, by the key.
        update.ModifySQL().SetText(QStringLiteral(
            "UPDATE BANCO SET NOME = :NOME, CODIGO_ISPB = :CODIGO_ISPB, HOME_PAGE = :HOME_PAGE, TAXA = :TAXA, "
            "DATA_ALTERACAO = :DATA_ALTERACAO, AGENCIAS = NVL(:AGENCIAS, 0) WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
        update.InsertSQL().SetText(QStringLiteral("INSERT INTO BANCO (CODIGO_BANCO, NOME, AGENCIAS) "
                                                  "VALUES (:CODIGO_BANCO, :NOME, NVL(:AGENCIAS, 0))"));
        update.DeleteSQL().SetText(QStringLiteral("DELETE FROM BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
        q.Name = QStringLiteral("Q_Banco");
        q.SQL().SetText(QStringLiteral("SELECT CODIGO_BANCO, NOME, CODIGO_ISPB, HOME_PAGE, TAXA, DATA_ALTERACAO, AGENCIAS "
                                       "FROM BANCO ORDER BY CODIGO_BANCO"));
        q.SetCachedUpdates(true);
        q.SetUpdateObject(&update);
        q.Open();
    }

    void edit(int banco, const char* field, const Variant& value)
    {
        ASSERT_TRUE(q.Locate(QStringLiteral("CODIGO_BANCO"), Variant(banco)));
        q.Edit();
        q.FieldByName(QString::fromUtf8(field)).SetValue(value);
        q.Post();
    }

    // The row as the file holds it now, read by another process.
    QString row(int banco)
    {
        QProcess process;
        process.start(QStringLiteral(TORKA_DB_PROBE),
                      {path, QStringLiteral("SELECT NOME, CODIGO_ISPB, HOME_PAGE, TAXA FROM BANCO WHERE CODIGO_BANCO = %1")
                                 .arg(banco)});
        process.waitForFinished(120000);
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<EngineSession> session;
    Database database{QStringLiteral("Estacao_A")};
    UpdateSQL update;
    Query q{QStringLiteral("Estacao_A")};
};

// Station B saves a new ISPB code; station A, which read the bank before, saves its home page
// a second later: A's save sets only the home page, and B's code stays.
TEST_F(RecordChanged, ChangesOfOtherColumnsByAnotherStationStay)
{
    edit(1, "HOME_PAGE", Variant("www.bb.com.br"));
    ASSERT_EQ(otherStation(path, QStringLiteral("UPDATE BANCO SET CODIGO_ISPB = '00000001' WHERE CODIGO_BANCO = 1")), QString());
    database.ApplyUpdates({&q});
    EXPECT_EQ(row(1), QStringLiteral("BANCO DO BRASIL\t00000001\twww.bb.com.br\t1.5"));
}

// Both stations change the home page: the first save wins, the second is refused and its
// typing is still pending; read again, the same change saves.
TEST_F(RecordChanged, TheSecondSaveOfAColumnIsRefusedAndTheFirstStays)
{
    edit(1, "HOME_PAGE", Variant("www.bb.com.br"));
    ASSERT_EQ(otherStation(path, QStringLiteral("UPDATE BANCO SET HOME_PAGE = 'bb.b' WHERE CODIGO_BANCO = 1")), QString());
    try {
        database.ApplyUpdates({&q});
        FAIL() << "a save over another station's change went through";
    } catch (const RecordChangedError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("Outra estação de trabalho"))) << error.Message().toStdString();
    }
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(row(1), QStringLiteral("BANCO DO BRASIL\t00000000\tbb.b\t1.5"));
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(q.FieldByName(QStringLiteral("HOME_PAGE")).AsString(), QStringLiteral("www.bb.com.br"));

    q.CancelUpdates();
    q.Close();
    q.Open();
    edit(1, "HOME_PAGE", Variant("www.bb.com.br"));
    database.ApplyUpdates({&q});
    EXPECT_EQ(row(1), QStringLiteral("BANCO DO BRASIL\t00000000\twww.bb.com.br\t1.5"));
}

// One refused row takes the whole save back: the other rows of it are not written either.
TEST_F(RecordChanged, ARefusedRowUndoesTheRowsSavedWithIt)
{
    edit(1, "NOME", Variant("BB"));
    edit(237, "TAXA", Variant(2.5));
    ASSERT_EQ(otherStation(path, QStringLiteral("UPDATE BANCO SET TAXA = 3 WHERE CODIGO_BANCO = 237")), QString());
    EXPECT_THROW(database.ApplyUpdates({&q}), RecordChangedError);
    EXPECT_EQ(row(1), QStringLiteral("BANCO DO BRASIL\t00000000\tbb.com.br\t1.5"));
    EXPECT_EQ(row(237), QStringLiteral("BRADESCO\t60746948\tbradesco.com.br\t3"));
}

// A row another station deleted is neither changed nor deleted "successfully".
TEST_F(RecordChanged, ARowDeletedMeanwhileIsReportedForAChangeAndForADelete)
{
    ASSERT_EQ(otherStation(path, QStringLiteral("DELETE FROM BANCO WHERE CODIGO_BANCO = 237")), QString());
    edit(237, "NOME", Variant("BRADESCO S.A."));
    EXPECT_THROW(database.ApplyUpdates({&q}), RecordChangedError);
    q.CancelUpdates();
    ASSERT_TRUE(q.Locate(QStringLiteral("CODIGO_BANCO"), Variant(237)));
    q.Delete();
    EXPECT_THROW(database.ApplyUpdates({&q}), RecordChangedError);
}

// What one station saved it saves again: a value the file keeps in another form than it
// was typed (rounded to the column's decimals, a date with its time) is no change of
// another station's.
TEST_F(RecordChanged, ASavedRowSavesAgainFromTheSameStation)
{
    struct Case {
        const char* field;
        Variant first;
        Variant second;
    };
    const Case cases[] = {
        {"TAXA", Variant(1.257), Variant(2.0)},
        {"NOME", Variant(""), Variant("BANCO")},
        {"DATA_ALTERACAO", Variant(DateTime::fromDate(2026, 3, 1)), Variant(DateTime::fromDate(2026, 3, 2))},
        {"CODIGO_ISPB", Variant(), Variant("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        edit(1, c.field, c.first);
        database.ApplyUpdates({&q});
        edit(1, c.field, c.second);
        EXPECT_NO_THROW(database.ApplyUpdates({&q}));
        q.CancelUpdates();
    }
    // A row inserted here, the file giving an empty number its default, is then changed here.
    q.Append();
    q.FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(341);
    q.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("ITAU"));
    q.Post();
    database.ApplyUpdates({&q});
    edit(341, "AGENCIAS", Variant(12));
    EXPECT_NO_THROW(database.ApplyUpdates({&q}));
    EXPECT_EQ(otherStation(path, QStringLiteral("SELECT 1 FROM BANCO WHERE CODIGO_BANCO = 341 AND AGENCIAS = 12")), QString());
}

// A row posted without a change writes nothing, and so overwrites nothing.
TEST_F(RecordChanged, APostWithoutAChangeWritesNothing)
{
    edit(1, "NOME", Variant("BANCO DO BRASIL"));
    ASSERT_EQ(otherStation(path, QStringLiteral("UPDATE BANCO SET NOME = 'BB' WHERE CODIGO_BANCO = 1")), QString());
    const long long before = session->totalChanges();
    database.ApplyUpdates({&q});
    EXPECT_EQ(session->totalChanges(), before);
    EXPECT_EQ(row(1), QStringLiteral("BB\t00000000\tbb.com.br\t1.5"));
}

// A cached row changed while nobody else wrote saves at once, and a live dataset (no cache)
// is checked the same way at its Post.
TEST_F(RecordChanged, ALiveDatasetIsCheckedAtItsPost)
{
    Query live{QStringLiteral("Estacao_A")};
    live.SQL().SetText(QStringLiteral("SELECT CODIGO_BANCO, NOME, CODIGO_ISPB, HOME_PAGE, TAXA, DATA_ALTERACAO, AGENCIAS "
                                      "FROM BANCO WHERE CODIGO_BANCO = 1"));
    live.SetUpdateObject(&update);
    live.Open();
    ASSERT_EQ(otherStation(path, QStringLiteral("UPDATE BANCO SET HOME_PAGE = 'outra' WHERE CODIGO_BANCO = 1")), QString());
    live.Edit();
    live.FieldByName(QStringLiteral("HOME_PAGE")).SetAsString(QStringLiteral("bb"));
    EXPECT_THROW(live.Post(), RecordChangedError);
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(row(1), QStringLiteral("BANCO DO BRASIL\t00000000\toutra\t1.5"));
}

// A column that already holds what the save writes there is no change lost: the same save
// wrote it first in its transaction (a package it ran), or another station made the same change.
// A column the other station set to something else is still refused.
TEST_F(RecordChanged, AColumnAlreadyHoldingTheSavedValueIsNoConflict)
{
    edit(1, "NOME", Variant("BB"));
    database.StartTransaction();
    session->execute(QStringLiteral("UPDATE BANCO SET NOME = 'BB' WHERE CODIGO_BANCO = 1"));
    EXPECT_NO_THROW(database.ApplyUpdates({&q}));
    database.Commit();
    EXPECT_EQ(row(1), QStringLiteral("BB\t00000000\tbb.com.br\t1.5"));

    edit(237, "TAXA", Variant(2.5));
    edit(237, "HOME_PAGE", Variant("www.bradesco.com.br"));
    ASSERT_EQ(otherStation(path, QStringLiteral("UPDATE BANCO SET TAXA = 2.5 WHERE CODIGO_BANCO = 237")), QString());
    EXPECT_NO_THROW(database.ApplyUpdates({&q}));
    EXPECT_EQ(row(237), QStringLiteral("BRADESCO\t60746948\twww.bradesco.com.br\t2.5"));

    edit(237, "TAXA", Variant(4));
    edit(237, "NOME", Variant("BRADESCO S.A."));
    ASSERT_EQ(otherStation(path, QStringLiteral("UPDATE BANCO SET NOME = 'BRADESCO S.A.', TAXA = 3 WHERE CODIGO_BANCO = 237")),
              QString());
    EXPECT_THROW(database.ApplyUpdates({&q}), RecordChangedError);
    EXPECT_EQ(row(237), QStringLiteral("BRADESCO S.A.\t60746948\twww.bradesco.com.br\t3"));
}

// A column the statement sets from another field (a copy of it) or computes from fields was
// never read into that field: it is written as the statement says whether the field changed or
// not, and what it held is no sign of another station's change.
TEST_F(RecordChanged, AColumnSetFromAnotherFieldIsWrittenAsTheStatementSays)
{
    update.ModifySQL().SetText(QStringLiteral(
        "UPDATE BANCO SET NOME = :NOME, HOME_PAGE = :CODIGO_ISPB, TAXA = :AGENCIAS * 2, AGENCIAS = :AGENCIAS "
        "WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
    // Only the name changed: the copy and the computed column are written all the same.
    edit(1, "NOME", Variant("BB"));
    database.ApplyUpdates({&q});
    EXPECT_EQ(row(1), QStringLiteral("BB\t00000000\t00000000\t0"));
    // The copied field changed while the column held another value than the field had: saved.
    edit(237, "CODIGO_ISPB", Variant("60746949"));
    edit(237, "AGENCIAS", Variant(3));
    EXPECT_NO_THROW(database.ApplyUpdates({&q}));
    EXPECT_EQ(row(237), QStringLiteral("BRADESCO\t60746948\t60746949\t6"));
}

TEST(UpdateKeyFields, AreTheReadValuesItsWhereNames)
{
    UpdateSQL update;
    update.ModifySQL().SetText(QStringLiteral("UPDATE T SET A = :A, B = :OLD_B WHERE K1 = :OLD_K1 AND K2 = :OLD_K2"));
    EXPECT_EQ(update.KeyFields(), (QStringList{"K1", "K2"}));
    UpdateSQL onlyDelete;
    onlyDelete.DeleteSQL().SetText(QStringLiteral("DELETE FROM T WHERE ID = :OLD_ID"));
    EXPECT_EQ(onlyDelete.KeyFields(), QStringList{"ID"});
}

} // namespace
