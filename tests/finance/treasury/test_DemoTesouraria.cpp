// The demo database's treasury: every demo script runs on the schema, the two
// accounts in reais and dollars hold a month of movements, their balances add up
// and a transfer of the demo day is recorded on it with the day's quotation.
#include "finance/treasury/SaldosConta.h"
#include "finance/treasury/TransferenciaManual.h"

#include "platform/db/DatabaseModel.h"
#include "platform/db/Schema.h"
#include "platform/db/TestDatabase.h"
#include "platform/db/dialect/OracleDialect.h"
#include "SourceDir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace torka::treasury::testing {
namespace {

class DemoTesouraria : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<test::TestDatabase>(test::demoSeedModel());
    }
    std::unique_ptr<test::TestDatabase> db;
};

TEST_F(DemoTesouraria, TheBankFeeHistoryAndTheRegistryRowsAreThere)
{
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.HISTORICO_BANCARIO H JOIN TORKA_GER.EMPENHO E "
                                       "ON E.CODIGO_EMPENHO = H.CODIGO_EMPENHO WHERE H.CODIGO_HISTORICO_BANCARIO = 40007 "
                                       "AND E.PERMITE_MOVIMENTO_BANCARIO = 1")).AsInteger(), 1);
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = 1")).AsInteger(), 2);
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.BANCO_PRODUTO_FINANCEIRO")).AsInteger(), 2);
}

TEST_F(DemoTesouraria, TwoCurrenciesWithAMonthOfMovements)
{
    EXPECT_GE(db->value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 40001")).AsInteger(), 25);
    EXPECT_GE(db->value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 40002")).AsInteger(), 4);
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(DISTINCT CODIGO_INDICE) FROM TORKA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE IN (40001, 40002)")).AsInteger(), 2);
    for (int dia = 1; dia <= 31; ++dia) {
        const SaldosConta s = CalculaSaldoConta(QStringLiteral("Data_Base"), 40001, DateTime::fromDate(2026, 12, dia));
        const SaldosConta seguinte = CalculaSaldoConta(QStringLiteral("Data_Base"), 40001, DateTime::fromDate(2026, 12, dia) + 1);
        SCOPED_TRACE(dia);
        EXPECT_NEAR(s.SaldoAtual, s.SaldoAnterior - s.ValorDebito + s.ValorCredito, 0.005);
        // One day's closing balance is the next day's opening one.
        EXPECT_NEAR(seguinte.SaldoAnterior, s.SaldoAtual, 0.005);
    }
    // On the 15th the dollars brought in are credited in reais.
    const SaldosConta dia15 = CalculaSaldoConta(QStringLiteral("Data_Base"), 40001, DateTime::fromDate(2026, 12, 15));
    EXPECT_GE(dia15.ValorCredito, 54600);
}

TEST_F(DemoTesouraria, ATransferFromReaisToDollarsAtTheDaysQuotation)
{
    db::oracle::grantCompany(db->session(), QStringLiteral("TORKA"), 1);
    const double cotacao = db->value(QStringLiteral("SELECT TORKA_FIN.VALOR_INDICE(2, TO_DATE('17/12/2026', 'DD/MM/YYYY')) FROM DUAL")).AsFloat();
    ASSERT_GT(cotacao, 5);
    const auto d = MontaTransferencia({1, 40001, 40001, 1}, {1, 40002, 40002, 2}, true, DateTime::fromDate(2026, 12, 17),
                                      40005, 10000, QStringLiteral("Compra de divisas"), QStringLiteral("TR-2"), cotacao);
    ExecutaTransferencia(QStringLiteral("Data_Base"), d);
    EXPECT_NEAR(db->value(QStringLiteral("SELECT VALOR FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 40002 AND DOCUMENTO = 'TR-2'")).AsFloat(),
                10000 / cotacao, 0.006);
    EXPECT_GE(db->value(QStringLiteral("SELECT MIN(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE DOCUMENTO = 'TR-2'")).AsInteger(), 41000);
    // The quotation was the day's own: nothing to audit.
    EXPECT_EQ(db->value(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.LOG_COTACAO_INDICE")).AsInteger(), 0);
}

} // namespace
} // namespace torka::treasury::testing
