// Savepoints inside a transaction: undoing one leaves the work before it and the transaction
// open; releasing one keeps its work for the transaction's owner to commit or roll back.
#include "platform/db/TestDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Savepoint.h"

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::db;

namespace {

class SavepointTest : public ::testing::Test {
protected:
    void SetUp() override { banco.exec("CREATE TABLE TORKA.SP_TESTE (N NUMBER)"); }
    int Linhas() { return banco.value("SELECT COUNT(*) FROM TORKA.SP_TESTE").AsInteger(); }
    void Insere(int n) { banco.database().Execute(QStringLiteral("INSERT INTO TORKA.SP_TESTE VALUES (%1)").arg(n)); }
    test::TestDatabase banco{QStringLiteral("Data_Base_Savepoint"), false};
};

TEST_F(SavepointTest, RollingBackToItKeepsTheEarlierWorkAndTheTransaction) {
    Database& db = banco.database();
    EXPECT_THROW(Savepoint{db}, DatabaseError);
    db.StartTransaction();
    Insere(1);
    {
        Savepoint ponto(db);
        Insere(2);
        ponto.RollbackTo();
    }
    EXPECT_TRUE(db.InTransaction());
    EXPECT_EQ(Linhas(), 1);
    {
        Savepoint ponto(db);
        Insere(3);
    }  // neither released nor rolled back: undone
    EXPECT_EQ(Linhas(), 1);
    {
        Savepoint ponto(db);
        Insere(4);
        ponto.Release();
    }
    EXPECT_TRUE(db.InTransaction());
    EXPECT_EQ(Linhas(), 2);
    // The owner's rollback undoes the released work too.
    db.Rollback();
    EXPECT_EQ(Linhas(), 0);
}

TEST_F(SavepointTest, NestedSavepointsUndoInnermostFirst) {
    Database& db = banco.database();
    db.StartTransaction();
    Savepoint fora(db);
    Insere(1);
    {
        Savepoint dentro(db);
        Insere(2);
        dentro.RollbackTo();
    }
    fora.Release();
    db.Commit();
    EXPECT_EQ(Linhas(), 1);
}

} // namespace
