#include "finance/boletos/engine/gbCampo.h"

#include "finance/boletos/engine/gbRotinas.h"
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

// Digits and capitals A-Z: a text of only these leaves FormatarCampo as it is.
bool simples(QStringView texto)
{
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z')))
            return false;
    }
    return true;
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
    if (!simples(valor)) {
        // Signs, blanks, accents or small letters: the field formatter's own road.
        const QString s = LimparCampo(valor.toString());
        if (s.size() > tamanho) {
            for (QChar c : QStringView(s).left(s.size() - tamanho))
                if (c != u'0')
                    recusa(valor, tamanho, campo);
        }
        return *this << FormatarCampo(s, tamanho, false, u'0');
    }
    const int n = static_cast<int>(valor.size());
    if (n > tamanho) {
        for (int i = 0; i < n - tamanho; ++i)
            if (valor[i] != u'0')
                recusa(valor, tamanho, campo);
        return *this << valor.right(tamanho);
    }
    zeros(tamanho - n);
    return *this << valor;
}

TgbCampo& TgbCampo::NE(QStringView valor, int tamanho, const char16_t* campo)
{
    if (!simples(valor)) {
        const QString s = LimparCampo(valor.toString());
        if (s.size() > tamanho)
            recusa(valor, tamanho, campo);
        return *this << FormatarCampo(s, tamanho, true, u'0');
    }
    const int n = static_cast<int>(valor.size());
    if (n > tamanho)
        recusa(valor, tamanho, campo);
    *this << valor;
    return zeros(tamanho - n);
}

} // namespace torka::boletos
