/*
 * Checks a bar-code entry for the given layout and returns either a refusal with its message or
 * nullopt. The trimmed text passes through ordered gates: empty passes, then length, then digits
 * and check digits together. The first gate that fails decides the message.
 */
#include "finance/treasury/modalities/ConfereEntradaCodBar.h"

#include "core/U_Rotinas.h"
#include "platform/values/Exceptions.h"

namespace torka::modalidades {

namespace {
// The ASCII digits only: other scripts' digits (Arabic-Indic, full-width) are digits
// to Unicode but not to the bar code.
bool SoDigitosCodBar(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
} // namespace

Resultado ConfereEntradaCodBar(const QString& entrada, TipoLayout tipo)
{
    const QString e = entrada.trimmed();
    if (e.isEmpty())
        return std::nullopt;
    if (tipo == TipoLayout::LinhaDigitavel) {
        if (e.size() != 47)
            return Erro(QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!"));
        bool certa = false;
        try {
            // The digit test comes first and short-circuits, so the validator is not called on
            // other characters. An exception from it leaves the flag false and becomes the same
            // refusal: 47 characters with one letter get the check-digit message, not the length
            // one.
            certa = SoDigitosCodBar(e) && ValidaLinhaDigitavel(e);
        } catch (const Exception&) {
        }
        if (!certa)
            return Erro(QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!"));
        return std::nullopt;
    }
    if (e.size() != 44)
        return Erro(QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"));
    bool certo = false;
    try {
        certo = SoDigitosCodBar(e) && ValidaCodigoBarras(e);
    } catch (const Exception&) {
    }
    if (!certo)
        return Erro(QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!"));
    return std::nullopt;
}

} // namespace torka::modalidades
