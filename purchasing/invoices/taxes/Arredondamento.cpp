#include "purchasing/invoices/taxes/Arredondamento.h"

#include "platform/values/DecimalText.h"
#include "platform/values/Format.h"

#include <cmath>
#include <cstdint>

namespace torka::purchasing::taxes {

namespace {

// Powers of ten up to 10^22, the largest a double holds exactly.
constexpr double PotenciasDez[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t InteirosDez[] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL,
    1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL,
    100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL};

} // namespace

double Redonda(double valor, int casas)
{
    if (valor == 0.0 || !std::isfinite(valor))
        return valor;
    if (casas < 0 || casas > 9)
        return RoundHalfUp(valor, casas);
    const double magnitude = std::fabs(valor);
    std::uint64_t digitos = 0;
    int escala = 0;
    // The 15 digits as a whole number over 10^escala; magnitudes outside the
    // range of amounts and quantities take the general decimal road.
    if (!detail::scaledDigits(magnitude, digitos, escala))
        return RoundHalfUp(valor, casas);
    // Already within the places: the decimal figure itself (23.450000000000003 is 23.45).
    if (escala <= casas) {
        const double exato = escala >= 0 ? static_cast<double>(digitos) / PotenciasDez[escala]
                                         : static_cast<double>(digitos) * PotenciasDez[-escala];
        return valor < 0 ? -exato : exato;
    }
    const int cortadas = escala - casas;
    std::uint64_t inteiro = 0;
    if (cortadas < 17) {
        const std::uint64_t divisor = InteirosDez[cortadas];
        inteiro = digitos / divisor;
        if ((digitos % divisor) * 2 >= divisor)
            ++inteiro;
    }
    // Fewer than 10^15 digits over 10^17 or more is below a hundredth of the last
    // place kept: it rounds to zero.
    const double resultado = static_cast<double>(inteiro) / PotenciasDez[casas];
    return valor < 0 ? -resultado : resultado;
}

double RedondaValores(double valor, int casas)
{
    if (!std::isfinite(valor) || casas < 0 || casas > 9)
        return valor;
    const double fator = PotenciasDez[casas];
    return std::nearbyint(valor * fator) / fator;
}

} // namespace torka::purchasing::taxes
