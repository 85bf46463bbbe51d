#include "finance/boletos/engine/gbRotinas.h"

#include "core/U_Rotinas.h"
#include "platform/values/Exceptions.h"

#include <QVarLengthArray>

#include <cmath>

namespace torka::boletos {

namespace {

// Serial dates of the factor's bases: 07/10/1997 (factor 0) and 22/02/2025, where the
// factor starts again at 1000.
constexpr double BaseFator = 35710.0;
constexpr double BaseFator2025 = 45710.0;

[[noreturn]] void erroConversao(QChar c)
{
    throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(c));
}

inline int digito(QChar c)
{
    const char16_t u = c.unicode();
    if (u < u'0' || u > u'9')
        erroConversao(c);
    return u - u'0';
}

// Every character must be a digit, as the check-digit rules read them.
void exigeDigitos(QStringView valor)
{
    for (QChar c : valor)
        (void)digito(c);
}

inline bool simples(char16_t u)
{
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z');
}

constexpr char16_t SinaisPermitidos[] = u"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";

bool sinalPermitido(char16_t u)
{
    for (const char16_t* p = SinaisPermitidos; *p; ++p)
        if (*p == u)
            return true;
    return false;
}

// The accented capitals the field formatter folds; every other sign becomes a blank.
char16_t dobraAcento(char16_t u)
{
    switch (u) {
    case u'À': case u'Á': case u'Â': case u'Ã': case u'Ä': return u'A';
    case u'Ç': return u'C';
    case u'È': case u'É': case u'Ê': case u'Ë': return u'E';
    case u'Ì': case u'Í': case u'Î': case u'Ï': return u'I';
    case u'Ñ': return u'N';
    case u'Ò': case u'Ó': case u'Ô': case u'Õ': case u'Ö': return u'O';
    case u'Ù': case u'Ú': case u'Û': case u'Ü': return u'U';
    default: return u' ';
    }
}

QString limpa(const QString& texto)
{
    // Letter by letter: a letter whose capital is more than one letter (ß gives
    // "SS" in the full mapping) stays one letter and is then made a blank.
    QString s = texto;
    for (QChar& c : s) {
        // ASCII letters by hand (the same capitals, without the Unicode tables).
        const char16_t u = c.unicode();
        if (u < 0x80)
            c = QChar(u >= u'a' && u <= u'z' ? char16_t(u - u'a' + u'A') : u);
        else
            c = c.toUpper();
    }
    // Trim as the run-time library does: blanks and control characters at both ends.
    qsizetype ini = 0, fim = s.size();
    while (ini < fim && s.at(ini).unicode() <= u' ')
        ++ini;
    while (fim > ini && s.at(fim - 1).unicode() <= u' ')
        --fim;
    s = s.mid(ini, fim - ini);
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if (u == u' ' || simples(u) || sinalPermitido(u))
            continue;
        c = QChar(dobraAcento(u));
    }
    return s;
}

} // namespace

int ValorDigito(QChar c)
{
    return digito(c);
}

long long FatorVencimentoNumero(DateTime DataVencimento)
{
    const double d = DataVencimento.days();
    const double fator = d >= BaseFator2025 ? 1000.0 + std::trunc(d - BaseFator2025)
                                            : std::trunc(d - BaseFator);
    return static_cast<long long>(fator);
}

QString FatorVencimento(DateTime DataVencimento)
{
    return QString::number(FatorVencimentoNumero(DataVencimento));
}

QString LimparCampo(const QString& Texto)
{
    for (QChar c : Texto)
        if (!simples(c.unicode()))
            return limpa(Texto);
    return Texto;
}

QString FormatarCampo(const QString& Texto, int Tamanho, bool AlinharEsquerda, QChar Preenchimento)
{
    if (Tamanho <= 0)
        return QString();
    char16_t fill = Preenchimento.unicode();
    if (!((fill >= u'0' && fill <= u'9') || (fill >= u'A' && fill <= u'Z')
          || (fill >= u'a' && fill <= u'z')))
        fill = u' ';
    else if (fill >= u'a' && fill <= u'z')
        fill = static_cast<char16_t>(fill - u'a' + u'A');

    // Most pieces are plain digits or capitals: LimparCampo then returns them as they are.
    const QString s = LimparCampo(Texto);
    const qsizetype n = s.size();
    if (n == Tamanho)
        return s;

    QString r;
    r.reserve(Tamanho);
    if (AlinharEsquerda) {
        r.append(QStringView(s).left(Tamanho));
        r.append(QString(Tamanho - r.size(), QChar(fill)));
    } else {
        if (n < Tamanho)
            r.append(QString(Tamanho - n, QChar(fill)));
        r.append(QStringView(s).right(Tamanho));
    }
    return r;
}

QString FormatarMascara(const QString& Mascara, const QString& Texto)
{
    QStringView m(Mascara);
    bool daDireita = false;
    if (m.startsWith(u'!')) {
        daDireita = true;
        m = m.mid(1);
    }
    // The suffix ";<save literals>;<blank character>" ends the mask.
    QChar branco = u' ';
    const qsizetype ponto = m.indexOf(u';');
    if (ponto >= 0) {
        const QStringView resto = m.mid(ponto + 1);
        const qsizetype segundo = resto.indexOf(u';');
        if (segundo >= 0 && segundo + 1 < resto.size())
            branco = resto.at(segundo + 1);
        m = m.left(ponto);
    }

    struct Elemento { bool posicao; QChar literal; };
    QVarLengthArray<Elemento, 40> elementos;  // a mask's elements, kept off the heap
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        if (c == u'\\' && i + 1 < m.size()) {
            elementos.push_back({false, m.at(++i)});
        } else if (c == u'#' || c == u'0' || c == u'9' || c == u'L' || c == u'l'
                   || c == u'A' || c == u'a' || c == u'C' || c == u'c') {
            elementos.push_back({true, QChar()});
        } else if (c == u'>' || c == u'<') {
            continue;  // case switches: the text is laid in as it is
        } else {
            elementos.push_back({false, c});
        }
    }
    qsizetype posicoes = 0;
    for (const Elemento& e : elementos)
        posicoes += e.posicao ? 1 : 0;

    // Laid out in a buffer on the stack, then made one text (a slip and a report line
    // format documents and postal codes this way for every title).
    QVarLengthArray<QChar, 64> r;
    qsizetype k = 0;  // next character of the text
    const qsizetype n = Texto.size();
    r.reserve(elementos.size() + n);
    qsizetype vazias = 0;
    if (daDireita) {
        if (n > posicoes) {
            r.append(Texto.constData(), n - posicoes);
            k = n - posicoes;
        } else {
            vazias = posicoes - n;
        }
    }
    for (const Elemento& e : elementos) {
        if (!e.posicao) {
            r.append(e.literal);
        } else if (vazias > 0) {
            r.append(branco);
            --vazias;
        } else if (k < n) {
            r.append(Texto.at(k++));
        } else {
            r.append(branco);
        }
    }
    if (k < n)
        r.append(Texto.constData() + k, n - k);
    return QString(r.constData(), r.size());
}

QString RemoverZerosEsquerda(const QString& Texto)
{
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        const char16_t u = Texto.at(i).unicode();
        if (u == u'-' || (u >= u'1' && u <= u'9'))
            return Texto.mid(i);
    }
    return QString();
}

QString DigitoModulo10(const QString& Valor)
{
    // The shared routine skips non-digits; the engine's rule refuses them.
    exigeDigitos(Valor);
    return QString(QChar(u'0' + CalculaModulo(Valor, 10)));
}

QString DigitoModulo11(const QString& Valor, int Base, bool Resto)
{
    exigeDigitos(Valor);
    // Modulo11 gives 11 - r and 0 for the remainders 0 and 1: the same as 11 - r
    // with 10 and 11 made 0.
    return Modulo11(Valor, Base, Resto);
}

QString DigitoModulo11Base9(const QString& Valor)
{
    return DigitoModulo11(Valor, 9, false);
}

QString DigitoModulo10Pesos(QStringView Valor)
{
    static constexpr char16_t Pesos[] = u"019731973197319731973";
    int soma = 0;
    for (qsizetype i = 0; i < Valor.size() && i < 21; ++i)
        soma += digito(Valor.at(i)) * (Pesos[i] - u'0');
    return QString(QChar(u'0' + soma % 10));
}

QString DigitoModulo11Alternativo(const QString& Valor, int Base, bool Resto)
{
    const QString resto = DigitoModulo11(Valor, Base, true);
    if (Resto)
        return resto;
    const int r = resto.toInt();
    return QString(QChar(u'0' + (r == 0 ? 1 : r == 1 ? 0 : 11 - r)));
}

int ValorModulo10(QStringView Valor)
{
    exigeDigitos(Valor);
    return CalculaModulo(Valor, 10);
}

int ValorModulo11(QStringView Valor, int Base, bool Resto)
{
    exigeDigitos(Valor);
    const int r = RestoModulo11(Valor, Base);
    if (Resto)
        return r;
    return r <= 1 ? 0 : 11 - r;
}

int ValorModulo11Alternativo(QStringView Valor, int Base, bool Resto)
{
    const int r = ValorModulo11(Valor, Base, true);
    if (Resto)
        return r;
    return r == 0 ? 1 : r == 1 ? 0 : 11 - r;
}

int ValorModulo10Pesos(QStringView Valor)
{
    static constexpr char16_t Pesos[] = u"019731973197319731973";
    int soma = 0;
    for (qsizetype i = 0; i < Valor.size() && i < 21; ++i)
        soma += digito(Valor.at(i)) * (Pesos[i] - u'0');
    return soma % 10;
}

QString DigitoModulo10(QStringView Valor)
{
    return QString(QChar(u'0' + ValorModulo10(Valor)));
}

QString DigitoModulo11(QStringView Valor, int Base, bool Resto)
{
    return QString::number(ValorModulo11(Valor, Base, Resto));
}

QString DigitoModulo11Base9(QStringView Valor)
{
    return DigitoModulo11(Valor, 9, false);
}

QString DigitoModulo11Alternativo(QStringView Valor, int Base, bool Resto)
{
    return QString::number(ValorModulo11Alternativo(Valor, Base, Resto));
}

} // namespace torka::boletos
