// The six balance figures of an account and day over a month of movements:
// deposits and debits that reach the statement on their day, cheques that reach
// it on their reconciliation day, post-dated cheques by the company's way of
// counting them, a reversed cheque, and movements of other days and accounts.
#include "finance/treasury/SaldosConta.h"

#include "TreasuryFixture.h"

namespace torka::treasury::testing {
namespace {

class SaldosDaConta : public TreasuryFixture {
protected:
    void SetUp() override
    {
        TreasuryFixture::SetUp();
        const QString venc = QStringLiteral("DATA_VENCIMENTO");
        movimento(1, 100, "DEP", "01/12/2026", 1000);
        movimento(2, 100, "DEB", "05/12/2026", 200);
        reconciled(3, "CHE", "10/12/2026", 300, "12/12/2026");
        movimento(4, 100, "CHE", "11/12/2026", 150, venc, QStringLiteral("TO_DATE('20/12/2026', 'DD/MM/YYYY')"));
        reconciled(5, "CHE", "12/12/2026", 80, "15/12/2026");
        movimento(6, 100, "CHE", "13/12/2026", 60, venc, QStringLiteral("TO_DATE('14/12/2026', 'DD/MM/YYYY')"));
        movimento(7, 100, "CHE", "13/12/2026", 40, venc, QStringLiteral("TO_DATE('30/12/2026', 'DD/MM/YYYY')"));
        exec(QStringLiteral("INSERT INTO TORKA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, ID_MOVIMENTO_ESTORNADO, DATA) "
                            "VALUES (1, 7, TO_DATE('14/12/2026', 'DD/MM/YYYY'))"));
        movimento(8, 100, "CHR", "14/12/2026", 500);
        movimento(9, 100, "DEP", "15/12/2026", 250);
        movimento(10, 100, "DEB", "15/12/2026", 70);
        movimento(11, 100, "CHE", "15/12/2026", 90, venc, QStringLiteral("TO_DATE('16/12/2026', 'DD/MM/YYYY')"));
        movimento(12, 100, "DEV", "15/12/2026", 10);
        movimento(13, 100, "DEP", "16/12/2026", 999);
        movimento(14, 100, "CHE", "16/12/2026", 25);
        movimento(15, 200, "DEP", "10/12/2026", 12345);
    }
    void reconciled(int id, const char* especie, const char* dia, double valor, const char* conciliacao)
    {
        // The movement exists first, then is reconciled, as the statement reconciliation does.
        movimento(id, 100, especie, dia, valor);
        exec(QStringLiteral("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET SITUACAO = 'C', DATA_CONCILIACAO = TO_DATE('%1', 'DD/MM/YYYY') "
                            "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = %2").arg(QString::fromLatin1(conciliacao)).arg(id));
    }
};

TEST_F(SaldosDaConta, SixFiguresByDayAndCompanyParameter)
{
    struct Case {
        const char* forma;
        QDate dia;
        SaldosConta esperado;
    };
    const Case cases[] = {
        // Before the day: 1000 - 200 - 300 - 150 - 80 - 60 - 40 + 500. Pending post-dated
        // cheques due after the day: 150 and 90; the reversed 40 was never reconciled, so
        // it is not added back. The statement holds the cheques reconciled by the day
        // (300, 80), never the uncleared 150, 60, 40 and the received cheque of 500.
        {"V", QDate(2026, 12, 15), {670, 170, 250, 750, 990, 590}},
        // 'C' adds back the uncleared cheque due before the day too (60).
        {"C", QDate(2026, 12, 15), {670, 170, 250, 750, 1050, 590}},
        // The next day: the cheque due on the 16th is no longer post-dated.
        {"V", QDate(2026, 12, 16), {750, 25, 999, 1724, 1874, 1589}},
        // Before the first movement everything is 0.
        {"V", QDate(2026, 11, 30), {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        exec(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET FORMA_SALDO_SEM_CHEQUE_PRE = '%1' WHERE CODIGO_EMPRESA = 1")
                 .arg(QString::fromLatin1(c.forma)));
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.forma), c.dia.toString(Qt::ISODate)).toStdString());
        const SaldosConta s = CalculaSaldoConta(QStringLiteral("Data_Base"), 100, DateTime::fromQDate(c.dia));
        EXPECT_DOUBLE_EQ(s.SaldoAnterior, c.esperado.SaldoAnterior);
        EXPECT_DOUBLE_EQ(s.ValorDebito, c.esperado.ValorDebito);
        EXPECT_DOUBLE_EQ(s.ValorCredito, c.esperado.ValorCredito);
        EXPECT_DOUBLE_EQ(s.SaldoAtual, c.esperado.SaldoAtual);
        EXPECT_DOUBLE_EQ(s.SaldoSemChequePre, c.esperado.SaldoSemChequePre);
        EXPECT_DOUBLE_EQ(s.SaldoBanco, c.esperado.SaldoBanco);
    }
}

// A reversed cheque counts back in the balance without post-dated cheques only while its
// reconciliation is still after the day.
TEST_F(SaldosDaConta, AReversedChequeCountsBackUntilItsReconciliationDay)
{
    exec(QStringLiteral("UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET SITUACAO = 'C', DATA_CONCILIACAO = TO_DATE('17/12/2026', 'DD/MM/YYYY') "
                        "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 7"));
    auto semChequePre = [](int dia) {
        return CalculaSaldoConta(QStringLiteral("Data_Base"), 100, DateTime::fromDate(2026, 12, dia)).SaldoSemChequePre;
    };
    EXPECT_DOUBLE_EQ(semChequePre(15), 1030);  // 990 and the reversed 40
    EXPECT_DOUBLE_EQ(semChequePre(16), 1914);
    // Reconciled on the 17th: only the cheque due on the 20th is added back.
    const SaldosConta dia17 = CalculaSaldoConta(QStringLiteral("Data_Base"), 100, DateTime::fromDate(2026, 12, 17));
    EXPECT_DOUBLE_EQ(dia17.SaldoSemChequePre, dia17.SaldoAtual + 150);
}

TEST_F(SaldosDaConta, StandInsAnswerFromSql)
{
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TORKA_FIN.SALDO_ANTERIOR(100, TO_DATE('15/12/2026', 'DD/MM/YYYY')) FROM DUAL")), 670);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TORKA_FIN.PKG_SALDO_CONTA.VALOR_NAO_COMPENSADO(100, TO_DATE('15/12/2026', 'DD/MM/YYYY')) FROM DUAL")), -170);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TORKA_FIN.SALDO_ANTERIOR(200, TO_DATE('15/12/2026', 'DD/MM/YYYY')) FROM DUAL")), 12345);
    // An account without movements.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TORKA_FIN.SALDO_ANTERIOR(300, SYSDATE) FROM DUAL")), 0);
}

} // namespace
} // namespace torka::treasury::testing
