#include "finance/boletos/engine/gbCampo.h"

#include "platform/values/Exceptions.h"

namespace torka::boletos {

namespace {

[[noreturn]] void recusa(QStringView valor, int tamanho, const char16_t* campo)
{
    throw Exception(QStringLiteral("O campo %1 do título (\"%2\") não cabe nas %3 posições "
                                   "que o banco reserva para ele no código de barras.")
                        .arg(QString::fromUtf16(campo), valor.toString().trimmed())
                        .arg(tamanho));
}

// The member without the blanks and control characters at its ends, each character
// left a digit 0-9: a piece of the bar code takes nothing else. A letter, a sign or
// another script's digit (Arabic-Indic, full-width) is refused here with the conversion
// error the check digits would raise, naming the field, rather than made a blank or a
// zero on the way.
QStringView digitos(QStringView valor, const char16_t* campo)
{
    qsizetype ini = 0, fim = valor.size();
    while (ini < fim && valor[ini].unicode() <= u' ')
        ++ini;
    while (fim > ini && valor[fim - 1].unicode() <= u' ')
        --fim;
    const QStringView v = valor.mid(ini, fim - ini);
    for (QChar c : v)
        if (c < u'0' || c > u'9')
            throw EConvertError(QStringLiteral("O campo %1 do título (\"%2\") aceita só os algarismos de 0 a 9.")
                                .arg(QString::fromUtf16(campo), v.toString()));
    return v;
}

} // namespace

void TgbCampo::excedeu() const
{
    throw Exception(QStringLiteral("Um campo do código de barras passou de %1 posições.").arg(Capacidade));
}

TgbCampo& TgbCampo::operator<<(QStringView texto)
{
    const int n = static_cast<int>(texto.size());
    reserva(n);
    for (int i = 0; i < n; ++i)
        fDados[fTamanho + i] = texto[i].unicode();
    fTamanho += n;
    return *this;
}

TgbCampo& TgbCampo::zeros(int n)
{
    reserva(n);
    for (int i = 0; i < n; ++i)
        fDados[fTamanho + i] = u'0';
    fTamanho += n;
    return *this;
}

TgbCampo& TgbCampo::N(QStringView valor, int tamanho, const char16_t* campo)
{
    const QStringView v = digitos(valor, campo);
    const int n = static_cast<int>(v.size());
    if (n > tamanho) {
        for (int i = 0; i < n - tamanho; ++i)
            if (v[i] != u'0')
                recusa(valor, tamanho, campo);
        return *this << v.right(tamanho);
    }
    zeros(tamanho - n);
    return *this << v;
}

TgbCampo& TgbCampo::NE(QStringView valor, int tamanho, const char16_t* campo)
{
    const QStringView v = digitos(valor, campo);
    const int n = static_cast<int>(v.size());
    if (n > tamanho)
        recusa(valor, tamanho, campo);
    *this << v;
    return zeros(tamanho - n);
}

} // namespace torka::boletos
