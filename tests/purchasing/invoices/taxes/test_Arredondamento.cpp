// The roundings and the money arithmetic of the item taxes.
#include "purchasing/invoices/taxes/Arredondamento.h"

#include "platform/values/Exceptions.h"
#include "purchasing/invoices/taxes/TributosFixture.h"

#include <gtest/gtest.h>

using namespace torka::purchasing::taxes;
using torka::purchasing::taxes::teste::R;

namespace {

TEST(Arredondamento, RedondaRoundsHalvesAwayFromZeroOnTheDecimalFigure)
{
    const struct {
        double valor;
        int casas;
        double esperado;
    } casos[] = {
        {0.125, 2, 0.13},     {-0.125, 2, -0.13},  {1.005, 2, 1.01},      // 1.00499999... as a double
        {2.345 * 10, 2, 23.45}, {23.454999, 2, 23.45}, {0.28499999999999998 * 100, 0, 29},
        {879.99995, 4, 880.0}, {1234.56785, 4, 1234.5679}, {1e-9, 2, 0},  {12.0, 2, 12.0},
        {0.0049, 2, 0.0},     {-0.005, 2, -0.01},
    };
    for (const auto& caso : casos)
        EXPECT_DOUBLE_EQ(Redonda(caso.valor, caso.casas), caso.esperado) << caso.valor << " at " << caso.casas;
    // The figure comes back as the database gives it, without the binary artefact.
    EXPECT_EQ(Redonda(2.345 * 10, 2), 23.45);
    EXPECT_EQ(Redonda(0.1 + 0.2, 4), 0.3);
    EXPECT_EQ(Redonda(-2.5, 0), -3);
}

TEST(Arredondamento, RedondaValoresRoundsTiesToEvenAndDividesByItsOwnPlaces)
{
    const struct {
        double valor;
        int casas;
        double esperado;
    } casos[] = {
        {0.125, 2, 0.12}, {0.375, 2, 0.38}, {-0.125, 2, -0.12}, {2.5, 0, 2}, {3.5, 0, 4},
        // Places other than 2 divide by their own power of ten.
        {1.23456, 3, 1.235}, {0.0625, 3, 0.062}, {0.1875, 3, 0.188}, {1.2345, 0, 1},
    };
    for (const auto& caso : casos)
        EXPECT_DOUBLE_EQ(RedondaValores(caso.valor, caso.casas), caso.esperado) << caso.valor << " at " << caso.casas;
}

// An amount times a rate is worked out on the decimal figures and rounded once. Each case is
// one where the binary figure of the operands or of the product sits on the other side of the
// half cent, so the double arithmetic of the same formula lands a cent off.
TEST(Arredondamento, FracaoRoundsTheExactProductOnce)
{
    const struct {
        const char* nome;
        double valor, numerador, denominador;
        int casas;
        Modo modo;
        double esperado;
    } casos[] = {
        // 0,285 x 100 % to the cent, halves away: 0,29 (0.285 is 0.28499999999999998 as a double).
        {"meio_centavo_binario", 0.285, 100, 100, 2, Modo::AfastaZero, 0.29},
        // 14,50 x 7 %: 1,015, the even cent 1,02 (as a double 1.0149999..., the cent below).
        {"par_acima", 14.50, 7, 100, 2, Modo::Par, 1.02},
        // 17,50 x 7 %: 1,225, the even cent 1,22 (as a double 1.2250000...2, the cent above).
        {"par_abaixo", 17.50, 7, 100, 2, Modo::Par, 1.22},
        // PIS 1,65 % on 17,00: 0,2805 at four places, 0,28 to the cent.
        {"quatro_casas", 17.00, 1.65, 100, 4, Modo::AfastaZero, 0.2805},
        {"pis_centavo", 17.00, 1.65, 100, 2, Modo::AfastaZero, 0.28},
        // A gross-up: 880,00 / 0,88 x 0,12 = 880 x 12 / 88 exactly 120,00.
        {"por_dentro", 880.00, 12, 88, 4, Modo::AfastaZero, 120},
        // 1.000,00 x 18 / 82: 219,512195... at four places.
        {"dizima", 1000.00, 18, 82, 4, Modo::AfastaZero, 219.5122},
        // Negative amounts round by their magnitude.
        {"negativo", -14.50, 7, 100, 2, Modo::Par, -1.02},
        {"negativo_afasta", -0.285, 100, 100, 2, Modo::AfastaZero, -0.29},
        // A rate with the artefact of its own arithmetic is read at its decimal figure.
        {"taxa_artefato", 1000.00, 0.1 + 0.2, 1, 4, Modo::AfastaZero, 300},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(Fracao(R(caso.valor), caso.numerador, caso.denominador, caso.casas, caso.modo), R(caso.esperado)) << caso.nome;
    EXPECT_EQ(Percentual(R(1234.57), 12), R(148.1484));
    EXPECT_THROW(Fracao(R(1), 1, 0), torka::EConvertError);
}

TEST(Arredondamento, ProporcaoAndRedondaParOnAmounts)
{
    // An invoice discount of 100,00 spread over 3.000,00 for an item of 1.000,00: 33,3333.
    EXPECT_EQ(Proporcao(R(100), R(1000), R(3000)), R(33.3333));
    // Freight 100,00 over products 800,00 for an item of 400,00: 50,00.
    EXPECT_EQ(Proporcao(R(100), R(400), R(800)), R(50));
    EXPECT_THROW(Proporcao(R(1), R(1), R(0)), torka::EConvertError);
    const struct {
        double valor;
        int casas;
        double esperado;
    } casos[] = {
        {1.015, 2, 1.02}, {1.025, 2, 1.02}, {1.0251, 2, 1.03}, {-1.015, 2, -1.02}, {1166.575, 2, 1166.58},
        {0.125, 2, 0.12}, {0.135, 2, 0.14}, {2.5, 0, 2}, {3.5, 0, 4}, {12.3456, 4, 12.3456},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(RedondaPar(R(caso.valor), caso.casas), R(caso.esperado)) << caso.valor << " at " << caso.casas;
}

} // namespace
