// The database routines the receivables call: the chart's last level, the due date moved
// to a working day, the company right, the received and cancelled parts of a title and
// its profit-and-loss value at a day.
#include "ReceberFixture.h"

namespace torka::receivables::testing {
namespace {

class PacotesReceber : public ReceberTest {};

TEST_F(PacotesReceber, PossuiFilhosTellsASyntheticAccountFromALeaf)
{
    EXPECT_EQ(Valor("SELECT TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(3030) FROM DUAL").AsInteger(), 1);
    EXPECT_EQ(Valor("SELECT TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(3031) FROM DUAL").AsInteger(), 0);
    EXPECT_EQ(Valor("SELECT TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(NULL) FROM DUAL").AsInteger(), 0);
}

TEST_F(PacotesReceber, VencimentoProrrogadoSkipsWeekendsAndTheCompanysHolidays)
{
    Executa("INSERT INTO TORKA_FIN.FERIADO (DATA, CODIGO_EMPRESA, DESCRICAO) VALUES (TO_DATE('21/12/2026', 'DD/MM/YYYY'), 1, 'FERIADO LOCAL')");
    Executa("INSERT INTO TORKA_FIN.FERIADO (DATA, DESCRICAO) VALUES (TO_DATE('25/12/2026', 'DD/MM/YYYY'), 'NATAL')");
    struct Caso {
        int empresa;
        const char* dia;
        const char* esperado;
    };
    const Caso casos[] = {
        {1, "16/12/2026", "16/12/2026"},  // a Wednesday stays
        {1, "19/12/2026", "22/12/2026"},  // Saturday: Sunday, then the company's holiday Monday
        {2, "19/12/2026", "21/12/2026"},  // another company works on that Monday
        {2, "25/12/2026", "28/12/2026"},  // Christmas for every company, then the weekend
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Valor(QStringLiteral("SELECT TO_CHAR(TORKA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(%1, TO_DATE('%2', 'DD/MM/YYYY')), 'DD/MM/YYYY') FROM DUAL")
                            .arg(c.empresa)
                            .arg(QString::fromUtf8(c.dia)))
                      .AsString(),
                  QString::fromUtf8(c.esperado))
            << c.dia;
}

TEST_F(PacotesReceber, PermissaoEmpresaFollowsTheUsersGrants)
{
    EXPECT_EQ(Valor("SELECT TORKA.PERMISSAO_EMPRESA(2) FROM DUAL").AsInteger(), 1);
    EXPECT_EQ(Valor("SELECT TORKA.PERMISSAO_EMPRESA(3) FROM DUAL").AsInteger(), 0);
    Conecta(QStringLiteral("MARIA"), QStringLiteral("Outra2"));
    EXPECT_EQ(Valor("SELECT TORKA.PERMISSAO_EMPRESA(2) FROM DUAL").AsInteger(), 0);
}

TEST_F(PacotesReceber, ReceivedCancelledFineAndInterestOfATitle)
{
    Titulo(1, "CODIGO_EMPRESA, VALOR, VALOR_PAGO, MULTA, MORA_DIARIA, DATA_VENCIMENTO",
           "1, 1000, 250.5, 2, 1.5, TO_DATE('10/12/2026', 'DD/MM/YYYY')");
    EXPECT_DOUBLE_EQ(Valor("SELECT TORKA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(1, SYSDATE, 1) FROM DUAL").AsFloat(), 250.5);
    EXPECT_DOUBLE_EQ(Valor("SELECT TORKA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(1) FROM DUAL").AsFloat(), 0);
    // With one argument the updated value is today's.
    EXPECT_GT(Valor("SELECT TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(1) FROM DUAL").AsFloat(), 749.5);
}

// The fine and the interest belong to the part of the value still open: a title half
// received bears half of them; under CALCULO_MULTA METODO_C the title keeps its fine as
// an amount (2 % of 1.002,00 stored as 20,04), which is not a percentage any more.
TEST_F(PacotesReceber, TheFineAndInterestOfTheOpenPartUnderEachMethod)
{
    struct Caso {
        const char* calculoMulta;
        double valor, pago, multa, moraDiaria;
        const char* dia;
        double esperadaMulta, esperadaMora, atualizado;
    };
    const Caso casos[] = {
        // 10 days late: 2 % of 1.000,00 and 10 x 1,50.
        {"METODO_A", 1000, 0, 2, 1.5, "20/12/2026", 20, 15, 1035},
        // 749,50 open: 2 % of it = 14,99; 15,00 x 0,7495 = 11,2425.
        {"METODO_A", 1000, 250.5, 2, 1.5, "20/12/2026", 14.99, 11.24, 775.73},
        // half received: half of each.
        {"METODO_A", 900, 450, 2, 4.5, "20/12/2026", 9, 22.5, 481.5},
        // the fine kept as an amount: 20,04, not 20,04 % of the value (200,80).
        {"METODO_C", 1002, 0, 20.04, 1, "20/12/2026", 20.04, 10, 1032.04},
        {"METODO_C", 1002, 501, 20.04, 1, "20/12/2026", 10.02, 5, 516.02},
        {"metodo_c ", 1002, 0, 20.04, 0, "11/12/2026", 20.04, 0, 1022.04},
        // on the due date, and once all is received: nothing.
        {"METODO_A", 1000, 0, 2, 1.5, "10/12/2026", 0, 0, 1000},
        {"METODO_C", 1002, 1002, 20.04, 1, "20/12/2026", 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.calculoMulta << " " << c.valor << " " << c.pago << " " << c.dia);
        Executa(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CALCULO_MULTA = '%1'").arg(QLatin1String(c.calculoMulta)));
        Titulo(9, "CODIGO_EMPRESA, VALOR, VALOR_PAGO, MULTA, MORA_DIARIA, DATA_VENCIMENTO",
               QStringLiteral("1, %1, %2, %3, %4, TO_DATE('10/12/2026', 'DD/MM/YYYY')")
                   .arg(c.valor)
                   .arg(c.pago)
                   .arg(c.multa)
                   .arg(c.moraDiaria));
        const auto figura = [&](const char* funcao) {
            return Valor(QStringLiteral("SELECT TORKA_FIN.PKG_TITULO_RECEBER.%1(9, TO_DATE('%2', 'DD/MM/YYYY')) FROM DUAL")
                             .arg(QLatin1String(funcao), QLatin1String(c.dia)))
                .AsFloat();
        };
        EXPECT_NEAR(figura("VALOR_MULTA"), c.esperadaMulta, 1e-9);
        EXPECT_NEAR(figura("VALOR_MORA"), c.esperadaMora, 1e-9);
        EXPECT_NEAR(figura("VALOR_ATUALIZADO"), c.atualizado, 1e-9);
    }
}

// The profit-and-loss value at a day: the stored value moved from the due date's
// quotation of its index to the day's; without an index or a quotation it stays.
TEST_F(PacotesReceber, ValorTituloLucroPerdaRevaluesTheStoredValueAtTheDay)
{
    Executa("INSERT INTO TORKA_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 5.5)");
    Titulo(1, "CODIGO_EMPRESA, VALOR, DATA_VENCIMENTO, CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA",
           "1, 100, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 2, 525");
    Titulo(2, "CODIGO_EMPRESA, VALOR, DATA_VENCIMENTO, VALOR_LUCRO_PERDA", "1, 100, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 77.5");
    Titulo(3, "CODIGO_EMPRESA, VALOR, DATA_VENCIMENTO, CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA",
           "1, 100, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 9, 40");
    Titulo(4, "CODIGO_EMPRESA, VALOR, DATA_VENCIMENTO, CODIGO_INDICE_LUCRO_PERDA", "1, 100, TO_DATE('10/12/2026', 'DD/MM/YYYY'), 2");
    struct Caso {
        const char* chamada;
        double esperado;
    };
    const Caso casos[] = {
        {"1, TO_DATE('20/12/2026', 'DD/MM/YYYY')", 550},   // 525 × 5.50 / 5.25
        {"1, TO_DATE('10/12/2026', 'DD/MM/YYYY')", 525},   // at the due date itself
        {"1, TO_DATE('14/12/2026', 'DD/MM/YYYY')", 525},   // a day before the new quotation
        {"1, NULL", 525},                                  // no day: the stored value
        {"2, TO_DATE('20/12/2026', 'DD/MM/YYYY')", 77.5},  // no profit-and-loss index
        {"3, TO_DATE('20/12/2026', 'DD/MM/YYYY')", 40},    // an index never quoted
        {"4, TO_DATE('20/12/2026', 'DD/MM/YYYY')", 0},     // no value
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT TORKA_FIN.VALOR_TITULO_LUCRO_PERDA(%1) FROM DUAL").arg(QString::fromUtf8(c.chamada))).AsFloat(),
                         c.esperado)
            << c.chamada;
    EXPECT_TRUE(Valor("SELECT TORKA_FIN.VALOR_TITULO_LUCRO_PERDA(NULL, SYSDATE) FROM DUAL").isNull());
    EXPECT_ANY_THROW(Valor("SELECT TORKA_FIN.VALOR_TITULO_LUCRO_PERDA(99, SYSDATE) FROM DUAL"));
}

} // namespace
} // namespace torka::receivables::testing
