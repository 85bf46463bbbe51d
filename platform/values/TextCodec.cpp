#include "platform/values/TextCodec.h"

namespace torka {

namespace {

// Windows-1252 bytes 0x80-0x9F. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same value,
// as Windows itself does, so that any byte survives a round trip.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char encode(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (High[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QByteArray ToWindows1252(const QString& text)
{
    // A byte per character at most: the bytes go straight into their place.
    QByteArray out(text.size(), Qt::Uninitialized);
    char* bytes = out.data();
    qsizetype size = 0;
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Runs of ASCII, most of a file's text, byte for byte.
        while (i < text.size() && chars[i] < 0x80)
            bytes[size++] = static_cast<char>(chars[i++]);
        if (i == text.size())
            break;
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes[size++] = '?';  // one character outside the code page
            ++i;
            continue;
        }
        bytes[size++] = encode(c.unicode());
    }
    out.truncate(size);
    return out;
}

QString FromWindows1252(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* data = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        data[i] = QChar(b >= 0x80 && b <= 0x9F ? High[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray ToUtf8(const QString& text) { return text.toUtf8(); }

QString FromUtf8(const QByteArray& bytes)
{
    // A leading byte-order mark is not part of the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    return QString::fromUtf8(bytes);
}

} // namespace torka
