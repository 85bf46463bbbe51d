#include "purchasing/invoices/taxes/Arredondamento.h"

#include "platform/values/DecimalText.h"
#include "platform/values/Exceptions.h"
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

using Inteiro = __int128;

[[noreturn]] void Estouro()
{
    throw EConvertError(QStringLiteral("Estouro de capacidade em operação com valor monetário"));
}

Inteiro Multiplica(Inteiro a, Inteiro b)
{
    Inteiro r;
    if (__builtin_mul_overflow(a, b, &r))
        Estouro();
    return r;
}

Inteiro PotenciaDez(int n)
{
    Inteiro p = 1;
    for (int i = 0; i < n; ++i)
        p = Multiplica(p, 10);
    return p;
}

// A double's decimal figure as digits / 10^escala (escala may be negative).
struct Figura {
    Inteiro digitos = 0;
    int escala = 0;
};

Figura FiguraDe(double valor)
{
    const detail::Decimal d = detail::decimalFromDouble(valor);
    Figura f;
    for (char c : d.digits)
        f.digitos = f.digitos * 10 + (c - '0');
    if (d.negative)
        f.digitos = -f.digitos;
    f.escala = static_cast<int>(d.digits.size()) - d.exp10;
    return f;
}

// n / d to a whole number by the mode.
Inteiro DivideArredondado(Inteiro n, Inteiro d, Modo modo)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    Inteiro q = n / d;
    Inteiro r = n % d;
    const bool negativo = n < 0;
    if (r < 0)
        r = -r;
    const Inteiro dobro = r * 2;
    const bool sobe = dobro > d || (dobro == d && (modo == Modo::AfastaZero || q % 2 != 0));
    if (sobe)
        q += negativo ? -1 : 1;
    return q;
}

Currency Moeda(Inteiro raw)
{
    if (raw > INT64_MAX || raw < INT64_MIN)
        Estouro();
    return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

// raw / d rounded to casas places, back in ten-thousandths.
Currency ParaCasas(Inteiro n, Inteiro d, int casas, Modo modo)
{
    if (casas > 4)
        casas = 4;
    const Inteiro unidade = PotenciaDez(4 - (casas < -14 ? -14 : casas));
    return Moeda(Multiplica(DivideArredondado(n, Multiplica(d, unidade), modo), unidade));
}

} // namespace

Currency Fracao(Currency valor, double numerador, double denominador, int casas, Modo modo)
{
    if (denominador == 0 || !std::isfinite(denominador) || !std::isfinite(numerador))
        throw EConvertError(QStringLiteral("Divisão por zero"));
    if (valor.raw() == 0 || numerador == 0)
        return Currency();
    const Figura n = FiguraDe(numerador);
    const Figura d = FiguraDe(denominador);
    // valor x (n.digitos / 10^n.escala) / (d.digitos / 10^d.escala)
    Inteiro cima = Multiplica(valor.raw(), n.digitos);
    Inteiro baixo = d.digitos;
    const int escala = d.escala - n.escala;
    if (escala > 0)
        cima = Multiplica(cima, PotenciaDez(escala));
    else if (escala < 0)
        baixo = Multiplica(baixo, PotenciaDez(-escala));
    return ParaCasas(cima, baixo, casas, modo);
}

Currency Proporcao(Currency a, Currency b, Currency c)
{
    if (c.raw() == 0)
        throw EConvertError(QStringLiteral("Divisão por zero"));
    return ParaCasas(Multiplica(a.raw(), b.raw()), c.raw(), 4, Modo::AfastaZero);
}

Currency Produto(double a, double b, int casas, Modo modo)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        throw EConvertError(QStringLiteral("Valor inválido para o tipo moeda"));
    if (a == 0 || b == 0)
        return Currency();
    const Figura x = FiguraDe(a);
    const Figura y = FiguraDe(b);
    // digits / 10^escala in ten-thousandths: x.digitos x y.digitos x 10^4 / 10^(x.escala + y.escala).
    Inteiro cima = Multiplica(x.digitos, y.digitos);
    Inteiro baixo = 1;
    const int escala = x.escala + y.escala - 4;
    if (escala > 0)
        baixo = PotenciaDez(escala);
    else if (escala < 0)
        cima = Multiplica(cima, PotenciaDez(-escala));
    return ParaCasas(cima, baixo, casas, modo);
}

Currency RedondaPar(Currency valor, int casas) { return ParaCasas(valor.raw(), 1, casas, Modo::Par); }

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
