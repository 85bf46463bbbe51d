// The simple values of SOAP messages and their wire texts (XML Schema lexical
// forms). Every reader here takes the text of one element, blanks around it
// ignored, and refuses what the type cannot hold with SoapValueError; every
// writer gives the canonical text.
//
// - int and long: decimal digits with an optional sign, range checked (no
//   wrap-around, no exponent, no fraction).
// - double: "INF", "-INF", "NaN" or a decimal with an optional exponent; written
//   with the fewest digits that read back to the same double.
// - boolean: "true", "false", "1", "0"; written "true" or "false".
// - decimal: an exact decimal number. Money never passes through a binary
//   double: the value keeps its text as it came (sign, digits, decimals).
// - dateTime: "yyyy-mm-ddThh:mm:ss", an optional fraction of up to nine digits
//   and an optional zone ("Z" or "+hh:mm"/"-hh:mm"). The zone rule: a text with
//   a zone is that instant and keeps its zone when written back; a text without
//   one is a civil time of no stated zone, kept and written without one, and
//   read as the machine's local time when turned into a QDateTime.
// - base64Binary: the bytes of a base64 text (blanks and line breaks ignored).
#pragma once

#include "platform/values/Exceptions.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <string_view>

namespace torka::net::soap {

// A name or text of the contract tables (UTF-8) as a QString.
inline QString WireText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A text that is not a valid value of its type.
class SoapValueError : public Exception {
public:
    using Exception::Exception;
};

// An exact decimal number kept as its text.
class Decimal {
public:
    Decimal() = default;
    // Raises SoapValueError unless the text is an xs:decimal ("-12.50", ".5", "+3").
    static Decimal FromText(const QString& text);
    const QString& text() const { return text_; }
    bool operator==(const Decimal&) const = default;

private:
    QString text_ = QStringLiteral("0");
};

// An xs:dateTime, as its parts (see the zone rule above).
struct XsDateTime {
    QDate date;
    QTime time;                        // to the second; the fraction is apart
    int nanoseconds = 0;               // 0 .. 999,999,999
    std::optional<int> offsetMinutes;  // the zone; none when the text had none
    bool operator==(const XsDateTime&) const = default;

    // An instant of a QDateTime (milliseconds), with the zone it carries.
    static XsDateTime FromDateTime(const QDateTime& value);
    // The instant: in the stated zone, or the local time when there is none.
    QDateTime ToDateTime() const;
};

qint32 ReadInt(const QString& text);
qint64 ReadLong(const QString& text);
double ReadDouble(const QString& text);
bool ReadBoolean(const QString& text);
XsDateTime ReadDateTime(const QString& text);
QByteArray ReadBase64(const QString& text);

QString WriteDouble(double value);
inline QString WriteBoolean(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString WriteDateTime(const XsDateTime& value);

} // namespace torka::net::soap
