// The NCM and ICMS situation look-ups of an item's post on a database made from the schema
// files: classifications keep their NCM with dots; "99" NCMs need none.
#include "purchasing/invoices/items/ConsultasItemEntrada.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::purchasing::items;

namespace {

const char* const kLinhasRegistros[] = {
    "INSERT INTO TORKA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (1, '0201.30.00')",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO) "
    "VALUES ('010', 1, NULL)",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO) "
    "VALUES ('020', 0, 2)",
};

class ConsultasItemEntrada : public ::testing::Test {
protected:
    void SetUp() override
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            dono.startTransaction();
            for (const char* linha : kLinhasRegistros)
                dono.execute(QString::fromUtf8(linha));
            dono.commit();
        });
        database.SetHandle(modelo.openInMemory());
    }
    db::Database database{QStringLiteral("Data_Base")};
};

} // namespace

TEST_F(ConsultasItemEntrada, NcmDoCadastroOuDe99)
{
    const struct {
        const char* ncm;
        bool aceito;
    } casos[] = {{"02013000", true}, {"99999999", true}, {"9901", true}, {"0999", false}, {"02013001", false}};
    for (const auto& c : casos) {
        const auto recusa = ValidaNcm(QString::fromUtf8(c.ncm));
        EXPECT_EQ(!recusa, c.aceito) << c.ncm;
        if (recusa)
            EXPECT_TRUE(recusa->startsWith(QStringLiteral("NCM desconhecido!"))) << c.ncm;
    }
}

TEST_F(ConsultasItemEntrada, SituacaoIcmsDoItem)
{
    const auto st = LeSituacaoIcmsItem(QStringLiteral("010"));
    ASSERT_TRUE(st);
    EXPECT_EQ(st->SUBSTITUICAO_TRIBUTARIA, 1);
    EXPECT_EQ(st->CODIGO_TIPO_REDUCAO, 0);
    const auto reduz = LeSituacaoIcmsItem(QStringLiteral("020"));
    ASSERT_TRUE(reduz);
    EXPECT_EQ(reduz->SUBSTITUICAO_TRIBUTARIA, 0);
    EXPECT_EQ(reduz->CODIGO_TIPO_REDUCAO, 2);
    EXPECT_FALSE(LeSituacaoIcmsItem(QStringLiteral("099")));
}
