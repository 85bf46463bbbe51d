// The two roundings of the item taxes.
#include "purchasing/invoices/taxes/Arredondamento.h"

#include <gtest/gtest.h>

using namespace torka::purchasing::taxes;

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

} // namespace
