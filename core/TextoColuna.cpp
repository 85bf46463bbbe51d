#include "core/TextoColuna.h"

#include <algorithm>

namespace torka {

QString CortaTextoEm(const QString& texto, qsizetype limite)
{
    if (texto.size() <= limite)
        return texto;
    qsizetype n = limite;
    if (n > 0 && texto.at(n - 1).isHighSurrogate())
        --n;
    return texto.left(n);
}

QString CabeNaColuna(const QString& texto, qsizetype largura)
{
    // Characters, as the columns count them: a pair of surrogates is one.
    if (texto.toUcs4().size() <= largura)
        return texto;
    const QString marca = QLatin1String(kMarcaCorte);
    // A column too narrow for the mark takes the beginning alone.
    if (largura <= marca.size())
        return CortaTextoEm(texto, std::max<qsizetype>(largura, 0));
    return CortaTextoEm(texto, largura - marca.size()) + marca;
}

} // namespace torka
