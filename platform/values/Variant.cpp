#include "platform/values/Variant.h"

#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "platform/values/TextCodec.h"

#include <cmath>
#include <limits>

namespace torka {

const char* VarTypeName(VarType type)
{
    switch (type) {
    case VarType::Null: return "Null";
    case VarType::Boolean: return "Boolean";
    case VarType::Integer: return "Integer";
    case VarType::Int64: return "Int64";
    case VarType::Double: return "Double";
    case VarType::Currency: return "Currency";
    case VarType::DateTime: return "Date";
    case VarType::String: return "String";
    case VarType::Blob: return "Blob";
    }
    return "Unknown";
}

namespace {

[[noreturn]] void cannotConvert(VarType from, VarType to)
{
    throw EConvertError(QStringLiteral("Não foi possível converter variant do tipo (%1) para o tipo (%2)")
                            .arg(QLatin1String(VarTypeName(from)), QLatin1String(VarTypeName(to))));
}

[[noreturn]] void overflow(VarType from, VarType to)
{
    throw EConvertError(QStringLiteral("Estouro de capacidade na conversão de variant do tipo (%1) para o tipo (%2)")
                            .arg(QLatin1String(VarTypeName(from)), QLatin1String(VarTypeName(to))));
}

// A number's text to a whole number: an integer text, or a number text rounded.
std::int64_t integerFromText(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (ok)
        return value;
    return Round(StrToFloat(text));
}

} // namespace

bool Variant::isNumeric() const
{
    const VarType t = type();
    return t == VarType::Integer || t == VarType::Int64 || t == VarType::Double ||
           t == VarType::Currency;
}

QString Variant::AsString() const
{
    switch (type()) {
    case VarType::Null: return QString();
    case VarType::Boolean: return std::get<bool>(value_) ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Integer: return IntToStr(std::get<int>(value_));
    case VarType::Int64: return IntToStr(std::get<std::int64_t>(value_));
    case VarType::Double: return FloatToStr(std::get<double>(value_));
    case VarType::Currency: return CurrToStr(std::get<Currency>(value_));
    case VarType::DateTime: return DateTimeToStr(std::get<DateTime>(value_));
    case VarType::String: return std::get<QString>(value_);
    case VarType::Blob: return FromWindows1252(std::get<Blob>(value_).bytes);
    }
    return QString();
}

double Variant::AsFloat() const
{
    switch (type()) {
    case VarType::Null: return 0.0;
    case VarType::Boolean: return std::get<bool>(value_) ? -1.0 : 0.0;
    case VarType::Integer: return std::get<int>(value_);
    case VarType::Int64: return static_cast<double>(std::get<std::int64_t>(value_));
    case VarType::Double: return std::get<double>(value_);
    case VarType::Currency: return std::get<Currency>(value_).toDouble();
    case VarType::DateTime: return std::get<DateTime>(value_).days();
    case VarType::String: return StrToFloat(std::get<QString>(value_));
    case VarType::Blob: break;
    }
    cannotConvert(type(), VarType::Double);
}

std::int64_t Variant::AsInt64() const
{
    switch (type()) {
    case VarType::Null: return 0;
    case VarType::Boolean: return std::get<bool>(value_) ? -1 : 0;
    case VarType::Integer: return std::get<int>(value_);
    case VarType::Int64: return std::get<std::int64_t>(value_);
    case VarType::Double:
    case VarType::DateTime: {
        const double value = AsFloat();
        if (!(std::fabs(value) < 9.2233720368547758e18))
            overflow(type(), VarType::Int64);
        return Round(value);
    }
    case VarType::Currency: {
        // Halves to even, as the conversion of a currency value to an integer.
        const std::int64_t raw = std::get<Currency>(value_).raw();
        std::int64_t whole = raw / Currency::Scale;
        const std::int64_t rest = raw % Currency::Scale;
        const std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
        if (twice > Currency::Scale || (twice == Currency::Scale && whole % 2 != 0))
            whole += raw < 0 ? -1 : 1;
        return whole;
    }
    case VarType::String: return integerFromText(std::get<QString>(value_));
    case VarType::Blob: break;
    }
    cannotConvert(type(), VarType::Int64);
}

int Variant::AsInteger() const
{
    if (type() == VarType::Blob)
        cannotConvert(type(), VarType::Integer);
    const std::int64_t value = AsInt64();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        overflow(type(), VarType::Integer);
    return static_cast<int>(value);
}

Currency Variant::AsCurrency() const
{
    switch (type()) {
    case VarType::Null: return Currency();
    case VarType::Boolean: return Currency::fromInt(std::get<bool>(value_) ? -1 : 0);
    case VarType::Integer: return Currency::fromInt(std::get<int>(value_));
    case VarType::Int64: {
        const std::int64_t value = std::get<std::int64_t>(value_);
        if (value > INT64_MAX / Currency::Scale || value < INT64_MIN / Currency::Scale)
            overflow(type(), VarType::Currency);
        return Currency::fromInt(value);
    }
    case VarType::Double:
    case VarType::DateTime: return Currency::fromDouble(AsFloat());
    case VarType::Currency: return std::get<Currency>(value_);
    case VarType::String: return Currency::fromString(std::get<QString>(value_));
    case VarType::Blob: break;
    }
    cannotConvert(type(), VarType::Currency);
}

DateTime Variant::AsDateTime() const
{
    switch (type()) {
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Double:
    case VarType::Currency: return DateTime(AsFloat());
    case VarType::DateTime: return std::get<DateTime>(value_);
    case VarType::String: return StrToDateTime(std::get<QString>(value_));
    case VarType::Null:
    case VarType::Boolean:
    case VarType::Blob: break;
    }
    cannotConvert(type(), VarType::DateTime);
}

bool Variant::AsBoolean() const
{
    switch (type()) {
    case VarType::Null: return false;
    case VarType::Boolean: return std::get<bool>(value_);
    case VarType::Integer: return std::get<int>(value_) != 0;
    case VarType::Int64: return std::get<std::int64_t>(value_) != 0;
    case VarType::Double: return std::get<double>(value_) != 0.0;
    case VarType::Currency: return std::get<Currency>(value_).raw() != 0;
    case VarType::DateTime: return std::get<DateTime>(value_).days() != 0.0;
    case VarType::String: {
        const QString text = std::get<QString>(value_).trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        try {
            return StrToFloat(text) != 0.0;
        } catch (const EConvertError&) {
            throw EConvertError(
                QStringLiteral("'%1' não é um valor booleano válido").arg(std::get<QString>(value_)));
        }
    }
    case VarType::Blob: break;
    }
    cannotConvert(type(), VarType::Boolean);
}

QByteArray Variant::AsBlob() const
{
    switch (type()) {
    case VarType::Null: return QByteArray();
    case VarType::String: return ToWindows1252(std::get<QString>(value_));
    case VarType::Blob: return std::get<Blob>(value_).bytes;
    default: break;
    }
    cannotConvert(type(), VarType::Blob);
}

} // namespace torka
