// TFMXUtils: the small text routines of the boleto-registration client.
#pragma once

#include <QString>

namespace torka::plugboleto {

struct TFMXUtils {
    // Each character's code in upper-case hexadecimal, at least two digits each.
    static QString StringToHex(const QString& s);
    // Pairs of hex digits read as character codes; the first character of the
    // result is dropped and at most 100 are kept.
    static QString HexToString(const QString& h);
    // Every "\uXXXX" replaced by the character whose code is the escape's last two
    // hex digits (the first two dropped). Raises torka::Exception on a "\u" not
    // followed by four hex digits.
    static QString ReplaceHexToString(const QString& s);
    // Every double quote removed.
    static QString ReplaceCommaText(const QString& s);
    // The text in US-ASCII: accented Latin letters become their plain letters by
    // an explicit table (ç -> c, ã -> a, Æ -> AE ...), typographic quotes and dashes
    // the ASCII ones, any other character outside ASCII a "?".
    static QString RemoveAcento(const QString& s);
};

} // namespace torka::plugboleto
