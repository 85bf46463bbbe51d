#include "core/U_CodificaURL.h"

namespace torka {

namespace {

bool FicaComoEsta(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
        return true;
    switch (c) {
    case u'!': case u'$': case u'\'': case u'(': case u')': case u'*':
    case u'-': case u'.': case u'_': case u'@':
        return true;
    default:
        return false;
    }
}

void AcrescentaByte(QString& saida, unsigned byte)
{
    static const char hex[] = "0123456789ABCDEF";
    saida.append(u'%');
    saida.append(QChar(hex[(byte >> 4) & 0x0F]));
    saida.append(QChar(hex[byte & 0x0F]));
}

} // namespace

QString CodificaURL(const QString& texto)
{
    QString saida;
    saida.reserve(texto.size() * 3);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c == 0)
            break;
        if (FicaComoEsta(c)) {
            saida.append(QChar(c));
        } else if (c == u' ') {
            saida.append(u'+');
        } else if (c < 0x80) {
            AcrescentaByte(saida, c);
        } else {
            // A surrogate pair is one character: it is sent as the four UTF-8
            // bytes of its code point, which the server decodes back. A lone
            // surrogate has no UTF-8 form and goes as the replacement character.
            qsizetype n = 1;
            if (QChar::isHighSurrogate(c) && i + 1 < texto.size() &&
                QChar::isLowSurrogate(texto[i + 1].unicode()))
                n = 2;
            const QByteArray utf8 = (n == 1 && QChar::isSurrogate(c))
                                        ? QByteArray("\xEF\xBF\xBD")
                                        : QStringView(texto).mid(i, n).toUtf8();
            for (char b : utf8)
                AcrescentaByte(saida, static_cast<unsigned char>(b));
            i += n - 1;
        }
    }
    return saida;
}

} // namespace torka
