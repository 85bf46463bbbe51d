#include "platform/net/soap/SoapValues.h"

#include <charconv>

#include <cmath>
#include <limits>

namespace torka::net::soap {

namespace {

[[noreturn]] void refuse(const QString& text, const char* type)
{
    throw SoapValueError(QStringLiteral("'%1' não é um valor %2 válido.").arg(text.left(60), QLatin1String(type)));
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The digits of an optional sign and at least one digit; false for anything else.
bool isInteger(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (!isDigit(text[i]))
            return false;
    return true;
}

qint64 readRanged(const QString& original, qint64 low, qint64 high, const char* type)
{
    const QStringView text = QStringView(original).trimmed();
    if (!isInteger(text))
        refuse(original, type);
    // Accumulated negatively, so that the lowest value fits.
    qsizetype i = text[0] == u'+' || text[0] == u'-' ? 1 : 0;
    const bool negative = text[0] == u'-';
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = text[i].unicode() - u'0';
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10)
            refuse(original, type);
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == std::numeric_limits<qint64>::min())
            refuse(original, type);
        value = -value;
    }
    if (value < low || value > high)
        refuse(original, type);
    return value;
}

// Two digits at text[at], or -1.
int twoDigits(QStringView text, qsizetype at)
{
    if (at + 2 > text.size() || !isDigit(text[at]) || !isDigit(text[at + 1]))
        return -1;
    return (text[at].unicode() - u'0') * 10 + (text[at + 1].unicode() - u'0');
}

} // namespace

Decimal Decimal::FromText(const QString& original)
{
    const QString text = original.trimmed();
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i]))
            ++digits;
        else if (text[i] == u'.' && !point)
            point = true;
        else
            refuse(original, "decimal");
    }
    if (digits == 0)
        refuse(original, "decimal");
    Decimal value;
    value.text_ = text;
    return value;
}

qint32 ReadInt(const QString& text)
{
    return static_cast<qint32>(readRanged(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), "int"));
}

qint64 ReadLong(const QString& text)
{
    return readRanged(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), "long");
}

double ReadDouble(const QString& original)
{
    const QString text = original.trimmed();
    if (text == u"INF")
        return std::numeric_limits<double>::infinity();
    if (text == u"-INF")
        return -std::numeric_limits<double>::infinity();
    if (text == u"NaN")
        return std::numeric_limits<double>::quiet_NaN();
    // Only the lexical form of xs:double: no "inf", "nan", hexadecimal or blanks inside.
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < text.size() && (isDigit(text[i]) || (text[i] == u'.' && !point)); ++i) {
        if (text[i] == u'.')
            point = true;
        else
            ++digits;
    }
    if (digits == 0)
        refuse(original, "double");
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == start)
            refuse(original, "double");
    }
    if (i != text.size())
        refuse(original, "double");
    // The form checked is ASCII: a normal value is read by the standard library, correctly
    // rounded as Qt's reading is; zero and the range's edges (overflow, underflow, subnormals)
    // are left to Qt's, which says how they fare.
    if (char ascii[64]; text.size() < qsizetype(sizeof ascii)) {
        const qsizetype sinal = text[0] == u'+' ? 1 : 0;  // the standard reading takes no '+'
        qsizetype n = 0;
        for (qsizetype k = sinal; k < text.size(); ++k)
            ascii[n++] = static_cast<char>(text[k].unicode());
        double rapido = 0;
        const auto lido = std::from_chars(ascii, ascii + n, rapido);
        if (lido.ec == std::errc() && lido.ptr == ascii + n && std::isnormal(rapido))
            return rapido;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Out of range reads as infinity in xs:double's own rules, and Qt says so with !ok.
    if (!ok && !std::isinf(value))
        refuse(original, "double");
    return value;
}

bool ReadBoolean(const QString& original)
{
    const QString text = original.trimmed();
    if (text == u"true" || text == u"1")
        return true;
    if (text == u"false" || text == u"0")
        return false;
    refuse(original, "boolean");
}

XsDateTime ReadDateTime(const QString& original)
{
    const QString text = original.trimmed();
    const QStringView v(text);
    // yyyy-mm-ddThh:mm:ss is 19 characters.
    if (v.size() < 19 || v[4] != u'-' || v[7] != u'-' || v[10] != u'T' || v[13] != u':' || v[16] != u':')
        refuse(original, "dateTime");
    for (qsizetype k = 0; k < 4; ++k)
        if (!isDigit(v[k]))
            refuse(original, "dateTime");
    const int year = v.left(4).toInt();
    const int month = twoDigits(v, 5), day = twoDigits(v, 8);
    const int hour = twoDigits(v, 11), minute = twoDigits(v, 14), second = twoDigits(v, 17);
    XsDateTime value;
    value.date = QDate(year, month, day);
    value.time = QTime(hour, minute, second);
    if (month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || !value.date.isValid() || !value.time.isValid())
        refuse(original, "dateTime");
    qsizetype i = 19;
    if (i < v.size() && v[i] == u'.') {
        ++i;
        int count = 0;
        for (; i < v.size() && isDigit(v[i]); ++i, ++count) {
            if (count >= 9)
                refuse(original, "dateTime");  // finer than a nanosecond
            value.nanoseconds = value.nanoseconds * 10 + (v[i].unicode() - u'0');
        }
        if (count == 0)
            refuse(original, "dateTime");
        for (int k = count; k < 9; ++k)
            value.nanoseconds *= 10;
    }
    if (i < v.size()) {
        if (v[i] == u'Z' && i + 1 == v.size()) {
            value.offsetMinutes = 0;
        } else if ((v[i] == u'+' || v[i] == u'-') && i + 6 == v.size() && v[i + 3] == u':') {
            const int h = twoDigits(v, i + 1), m = twoDigits(v, i + 4);
            if (h < 0 || m < 0 || h > 14 || m > 59 || (h == 14 && m != 0))
                refuse(original, "dateTime");
            value.offsetMinutes = (v[i] == u'-' ? -1 : 1) * (h * 60 + m);
        } else {
            refuse(original, "dateTime");
        }
    }
    return value;
}

QByteArray ReadBase64(const QString& text)
{
    QByteArray compact = text.toLatin1();
    compact.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        refuse(text, "base64Binary");
    return std::move(*decoded);
}

QString WriteDouble(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString WriteDateTime(const XsDateTime& value)
{
    QString text = value.date.toString(u"yyyy-MM-dd") + u'T' + value.time.toString(u"HH:mm:ss");
    if (value.nanoseconds != 0) {
        QString fraction = QStringLiteral("%1").arg(value.nanoseconds, 9, 10, QLatin1Char('0'));
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
        text += u'.' + fraction;
    }
    if (value.offsetMinutes) {
        const int offset = *value.offsetMinutes;
        if (offset == 0)
            return text + u'Z';
        text += QStringLiteral("%1%2:%3")
                    .arg(QChar(offset < 0 ? u'-' : u'+'))
                    .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                    .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    }
    return text;
}

XsDateTime XsDateTime::FromDateTime(const QDateTime& moment)
{
    XsDateTime value;
    value.date = moment.date();
    const QTime t = moment.time();
    value.time = QTime(t.hour(), t.minute(), t.second());
    value.nanoseconds = t.msec() * 1000000;
    value.offsetMinutes = moment.offsetFromUtc() / 60;
    return value;
}

QDateTime XsDateTime::ToDateTime() const
{
    const QTime withMs = time.addMSecs(nanoseconds / 1000000);
    if (!offsetMinutes)
        return QDateTime(date, withMs);
    return QDateTime(date, withMs, Qt::OffsetFromUTC, *offsetMinutes * 60);
}

} // namespace torka::net::soap
