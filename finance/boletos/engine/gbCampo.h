// A field of the bar code built in place: a fixed buffer of characters that the free
// field, its pieces and the bases of its check digits are written into, so that a
// title's bar code makes no temporary strings. The pieces follow the rules of the
// bank rule units (bancos::N and NE); the check digits are those of gbRotinas.h.
#pragma once

#include <QString>
#include <QStringView>

namespace torka::boletos {

class TgbCampo {
public:
    // The longest text a rule builds here: a check-digit base of a few pieces.
    static constexpr int Capacidade = 64;

    int size() const { return fTamanho; }
    QStringView view() const { return QStringView(fDados, fTamanho); }
    QStringView mid(int inicio, int tamanho) const { return view().mid(inicio, tamanho); }
    QString toString() const { return QString(reinterpret_cast<const QChar*>(fDados), fTamanho); }
    char16_t operator[](int i) const { return fDados[i]; }
    void clear() { fTamanho = 0; }
    // Keeps the first Tamanho characters.
    void truncate(int tamanho) { fTamanho = tamanho < fTamanho ? tamanho : fTamanho; }

    TgbCampo& operator<<(char16_t c)
    {
        reserva(1);
        fDados[fTamanho++] = c;
        return *this;
    }
    TgbCampo& operator<<(QStringView texto);
    // One decimal digit (0-9).
    TgbCampo& digito(int valor) { return *this << static_cast<char16_t>(u'0' + valor); }

    // A member as a piece of the bar code: its digits right-aligned and zero-filled.
    // Blanks at its ends are dropped; any other character but 0-9 (a letter, a sign,
    // another script's digit) is refused, naming Campo. A member longer than the piece
    // is refused too instead of losing its leftmost digits (leading zeros may go:
    // they carry nothing).
    TgbCampo& N(QStringView valor, int tamanho, const char16_t* campo);
    // The same piece left-aligned with zeros on the right; nothing may be cut.
    TgbCampo& NE(QStringView valor, int tamanho, const char16_t* campo);

private:
    void reserva(int n)
    {
        if (fTamanho + n > Capacidade)
            excedeu();
    }
    [[noreturn]] void excedeu() const;
    TgbCampo& zeros(int n);

    char16_t fDados[Capacidade];
    int fTamanho = 0;
};

} // namespace torka::boletos
