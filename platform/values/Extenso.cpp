#include "platform/values/Extenso.h"

#include <QStringList>
#include <vector>

namespace torka {

namespace {

const char16_t* const kUnidades[] = {u"",        u"um",       u"dois",      u"três",     u"quatro",
                                     u"cinco",   u"seis",     u"sete",      u"oito",     u"nove",
                                     u"dez",     u"onze",     u"doze",      u"treze",    u"quatorze",
                                     u"quinze",  u"dezesseis", u"dezessete", u"dezoito", u"dezenove"};
const char16_t* const kDezenas[] = {u"",          u"",         u"vinte",   u"trinta",  u"quarenta",
                                    u"cinquenta", u"sessenta", u"setenta", u"oitenta", u"noventa"};
const char16_t* const kCentenas[] = {u"",           u"cento",      u"duzentos",   u"trezentos",
                                     u"quatrocentos", u"quinhentos", u"seiscentos", u"setecentos",
                                     u"oitocentos", u"novecentos"};

// The classes above the units: singular and plural (mil has one form).
struct Classe {
    const char16_t* singular;
    const char16_t* plural;
};
const Classe kClasses[] = {{u"", u""},
                           {u"mil", u"mil"},
                           {u"milhão", u"milhões"},
                           {u"bilhão", u"bilhões"},
                           {u"trilhão", u"trilhões"},
                           {u"quatrilhão", u"quatrilhões"},
                           {u"quintilhão", u"quintilhões"}};

// 1 to 999.
QString TresDigitos(int n)
{
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf16(kCentenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf16(kDezenas[resto / 10]);
        if (resto % 10)
            partes << QString::fromUtf16(kUnidades[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf16(kUnidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

struct Extenso {
    QString texto;
    // The whole number ends in a whole milhão or above (the units and the mil are zero).
    bool terminaEmMilhao = false;
};

Extenso PorExtenso(std::uint64_t numero)
{
    if (numero == 0)
        return {QStringLiteral("zero"), false};
    std::vector<int> classes;  // from the units up
    for (std::uint64_t n = numero; n > 0; n /= 1000)
        classes.push_back(static_cast<int>(n % 1000));
    int ultima = 0;  // the lowest non-zero class
    while (classes[ultima] == 0)
        ++ultima;
    QString texto;
    for (int i = static_cast<int>(classes.size()) - 1; i >= 0; --i) {
        const int valor = classes[i];
        if (valor == 0)
            continue;
        QString parte = (i == 1 && valor == 1) ? QString() : TresDigitos(valor);
        if (i > 0) {
            const Classe& classe = kClasses[i];
            const QString nome = QString::fromUtf16(valor == 1 ? classe.singular : classe.plural);
            parte = parte.isEmpty() ? nome : parte + u' ' + nome;
        }
        if (!texto.isEmpty()) {
            const bool comE = i == ultima && (valor < 100 || valor % 100 == 0);
            texto += comE ? QStringLiteral(" e ") : QStringLiteral(" ");
        }
        texto += parte;
    }
    return {texto, ultima >= 2};
}

} // namespace

QString NumeroPorExtenso(std::int64_t numero)
{
    if (numero < 0)
        return QStringLiteral("menos ") + PorExtenso(0 - static_cast<std::uint64_t>(numero)).texto;
    return PorExtenso(static_cast<std::uint64_t>(numero)).texto;
}

QString ValorPorExtenso(Currency valor)
{
    const std::int64_t centavosTotais = valor.cents();
    const bool negativo = centavosTotais < 0;
    const std::uint64_t absoluto = negativo ? 0 - static_cast<std::uint64_t>(centavosTotais)
                                            : static_cast<std::uint64_t>(centavosTotais);
    const std::uint64_t reais = absoluto / 100;
    const int centavos = static_cast<int>(absoluto % 100);
    QString texto;
    if (reais > 0 || centavos == 0) {
        const Extenso inteiro = PorExtenso(reais);
        texto = inteiro.texto + u' ';
        if (inteiro.terminaEmMilhao)
            texto += QStringLiteral("de ");
        texto += reais == 1 ? QStringLiteral("real") : QStringLiteral("reais");
    }
    if (centavos > 0) {
        if (!texto.isEmpty())
            texto += QStringLiteral(" e ");
        texto += TresDigitos(centavos) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    return negativo ? QStringLiteral("menos ") + texto : texto;
}

} // namespace torka
