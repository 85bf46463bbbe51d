// Amounts in words against the published rules of written Brazilian Portuguese
// ("e" inside a class, "e" between classes only before a last class below 100 or
// a whole hundred, "de reais" after a whole milhão) and the examples printed with them.
#include "platform/values/Extenso.h"

#include <gtest/gtest.h>

namespace torka {
namespace {

struct Caso {
    const char* valor;
    const char* extenso;
};

TEST(Extenso, AmountsInReaisAndCentavos)
{
    const Caso casos[] = {
        {"1", "um real"},
        {"2", "dois reais"},
        {"100", "cem reais"},
        {"101", "cento e um reais"},
        {"42", "quarenta e dois reais"},
        {"1000", "mil reais"},
        {"1250,75", "mil duzentos e cinquenta reais e setenta e cinco centavos"},
        {"5500", "cinco mil e quinhentos reais"},
        {"1300", "mil e trezentos reais"},
        {"8100", "oito mil e cem reais"},
        {"2125", "dois mil cento e vinte e cinco reais"},
        {"6510", "seis mil quinhentos e dez reais"},
        {"9030", "nove mil e trinta reais"},
        {"9003", "nove mil e três reais"},
        {"16535", "dezesseis mil quinhentos e trinta e cinco reais"},
        {"19100,60", "dezenove mil e cem reais e sessenta centavos"},
        {"1000000", "um milhão de reais"},
        {"2000000", "dois milhões de reais"},
        {"1000000000", "um bilhão de reais"},
        {"3000000,10", "três milhões de reais e dez centavos"},
        {"1500000", "um milhão e quinhentos mil reais"},
        {"378027312", "trezentos e setenta e oito milhões vinte e sete mil trezentos e doze reais"},
        {"0,50", "cinquenta centavos"},
        {"0,01", "um centavo"},
        {"1,01", "um real e um centavo"},
        {"0", "zero reais"},
        {"-2,5", "menos dois reais e cinquenta centavos"},
        {"0,005", "um centavo"},  // to whole cents, halves away from zero
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValorPorExtenso(Currency::fromString(QString::fromUtf8(c.valor))), QString::fromUtf8(c.extenso))
            << c.valor;
}

TEST(Extenso, WholeNumbers)
{
    EXPECT_EQ(NumeroPorExtenso(0), "zero");
    EXPECT_EQ(NumeroPorExtenso(14), "quatorze");
    EXPECT_EQ(NumeroPorExtenso(237), QString::fromUtf8("duzentos e trinta e sete"));
    EXPECT_EQ(NumeroPorExtenso(207), "duzentos e sete");
    EXPECT_EQ(NumeroPorExtenso(209670123418), QString::fromUtf8("duzentos e nove bilhões seiscentos e setenta milhões "
                                                                "cento e vinte e três mil quatrocentos e dezoito"));
    EXPECT_EQ(NumeroPorExtenso(-1), "menos um");
}

} // namespace
} // namespace torka
