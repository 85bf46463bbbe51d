#include "finance/boletos/registration/FMXUtils.h"

#include "platform/values/Exceptions.h"

#include <array>
#include <utility>

namespace torka::plugboleto {

namespace {

// The plain form of each Latin-1 letter and sign above ASCII, and of the
// Windows-1252 punctuation a typed text carries (what a conversion to US-ASCII
// gives for them).
constexpr std::pair<char16_t, const char*> kAscii[] = {
    {u'À', "A"}, {u'Á', "A"}, {u'Â', "A"}, {u'Ã', "A"}, {u'Ä', "A"}, {u'Å', "A"}, {u'Æ', "AE"},
    {u'Ç', "C"}, {u'È', "E"}, {u'É', "E"}, {u'Ê', "E"}, {u'Ë', "E"}, {u'Ì', "I"}, {u'Í', "I"},
    {u'Î', "I"}, {u'Ï', "I"}, {u'Ð', "D"}, {u'Ñ', "N"}, {u'Ò', "O"}, {u'Ó', "O"}, {u'Ô', "O"},
    {u'Õ', "O"}, {u'Ö', "O"}, {u'Ø', "O"}, {u'Ù', "U"}, {u'Ú', "U"}, {u'Û', "U"}, {u'Ü', "U"},
    {u'Ý', "Y"}, {u'ß', "ss"}, {u'à', "a"}, {u'á', "a"}, {u'â', "a"}, {u'ã', "a"}, {u'ä', "a"},
    {u'å', "a"}, {u'æ', "ae"}, {u'ç', "c"}, {u'è', "e"}, {u'é', "e"}, {u'ê', "e"}, {u'ë', "e"},
    {u'ì', "i"}, {u'í', "i"}, {u'î', "i"}, {u'ï', "i"}, {u'ð', "d"}, {u'ñ', "n"}, {u'ò', "o"},
    {u'ó', "o"}, {u'ô', "o"}, {u'õ', "o"}, {u'ö', "o"}, {u'ø', "o"}, {u'ù', "u"}, {u'ú', "u"},
    {u'û', "u"}, {u'ü', "u"}, {u'ý', "y"}, {u'ÿ', "y"}, {u'Š', "S"}, {u'š', "s"}, {u'Ž', "Z"},
    {u'ž', "z"}, {u'Œ', "OE"}, {u'œ', "oe"}, {u'Ÿ', "Y"}, {u'ª', "a"}, {u'º', "o"}, {u'°', "o"},
    {u'¹', "1"}, {u'²', "2"}, {u'³', "3"}, {u'\u00A0', " "}, {u'‘', "'"}, {u'’', "'"}, {u'‚', ","},
    {u'“', "\""}, {u'”', "\""}, {u'„', "\""}, {u'–', "-"}, {u'—', "-"}, {u'…', "..."}, {u'´', "'"},
    {u'`', "`"}, {u'¨', "\""}, {u'«', "<<"}, {u'»', ">>"}, {u'×', "x"}, {u'÷', "/"},
};

// Gives 0 to 15, or -1 for any other character, so a caller must test the sign before it computes
// with the result.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

// Two digits are a minimum: a line feed gives "0A", but a code above FF gives three or four
// digits, and such a result no longer splits into pairs.
QString TFMXUtils::StringToHex(const QString& s)
{
    QString out;
    for (QChar c : s)
        out += QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
    return out;
}

QString TFMXUtils::HexToString(const QString& h)
{
    QString out;
    // An odd last digit has no partner and is ignored.
    for (qsizetype i = 0; i + 1 < h.size(); i += 2) {
        const int high = hexDigit(h[i]), low = hexDigit(h[i + 1]);
        if (high < 0 || low < 0)
            throw Exception(QStringLiteral("'%1' não é um valor hexadecimal válido").arg(h.mid(i, 2)));
        out += QChar(char16_t(high * 16 + low));
    }
    // "414243" is read as "ABC" and returned as "BC".
    return out.mid(1, 100);
}

QString TFMXUtils::ReplaceHexToString(const QString& s)
{
    QString text = s;
    // One pass replaces all copies of the escape it found, five characters shorter each time, so
    // searching again from the start comes to an end.
    for (qsizetype at = text.indexOf(QLatin1String("\\u")); at >= 0; at = text.indexOf(QLatin1String("\\u"))) {
        const QString escape = text.mid(at, 6);
        bool hex = escape.size() == 6;
        for (qsizetype i = 2; hex && i < 6; ++i)
            hex = hexDigit(escape[i]) >= 0;
        if (!hex)
            throw Exception(QStringLiteral("'%1' não é um valor hexadecimal válido").arg(escape.mid(2)));
        const QChar replacement(char16_t(hexDigit(escape[4]) * 16 + hexDigit(escape[5])));
        text.replace(escape, QString(replacement));
    }
    return text;
}

QString TFMXUtils::ReplaceCommaText(const QString& s)
{
    QString text = s;
    return text.remove(u'"');
}

QString TFMXUtils::RemoveAcento(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c.unicode() < 128) {
            out += c;
            continue;
        }
        const char* plain = "?";
        for (const auto& [letter, ascii] : kAscii)
            if (letter == c.unicode()) {
                plain = ascii;
                break;
            }
        out += QLatin1String(plain);
    }
    return out;
}

} // namespace torka::plugboleto
