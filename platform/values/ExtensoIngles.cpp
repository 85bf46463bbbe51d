#include "platform/values/ExtensoIngles.h"

#include <QStringList>

namespace torka {

namespace {

const char* const kUnitsIngles[] = {"",        "one",     "two",       "three",    "four",
                              "five",    "six",     "seven",     "eight",    "nine",
                              "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                              "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const kTensIngles[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
const char* const kClassesIngles[] = {"", "thousand", "million", "billion", "trillion", "quadrillion", "quintillion"};

// 1 to 999.
QString HundredsIngles(int n)
{
    QStringList parts;
    if (n >= 100)
        parts << QLatin1String(kUnitsIngles[n / 100]) + QStringLiteral(" hundred");
    const int rest = n % 100;
    if (rest >= 20) {
        QString tens = QLatin1String(kTensIngles[rest / 10]);
        if (rest % 10)
            tens += u'-' + QLatin1String(kUnitsIngles[rest % 10]);
        parts << tens;
    } else if (rest > 0) {
        parts << QLatin1String(kUnitsIngles[rest]);
    }
    return parts.join(u' ');
}

QString InWordsIngles(std::uint64_t number)
{
    if (number == 0)
        return QStringLiteral("zero");
    int groups[7] = {};
    int count = 0;
    for (std::uint64_t n = number; n > 0; n /= 1000)
        groups[count++] = static_cast<int>(n % 1000);
    QStringList parts;
    for (int i = count - 1; i >= 0; --i) {
        if (groups[i] == 0)
            continue;
        QString part = HundredsIngles(groups[i]);
        if (i > 0)
            part += u' ' + QLatin1String(kClassesIngles[i]);
        parts << part;
    }
    return parts.join(u' ');
}

} // namespace

QString NumeroPorExtensoIngles(std::int64_t numero)
{
    if (numero < 0)
        return QStringLiteral("minus ") + InWordsIngles(0 - static_cast<std::uint64_t>(numero));
    return InWordsIngles(static_cast<std::uint64_t>(numero));
}

QString ValorPorExtensoIngles(Currency valor, const NomeMoeda& moeda)
{
    const std::int64_t totalCents = valor.cents();
    const bool negative = totalCents < 0;
    std::uint64_t absolute = negative ? 0 - static_cast<std::uint64_t>(totalCents) : static_cast<std::uint64_t>(totalCents);
    if (!moeda.temCentavos)
        absolute = (absolute + 50) / 100 * 100;
    const std::uint64_t whole = absolute / 100;
    const int cents = static_cast<int>(absolute % 100);
    QString text = InWordsIngles(whole);
    if (!moeda.singular.isEmpty() || !moeda.plural.isEmpty())
        text += u' ' + (whole == 1 ? moeda.singular : moeda.plural);
    if (moeda.temCentavos)
        text += QStringLiteral(" and %1/100").arg(cents, 2, 10, QLatin1Char('0'));
    if (negative && absolute > 0)
        text = QStringLiteral("minus ") + text;
    return text;
}

} // namespace torka
