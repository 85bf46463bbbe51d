// A lot row written from the item's tab: a lot transferred to another item changes the
// transfer's quantity and never the quantity the original item received; a return invoice
// writes the validity date alone; the close removes only the item's own empty lots.
#include "purchasing/invoices/items/GravacaoLote.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::purchasing::items;

namespace {

// Item 4001 received lot 70 (10 units) and an empty lot 71; 4 units of lot 70 were moved to
// item 4002, which has an empty lot 72 of its own.
const char* const kLinhasLotes[] = {
    "INSERT INTO TORKA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE, "
    "DATA_VALIDADE, NUMERO_LOTE_FABRICA) VALUES (70, 4001, 500, 10, DATE '2027-03-01', 'F-1')",
    "INSERT INTO TORKA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE) "
    "VALUES (71, 4001, 500, 0)",
    "INSERT INTO TORKA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE) "
    "VALUES (72, 4002, 500, 0)",
    "INSERT INTO TORKA_MAT.LOTE_VALIDADE_TRANSFERENCIA (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, QUANTIDADE) "
    "VALUES (70, 4002, 4)",
};

class GravacaoLote : public ::testing::Test {
protected:
    void SetUp() override
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            dono.startTransaction();
            for (const char* linha : kLinhasLotes)
                dono.execute(QString::fromUtf8(linha));
            dono.commit();
        });
        database.SetHandle(modelo.openInMemory());
    }

    double Numero(const char* sql)
    {
        db::Query q;
        q.SQL().SetText(QString::fromUtf8(sql));
        q.Open();
        return q.Eof() ? -1 : q.Fields(0).AsFloat();
    }
    QString Texto(const char* sql)
    {
        db::Query q;
        q.SQL().SetText(QString::fromUtf8(sql));
        q.Open();
        return q.Fields(0).AsString();
    }

    static LoteGravado Lote70(double quantidade)
    {
        LoteGravado l;
        l.ID_LOTE_VALIDADE = 70;
        l.SEQUENCIAL_PRODUTO = 500;
        l.QUANTIDADE = quantidade;
        l.DATA_VALIDADE = DateTime::fromDate(2027, 4, 15);
        l.NUMERO_LOTE_FABRICA = QStringLiteral("F-2");
        return l;
    }

    db::Database database{QStringLiteral("Data_Base")};
};

const char* const kQuantidadeLote = "SELECT QUANTIDADE FROM TORKA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 70";
const char* const kQuantidadeMovida =
    "SELECT QUANTIDADE FROM TORKA_MAT.LOTE_VALIDADE_TRANSFERENCIA WHERE ID_LOTE_VALIDADE = 70";
const char* const kNumero = "SELECT NUMERO_LOTE_FABRICA FROM TORKA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 70";

} // namespace

TEST_F(GravacaoLote, LoteTransferidoMudaSoAQuantidadeMovida)
{
    GravaLote(Lote70(3), 4002, false);
    EXPECT_EQ(Numero(kQuantidadeMovida), 3);
    EXPECT_EQ(Numero(kQuantidadeLote), 10);
    EXPECT_EQ(Texto(kNumero), QStringLiteral("F-2"));
}

TEST_F(GravacaoLote, LoteDoProprioItemMudaSuaQuantidade)
{
    GravaLote(Lote70(8), 4001, false);
    EXPECT_EQ(Numero(kQuantidadeLote), 8);
    EXPECT_EQ(Numero(kQuantidadeMovida), 4);
    EXPECT_EQ(Texto(kNumero), QStringLiteral("F-2"));
}

TEST_F(GravacaoLote, NotaDeRetornoGravaSoAValidade)
{
    GravaLote(Lote70(1), 4001, true);
    EXPECT_EQ(Numero(kQuantidadeLote), 10);
    EXPECT_EQ(Texto(kNumero), QStringLiteral("F-1"));
    EXPECT_EQ(Texto("SELECT TO_CHAR(DATA_VALIDADE, 'DD/MM/YYYY') FROM TORKA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 70"),
              QStringLiteral("15/04/2027"));
}

TEST_F(GravacaoLote, FechamentoRemoveSoOsLotesVaziosDoItem)
{
    RemoveLotesZerados(4001);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM TORKA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = 71"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM TORKA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE IN (70, 72)"), 2);
}
