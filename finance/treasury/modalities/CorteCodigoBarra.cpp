/*
 * Turns a bar code or digitable line into column values of a modality row. SetarCodBarraBoleto
 * first has the entry cut by the field map, then has ConfereDigitosCodigo verify it, and only
 * after both succeed writes to the row. The verification splits by layout and by a leading 8,
 * which marks a collection document, and rebuilds the 44-digit code from a line to check its
 * general digit.
 */
#include "finance/treasury/modalities/CorteCodigoBarra.h"

#include "finance/treasury/CodigoBarraArrecadacao.h"
#include "finance/treasury/TipoCodBar.h"

#include "core/U_Rotinas.h"
#include "platform/values/Exceptions.h"

namespace torka::modalidades {

namespace {
bool SoDigitos(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    // An empty text has no wrong character, so it needs its own refusal here.
    return !s.isEmpty();
}

bool Arrecadacao(const QString& s) { return s.startsWith(u'8'); }

Resultado ConfereArrecadacao(const QString& codigo44)
{
    // The decomposition is run only for its verdict and message; the pieces it yields are dropped
    // and a null date is passed.
    const treasury::Decomposicao d = treasury::DecompoeCodBarFEBRABAN(codigo44, QDate());
    if (!d.ok)
        return Erro(d.mensagem);
    return std::nullopt;
}
} // namespace

QString CodigoDaLinhaBoleto(const QString& l)
{
    // Positions 9, 20 and 31 hold the field check digits and are left out. The rest is reordered:
    // 4 + 1 + 14 + 5 + 10 + 10 = 44 characters, with the general digit from position 32 landing at
    // index 4. The caller must have checked the length of 47.
    return l.mid(0, 4) + l.mid(32, 1) + l.mid(33, 14) + l.mid(4, 5) + l.mid(10, 10) + l.mid(21, 10);
}

Resultado ConfereDigitosCodigo(const QString& entrada, TipoLayout tipo)
{
    if (!SoDigitos(entrada))
        return Erro(treasury::MsgNaoNumerico);
    if (tipo == TipoLayout::CodigoBarra) {
        if (entrada.size() != 44)
            return Erro(treasury::MsgQuantidadeDigitos);
        if (Arrecadacao(entrada))
            return ConfereArrecadacao(entrada);
        if (!ValidaCodigoBarras(entrada))
            return Erro(treasury::MsgDigitoGeral);
        return std::nullopt;
    }
    if (Arrecadacao(entrada)) {
        if (entrada.size() != 48)
            return Erro(treasury::MsgQuantidadeDigitos);
        const std::array<QString, 4> blocos{entrada.mid(0, 12), entrada.mid(12, 12), entrada.mid(24, 12), entrada.mid(36, 12)};
        // Digits and length are already established, so only a wrong block digit is looked for
        // before the blocks are joined.
        for (int i = 0; i < 4; ++i)
            if (treasury::ConfereBloco(blocos, i) == treasury::ResultadoBloco::Digito)
                return Erro(treasury::MsgDigitoBloco);
        return ConfereArrecadacao(treasury::CodigoDosBlocos(blocos));
    }
    if (entrada.size() != 47)
        return Erro(treasury::MsgQuantidadeDigitos);
    if (!ValidaLinhaDigitavel(entrada))
        return Erro(treasury::MsgDigitoBloco);
    if (!ValidaCodigoBarras(CodigoDaLinhaBoleto(entrada)))
        return Erro(treasury::MsgDigitoGeral);
    return std::nullopt;
}

ResultadoCorte SetarCodBarraBoleto(LinhaModalidade& linha, const QString& entrada, TipoLayout tipo,
                                   const QString& databaseName)
{
    ResultadoCorte r;
    if (entrada.isEmpty() || entrada == QLatin1String("!") || linha.Vazio(QStringLiteral("ID_TIPO_CODBAR")))
        return r;
    std::vector<treasury::CampoCortado> campos;
    try {
        // Reads the map and refuses an entry shorter than its last position.
        campos = treasury::CortaCodigo(databaseName, linha.Numero(QStringLiteral("ID_TIPO_CODBAR")), static_cast<int>(tipo),
                                       entrada);
    } catch (const EAbort&) {
        // Passed on to the caller so that an abort does not turn into a refusal message like the
        // exceptions below.
        throw;
    } catch (const Exception& e) {
        r.recusa = Erro(e.Message());
        return r;
    }
    if (campos.empty())
        return r;
    if (Resultado recusa = ConfereDigitosCodigo(entrada, tipo)) {
        r.recusa = recusa;
        return r;
    }
    // Every column the map names is emptied, then takes its pieces.
    for (const treasury::CampoCortado& c : campos)
        linha.Limpa(NomeDaColuna(c.NomeCampo));
    for (const treasury::CampoCortado& c : campos)
        linha.Define(NomeDaColuna(c.NomeCampo), c.Valor);
    r.cortado = true;
    return r;
}

} // namespace torka::modalidades
