// The stock unit cost over the complementary invoices, read from the invoices' tables: a first
// invoice and two complements give every one of them the same cost; an invoice of another
// supplier naming the same number is not part of the chain; a return's chain follows its
// client; a chain that loops is walked once with its message.
#include "purchasing/invoices/items/CadeiaComplemento.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"

#include "purchasing/invoices/taxes/TributosFixture.h"

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::purchasing::items;

using torka::purchasing::taxes::teste::R;

namespace {

// Items of material 5 unless said: (invoice, item, merchandise, stock quantity).
const char* const kLinhasCadeia[] = {
    "INSERT INTO TORKA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO, DEVOLUCAO) VALUES (1, 'Compra', 0)",
    "INSERT INTO TORKA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO, DEVOLUCAO) VALUES (3, 'Devolução', 1)",
    // 900 NF 10/1, freight 100 on its 1000 of products; 901 complements it with price only;
    // 902 complements 901 with two more units; 903 of supplier 11 names 10/1 too.
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_CATEGORIA, CODIGO_FORNECEDOR, "
    "NOTA_ENTRADA, SERIE, TOTAL_PRODUTOS, FRETE) VALUES (900, 1, 1, 10, 10, '1', 1000, 100)",
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_CATEGORIA, CODIGO_FORNECEDOR, "
    "NOTA_ENTRADA, SERIE, TOTAL_PRODUTOS, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (901, 1, 1, 10, 11, '1', 200, 10, '1')",
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_CATEGORIA, CODIGO_FORNECEDOR, "
    "NOTA_ENTRADA, SERIE, TOTAL_PRODUTOS, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (902, 1, 1, 10, 12, '1', 60, 11, '1')",
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_CATEGORIA, CODIGO_FORNECEDOR, "
    "NOTA_ENTRADA, SERIE, TOTAL_PRODUTOS, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (903, 1, 1, 11, 13, '1', 5000, 10, '1')",
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, "
    "QUANTIDADE_UND) VALUES (1, 900, 5, 1000, 10)",
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, "
    "QUANTIDADE_UND) VALUES (2, 901, 5, 200, 0)",
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, "
    "QUANTIDADE_UND) VALUES (3, 902, 6, 999, 99)",
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, "
    "QUANTIDADE_UND) VALUES (4, 902, 5, 60, 2)",
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, "
    "QUANTIDADE_UND) VALUES (5, 903, 5, 5000, 1)",
    // 910 NF 20/1 and 911 NF 21/1 each name the other.
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_CATEGORIA, CODIGO_FORNECEDOR, "
    "NOTA_ENTRADA, SERIE, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (910, 1, 1, 10, 20, '1', 21, '1')",
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_CATEGORIA, CODIGO_FORNECEDOR, "
    "NOTA_ENTRADA, SERIE, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (911, 1, 1, 10, 21, '1', 20, '1')",
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, "
    "QUANTIDADE_UND) VALUES (10, 910, 5, 100, 1)",
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, "
    "QUANTIDADE_UND) VALUES (11, 911, 5, 300, 3)",
    // A return of client 30 (supplier 10 on the complement must not matter) and its complement.
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_CATEGORIA, CODIGO_CLIENTE, "
    "NOTA_ENTRADA, SERIE) VALUES (920, 1, 3, 30, 30, '1')",
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_CATEGORIA, CODIGO_CLIENTE, "
    "CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (921, 1, 3, 30, 10, 31, '1', 30, '1')",
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, "
    "QUANTIDADE_UND) VALUES (20, 920, 5, 40, 4)",
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, "
    "QUANTIDADE_UND) VALUES (21, 921, 5, 8, 0)",
    // An invoice alone whose item has no stock quantity.
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_CATEGORIA, CODIGO_FORNECEDOR, "
    "NOTA_ENTRADA, SERIE) VALUES (930, 1, 1, 10, 40, '1')",
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR_MERCADORIA, "
    "QUANTIDADE_UND) VALUES (30, 930, 5, 50, 0)",
};

class CadeiaComplemento : public ::testing::Test {
protected:
    void SetUp() override
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            dono.startTransaction();
            for (const char* linha : kLinhasCadeia)
                dono.execute(QString::fromUtf8(linha));
            dono.commit();
        });
        database.SetHandle(modelo.openInMemory());
    }

    // The invoice as its editor opens it: partner and return flag from its header and category.
    static NotaDaCadeia Nota(double chave, double parceiro, int devolucao = 0) { return {chave, 1, parceiro, devolucao}; }

    // The edited invoice's item as stored, which the test may change as the user would.
    LinhaCustoItem Item(const NotaDaCadeia& nota) { return *leitor.ItemDoMaterial(nota, 5); }

    db::Database database{QStringLiteral("Data_Base")};
    LeitorCadeiaBanco leitor;
};

} // namespace

TEST_F(CadeiaComplemento, TodaNotaDaCadeiaTemOMesmoCusto)
{
    // (1000 + 100 freight) + 200 + 60 over 10 + 0 + 2 units; 903 and material 6 do not count.
    for (const double chave : {900.0, 901.0, 902.0}) {
        const NotaDaCadeia nota = Nota(chave, 10);
        const CustoUnitario custo = CustoUnitarioCadeia(leitor, nota, Item(nota), 5);
        EXPECT_NEAR(custo.VALOR_UNITARIO, 1360.0 / 12, 1e-9) << chave;
        EXPECT_TRUE(custo.aviso.isEmpty()) << chave;
    }
}

TEST_F(CadeiaComplemento, NotaEditadaContaComOsValoresDaTela)
{
    const NotaDaCadeia nota = Nota(901, 10);
    LinhaCustoItem item = Item(nota);
    item.QUANTIDADE_UND = 3;
    item.VALOR_MERCADORIA = R(260);
    EXPECT_NEAR(CustoUnitarioCadeia(leitor, nota, item, 5).VALOR_UNITARIO, (1100.0 + 260 + 60) / 15, 1e-9);
}

TEST_F(CadeiaComplemento, DevolucaoSegueOCliente)
{
    const NotaDaCadeia nota = Nota(920, 30, 1);
    EXPECT_NEAR(CustoUnitarioCadeia(leitor, nota, Item(nota), 5).VALOR_UNITARIO, 48.0 / 4, 1e-9);
}

TEST_F(CadeiaComplemento, NotaSozinhaSemQuantidadeDividePorUm)
{
    const NotaDaCadeia nota = Nota(930, 10);
    const CustoUnitario custo = CustoUnitarioCadeia(leitor, nota, Item(nota), 5);
    EXPECT_DOUBLE_EQ(custo.VALOR_UNITARIO, 50);
    EXPECT_TRUE(custo.aviso.isEmpty());
}

TEST_F(CadeiaComplemento, CicloContaCadaNotaUmaVezEAvisa)
{
    for (const double chave : {910.0, 911.0}) {
        const NotaDaCadeia nota = Nota(chave, 10);
        const CustoUnitario custo = CustoUnitarioCadeia(leitor, nota, Item(nota), 5);
        EXPECT_DOUBLE_EQ(custo.VALOR_UNITARIO, 400.0 / 4) << chave;
        EXPECT_FALSE(custo.aviso.isEmpty()) << chave;
    }
}
