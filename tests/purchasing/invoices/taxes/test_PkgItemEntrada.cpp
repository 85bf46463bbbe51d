// TORKA_MAT.PKG_ITEM_ENTRADA's differential functions called from SQL, as the
// item screens call them: a one-row select from dual with every value bound.
#include "purchasing/invoices/taxes/PkgItemEntrada.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/Query.h"
#include "platform/db/dialect/Packages.h"
#include "platform/values/Exceptions.h"

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::purchasing::taxes;

namespace {

class PkgItemEntrada : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.SetHandle(torka::test::seedModel().openInMemory());
        DefinePkgItemEntrada();
    }
    void TearDown() override { RemovePkgItemEntrada(); }

    double Base(const char* forma, double valor, double dif, double origem, double interno, int libera, double base)
    {
        db::Query q;
        q.SQL().SetText(QStringLiteral(
            "select torka_mat.pkg_item_entrada.calcula_base_dif_aliquota(:p_forma_calculo_difal, :p_valor_mercadoria, "
            ":p_diferencial_aliquota, :p_aliquota_estado_origem, :p_aliquota_icms_interno, "
            ":p_libera_base_dif_aliquota, :p_base_diferencial_aliquota) valor from torka.dual"));
        q.ParamByName(QStringLiteral("p_forma_calculo_difal")).SetAsString(QString::fromUtf8(forma));
        q.ParamByName(QStringLiteral("p_valor_mercadoria")).SetAsFloat(valor);
        q.ParamByName(QStringLiteral("p_diferencial_aliquota")).SetAsFloat(dif);
        q.ParamByName(QStringLiteral("p_aliquota_estado_origem")).SetAsFloat(origem);
        q.ParamByName(QStringLiteral("p_aliquota_icms_interno")).SetAsFloat(interno);
        q.ParamByName(QStringLiteral("p_libera_base_dif_aliquota")).SetAsFloat(libera);
        q.ParamByName(QStringLiteral("p_base_diferencial_aliquota")).SetAsFloat(base);
        q.Open();
        return q.FieldByName(QStringLiteral("valor")).AsFloat();
    }

    double Valor(const char* forma, double valor, double base, double dif, double interno, double origem)
    {
        db::Query q;
        q.SQL().SetText(QStringLiteral(
            "select torka_mat.pkg_item_entrada.calcula_valor_dif_aliquota(:p_forma_calculo_difal, :p_valor_mercadoria, "
            ":p_base_diferencial_aliquota, :p_diferencial_aliquota, :p_aliquota_icms_interno, "
            ":p_aliquota_estado_origem) valor from torka.dual"));
        q.ParamByName(QStringLiteral("p_forma_calculo_difal")).SetAsString(QString::fromUtf8(forma));
        q.ParamByName(QStringLiteral("p_valor_mercadoria")).SetAsFloat(valor);
        q.ParamByName(QStringLiteral("p_base_diferencial_aliquota")).SetAsFloat(base);
        q.ParamByName(QStringLiteral("p_diferencial_aliquota")).SetAsFloat(dif);
        q.ParamByName(QStringLiteral("p_aliquota_icms_interno")).SetAsFloat(interno);
        q.ParamByName(QStringLiteral("p_aliquota_estado_origem")).SetAsFloat(origem);
        q.Open();
        return q.FieldByName(QStringLiteral("valor")).AsFloat();
    }

    db::Database database{QStringLiteral("Data_Base")};
};

TEST_F(PkgItemEntrada, TheStatementsGiveTheEnginesBaseAndValue)
{
    // The published double-base example (17,547.79 at 12 % and 18 %): 1,283.99.
    const double base = Base("D", 17547.79, 6, 12, 18, 0, 0);
    EXPECT_DOUBLE_EQ(base, 18831.78);
    EXPECT_NEAR(Valor("D", 17547.79, base, 6, 18, 12), 1283.99, 1e-9);
    EXPECT_DOUBLE_EQ(Base("U", 1000, 6, 12, 18, 0, 0), 1000);
    EXPECT_DOUBLE_EQ(Valor("U", 1000, 1000, 6, 18, 12), 60);
    EXPECT_DOUBLE_EQ(Base("U", 1000, 6, 12, 18, 1, 850), 850);  // a released base comes back
}

TEST_F(PkgItemEntrada, AnInternalRateOf100RaisesTheRefusal)
{
    try {
        Base("D", 1000, 88, 12, 100, 0, 0);
        FAIL() << "no error";
    } catch (const torka::Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("ALIQUOTA_ICMS_INTERNO"))) << e.Message().toStdString();
    }
}

} // namespace
