// A dynamically typed value, as the original's Variant: the value of a field, a
// parameter or a lookup. Callers classify by type(); the As... conversions follow
// the library's format settings (Format.h) and raise EConvertError with a clear
// message when a value cannot be converted (Null converts to 0, "" and false, but
// AsDateTime of Null raises). As in the original, True converts to -1 as a number
// and to "True" as text; a Double converts to an integer by Round (halves to even);
// an integer text that is not whole ("12,7") is read as a number and rounded.
#pragma once

#include "platform/values/Currency.h"
#include "platform/values/DateTime.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <variant>

namespace torka {

enum class VarType { Null, Boolean, Integer, Int64, Double, Currency, DateTime, String, Blob };

// Portuguese-free technical name of a type, for error messages ("Integer").
const char* VarTypeName(VarType type);

struct Blob {
    QByteArray bytes;
    bool operator==(const Blob&) const = default;
};

class Variant {
public:
    Variant() = default;
    Variant(bool value) : value_(value) {}
    Variant(int value) : value_(value) {}
    Variant(std::int64_t value) : value_(value) {}
    Variant(long long value) : value_(static_cast<std::int64_t>(value)) {}
    Variant(double value) : value_(value) {}
    Variant(Currency value) : value_(value) {}
    Variant(DateTime value) : value_(value) {}
    Variant(const QString& value) : value_(value) {}
    Variant(QString&& value) noexcept : value_(std::move(value)) {}
    Variant(const char* utf8) : value_(QString::fromUtf8(utf8)) {}
    Variant(Blob value) : value_(std::move(value)) {}

    static Variant null() { return {}; }
    static Variant blob(const QByteArray& bytes) { return Variant(Blob{bytes}); }

    VarType type() const { return static_cast<VarType>(value_.index()); }
    bool isNull() const { return type() == VarType::Null; }
    bool isNumeric() const;  // Integer, Int64, Double or Currency

    QString AsString() const;
    // The text a String holds, read in place; null for any other type.
    const QString* stringIf() const { return std::get_if<QString>(&value_); }
    double AsFloat() const;
    int AsInteger() const;
    std::int64_t AsInt64() const;
    Currency AsCurrency() const;
    DateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBlob() const;

    // Same type and same value (Null equals Null).
    bool operator==(const Variant& other) const = default;

private:
    std::variant<std::monostate, bool, int, std::int64_t, double, Currency, DateTime, QString, Blob>
        value_;
};

} // namespace torka
