// TORKA_FIN.VALOR_INDICE from SQL: the day's quotation, the last one before a day
// without one, null before the first one or for an index without quotations.
#include "TreasuryFixture.h"


namespace torka::treasury::testing {
namespace {

class ValorIndice : public TreasuryFixture {};

TEST_F(ValorIndice, TakesTheDaysQuotationOrTheLastOneBeforeIt)
{
    exec(QStringLiteral(
        "INSERT INTO TORKA_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('11/12/2026', 'DD/MM/YYYY'), 5.4321);"
        "INSERT INTO TORKA_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('14/12/2026', 'DD/MM/YYYY'), 5.5);"));
    struct Case { const char* dia; double esperado; bool nulo; };
    const Case cases[] = {
        {"14/12/2026", 5.5, false},     // the day's own
        {"13/12/2026", 5.4321, false},  // a Sunday: Friday's
        {"31/12/2026", 5.5, false},     // after the last one
        {"10/12/2026", 0, true},        // before the first one
    };
    for (const auto& c : cases) {
        const Variant v = value(QStringLiteral("SELECT TORKA_FIN.VALOR_INDICE(2, TO_DATE('%1', 'DD/MM/YYYY')) FROM DUAL")
                                    .arg(QString::fromLatin1(c.dia)));
        SCOPED_TRACE(c.dia);
        EXPECT_EQ(v.isNull(), c.nulo);
        if (!c.nulo)
            EXPECT_DOUBLE_EQ(v.AsFloat(), c.esperado);
    }
    EXPECT_TRUE(value(QStringLiteral("SELECT TORKA_FIN.VALOR_INDICE(1, SYSDATE) FROM DUAL")).isNull());
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT NVL(TORKA_FIN.VALOR_INDICE(7, SYSDATE), 1) FROM DUAL")), 1.0);
}

TEST_F(ValorIndice, ATimeOfDayDoesNotHideTheDaysQuotation)
{
    exec(QStringLiteral("INSERT INTO TORKA_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('14/12/2026', 'DD/MM/YYYY'), 5.5)"));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TORKA_FIN.VALOR_INDICE(2, TO_DATE('14/12/2026 17:45', 'DD/MM/YYYY HH24:MI')) FROM DUAL")), 5.5);
}

} // namespace
} // namespace torka::treasury::testing
