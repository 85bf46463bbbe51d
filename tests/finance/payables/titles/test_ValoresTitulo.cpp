// The values the payable editor computes from a title's fields: the net value on a day (the
// worked cases of the title rules, the weekend shift, settled titles), rounding to cents with
// halves to even, and the cleaning of a typed title number.
#include "finance/payables/titles/ValoresTitulo.h"

#include <gtest/gtest.h>

namespace torka::payables {
namespace {

// Wednesday, 16 December 2026 (not a Monday), and the Monday and Tuesday of 14 and 15 December.
const QDate kQuarta(2026, 12, 16);
const QDate kSegunda(2026, 12, 14);
const QDate kTerca(2026, 12, 15);
const QDate kSabadoAntes(2026, 12, 12);

struct CasoLiquido {
    const char* nome;
    CamposValorLiquido titulo;
    QDate hoje;
    double esperado;
};

CamposValorLiquido Titulo(double valor)
{
    CamposValorLiquido t;
    t.valor = valor;
    return t;
}

std::vector<CasoLiquido> CasosLiquido()
{
    std::vector<CasoLiquido> casos;
    {   // 1000, fine 20, daily interest 1, due 5 days ago: 1000 + 20 + 5.
        auto t = Titulo(1000);
        t.multa = 20;
        t.moraDiaria = 1;
        t.vencimentoOriginal = kQuarta.addDays(-5);
        casos.push_back({"atrasado5Dias", t, kQuarta, 1025});
        // With a 10 % discount valid until today: 1025 - 100.
        t.desconto = 10;
        t.descontoPercentual = true;
        t.dataDesconto = kQuarta;
        casos.push_back({"atrasadoComDescontoPercentual", t, kQuarta, 925});
        // A discount whose last day was yesterday no longer counts.
        t.dataDesconto = kQuarta.addDays(-1);
        casos.push_back({"descontoVencido", t, kQuarta, 1025});
    }
    {   // Abated 50, discount $10 valid ahead, daily discount 2 with the due date 3 days ahead:
        // the discount only, 1000 - 50 - 10.
        auto t = Titulo(1000);
        t.abatimento = 50;
        t.desconto = 10;
        t.dataDesconto = kQuarta.addDays(5);
        t.descontoDiario = 2;
        t.vencimentoOriginal = kQuarta.addDays(3);
        casos.push_back({"abatidoSoDesconto", t, kQuarta, 940});
        // Without the abatement both discounts: 1000 - 10 - 6.
        t.abatimento = 0;
        casos.push_back({"semAbatimentoAmbosDescontos", t, kQuarta, 984});
        // Abated without a discount: the daily discount, 1000 - 50 - 6.
        t.abatimento = 50;
        t.desconto = 0;
        casos.push_back({"abatidoSemDescontoDiario", t, kQuarta, 944});
    }
    {   // The weekend shift: a Saturday due date is paid on Monday without fine or interest.
        auto t = Titulo(1000);
        t.multa = 20;
        t.moraDiaria = 1;
        t.vencimentoOriginal = kSabadoAntes;
        casos.push_back({"segundaAposSabado", t, kSegunda, 1000});
        casos.push_back({"tercaAposSabado", t, kTerca, 1023});
        auto domingo = t;
        domingo.vencimentoOriginal = kSabadoAntes.addDays(1);
        casos.push_back({"segundaAposDomingo", domingo, kSegunda, 1000});
    }
    {   // Fixed interest and the boleto fee always enter; expenses are not part of the value.
        auto t = Titulo(500);
        t.valorJuros = 7.5;
        t.taxaBoleto = 2.9;
        t.vencimentoOriginal = kQuarta.addDays(10);
        casos.push_back({"jurosFixosETaxa", t, kQuarta, 510.4});
    }
    {   // A settled title is worth nothing; a title without a due date counts no fine.
        auto t = Titulo(1000);
        t.multa = 20;
        t.vencimentoOriginal = kQuarta.addDays(-5);
        t.dataBaixa = kQuarta.addDays(-1);
        casos.push_back({"liquidado", t, kQuarta, 0});
        auto semVencimento = Titulo(1000);
        semVencimento.multa = 20;
        semVencimento.moraDiaria = 1;
        casos.push_back({"semVencimento", semVencimento, kQuarta, 1000});
    }
    return casos;
}

TEST(ValorLiquidoCalculado, FollowsTheWorkedCases)
{
    for (const CasoLiquido& c : CasosLiquido())
        EXPECT_DOUBLE_EQ(ValorLiquidoCalculado(c.titulo, c.hoje), c.esperado) << c.nome;
}

TEST(ArredondaValor, RoundsHalvesToTheEvenCent)
{
    struct Caso {
        double valor, esperado;
    };
    const Caso casos[] = {
        {0.125, 0.12}, {0.135, 0.14}, {2.675, 2.68}, {2.665, 2.66}, {1.005, 1.00}, {1.015, 1.02},
        {10.0, 10.0},  {-0.125, -0.12}, {-0.135, -0.14}, {1234.5678, 1234.57}, {0.124999, 0.12},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(ArredondaValor(2, c.valor), c.esperado) << c.valor;
}

TEST(LimpaNumeroTitulo, MapsAccentsAndSymbolsAndKeepsTheRest)
{
    struct Caso {
        const char* digitado;
        const char* limpo;
    };
    const Caso casos[] = {
        {"São João", "Sao Joao"},
        {"Nº 12ª", "N. 12."},
        {"AÇÃO ção", "AÇAO çao"},
        {"ÀÁÂÃÄ àáâãä", "AAAAA aaaaa"},
        {"ÈÉÊË ÌÍÎÏ ÒÓÔÕÖ ÙÚÛÜ", "EEEE IIII OOOOO UUUU"},
        {"èéêë ìíîï òóôõö ùúûü", "eeee iiii ooooo uuuu"},
        {"$@^`~´", "......"},
        {"Ñandú 12/3-A", "Ñandu 12/3-A"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LimpaNumeroTitulo(QString::fromUtf8(c.digitado)).toStdString(), std::string(c.limpo)) << c.digitado;
}

} // namespace
} // namespace torka::payables
