#include "platform/values/ExtensoEspanhol.h"

#include <QStringList>

namespace torka {

namespace {

const char16_t* const kUnidadesEspanhol[] = {
    u"",           u"uno",        u"dos",          u"tres",        u"cuatro",      u"cinco",
    u"seis",       u"siete",      u"ocho",         u"nueve",       u"diez",        u"once",
    u"doce",       u"trece",      u"catorce",      u"quince",      u"dieciséis",   u"diecisiete",
    u"dieciocho",  u"diecinueve", u"veinte",       u"veintiuno",   u"veintidós",   u"veintitrés",
    u"veinticuatro", u"veinticinco", u"veintiséis", u"veintisiete", u"veintiocho", u"veintinueve"};
const char16_t* const kDecenasEspanhol[] = {u"",          u"",         u"",        u"treinta", u"cuarenta",
                                    u"cincuenta", u"sesenta", u"setenta", u"ochenta", u"noventa"};
const char16_t* const kCentenasEspanhol[] = {u"",             u"ciento",      u"doscientos", u"trescientos",
                                     u"cuatrocientos", u"quinientos", u"seiscientos", u"setecientos",
                                     u"ochocientos",  u"novecientos"};

// 1 to 999; apocopado: the form before a noun ("un", "veintiún").
QString CientosEspanhol(int n, bool apocopado)
{
    if (n == 100)
        return QStringLiteral("cien");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf16(kCentenasEspanhol[n / 100]);
    const int resto = n % 100;
    QString decenas;
    if (resto >= 30) {
        decenas = QString::fromUtf16(kDecenasEspanhol[resto / 10]);
        if (resto % 10)
            decenas += QStringLiteral(" y ") + QString::fromUtf16(kUnidadesEspanhol[resto % 10]);
    } else if (resto > 0) {
        decenas = QString::fromUtf16(kUnidadesEspanhol[resto]);
    }
    if (apocopado && resto % 10 == 1 && resto != 11) {
        decenas.chop(1);  // "uno" -> "un", "veintiuno" -> "veintiun"
        if (resto == 21)
            decenas = QStringLiteral("veintiún");
    }
    if (!decenas.isEmpty())
        partes << decenas;
    return partes.join(u' ');
}

// 1 to 999 999: "mil", "veintiún mil", "ciento un mil doscientos".
QString MilesEspanhol(int n, bool apocopado)
{
    QStringList partes;
    const int miles = n / 1000;
    if (miles == 1)
        partes << QStringLiteral("mil");
    else if (miles > 1)
        partes << CientosEspanhol(miles, true) + QStringLiteral(" mil");
    if (n % 1000)
        partes << CientosEspanhol(n % 1000, apocopado);
    return partes.join(u' ');
}

struct PalabrasEspanhol {
    QString texto;
    // A whole millón or above: the units below the millón are zero.
    bool millonExacto = false;
};

// Groups of six digits: units, millones, billones, trillones.
PalabrasEspanhol PorExtensoEspanhol(std::uint64_t numero, bool apocopado)
{
    if (numero == 0)
        return {QStringLiteral("cero"), false};
    static const char16_t* const kSingular[] = {u"", u"millón", u"billón", u"trillón"};
    static const char16_t* const kPlural[] = {u"", u"millones", u"billones", u"trillones"};
    int grupos[4] = {};
    int cantidad = 0;
    for (std::uint64_t n = numero; n > 0; n /= 1000000)
        grupos[cantidad++] = static_cast<int>(n % 1000000);
    QStringList partes;
    for (int i = cantidad - 1; i >= 0; --i) {
        const int valor = grupos[i];
        if (valor == 0)
            continue;
        if (i == 0) {
            partes << MilesEspanhol(valor, apocopado);
        } else {
            const QString nombre = QString::fromUtf16(valor == 1 ? kSingular[i] : kPlural[i]);
            partes << MilesEspanhol(valor, true) + u' ' + nombre;
        }
    }
    return {partes.join(u' '), grupos[0] == 0 && cantidad > 1};
}

} // namespace

QString NumeroPorExtensoEspanhol(std::int64_t numero)
{
    if (numero < 0)
        return QStringLiteral("menos ") + PorExtensoEspanhol(0 - static_cast<std::uint64_t>(numero), false).texto;
    return PorExtensoEspanhol(static_cast<std::uint64_t>(numero), false).texto;
}

QString ValorPorExtensoEspanhol(Currency valor, const NomeMoeda& moeda)
{
    const std::int64_t centavosTotais = valor.cents();
    const bool negativo = centavosTotais < 0;
    std::uint64_t absoluto = negativo ? 0 - static_cast<std::uint64_t>(centavosTotais)
                                      : static_cast<std::uint64_t>(centavosTotais);
    if (!moeda.temCentavos)
        absoluto = (absoluto + 50) / 100 * 100;
    const std::uint64_t inteiro = absoluto / 100;
    const int centavos = static_cast<int>(absoluto % 100);
    const bool nombrada = !moeda.singular.isEmpty() || !moeda.plural.isEmpty();
    const PalabrasEspanhol palabras = PorExtensoEspanhol(inteiro, nombrada);
    QString texto = palabras.texto;
    if (nombrada) {
        if (palabras.millonExacto)
            texto += QStringLiteral(" de");
        texto += u' ' + (inteiro == 1 ? moeda.singular : moeda.plural);
    }
    if (moeda.temCentavos)
        texto += QStringLiteral(" con %1/100").arg(centavos, 2, 10, QLatin1Char('0'));
    if (negativo && absoluto > 0)
        texto = QStringLiteral("menos ") + texto;
    return texto;
}

} // namespace torka
