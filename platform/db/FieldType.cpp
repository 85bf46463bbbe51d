#include "platform/db/FieldType.h"

#include "platform/db/EngineSession.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QHash>

#include <cmath>

namespace torka::db {

const char* FieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Unknown: return "Unknown";
    case FieldType::String: return "String";
    case FieldType::Integer: return "Integer";
    case FieldType::Float: return "Float";
    case FieldType::Currency: return "Currency";
    case FieldType::Boolean: return "Boolean";
    case FieldType::Date: return "Date";
    case FieldType::Time: return "Time";
    case FieldType::DateTime: return "DateTime";
    case FieldType::Memo: return "Memo";
    case FieldType::Blob: return "Blob";
    }
    return "Unknown";
}

namespace {

DeclaredType parseDeclared(const QString& declared)
{
    const QString text = declared.trimmed().toUpper();
    if (text.isEmpty())
        return {};
    int size = 0;
    int scale = -1;
    const qsizetype open = text.indexOf(u'(');
    if (open >= 0) {
        const qsizetype close = text.indexOf(u')', open);
        const QString inside = text.mid(open + 1, close < 0 ? -1 : close - open - 1);
        size = inside.section(u',', 0, 0).trimmed().section(u' ', 0, 0).toInt();
        bool ok = false;
        const int decimals = inside.section(u',', 1, 1).trimmed().toInt(&ok);
        if (ok)
            scale = decimals;
    }
    const QString name = open >= 0 ? text.left(open).trimmed() : text;
    if (name.contains(QLatin1String("CLOB")) || name == QLatin1String("LONG"))
        return {FieldType::Memo, 0};
    if (name.contains(QLatin1String("CHAR")) || name.contains(QLatin1String("TEXT")) ||
        name.contains(QLatin1String("STRING")))
        return {FieldType::String, size};
    if (name.contains(QLatin1String("BLOB")) || name.contains(QLatin1String("RAW")) ||
        name.contains(QLatin1String("BINARY")))
        return {FieldType::Blob, 0};
    if (name.contains(QLatin1String("DATE")) || name.contains(QLatin1String("TIMESTAMP")))
        return {FieldType::DateTime, 0};
    if (name.contains(QLatin1String("BOOL")))
        return {FieldType::Boolean, 0};
    if (name.contains(QLatin1String("MONEY")) || name.contains(QLatin1String("CURRENCY")))
        return {FieldType::Currency, 0};
    if (name.contains(QLatin1String("INT")))
        return {FieldType::Integer, 0};
    return {FieldType::Float, 0, scale};
}

} // namespace

DeclaredType fieldTypeOfDeclared(const QString& declared)
{
    // Every open types each of its columns, and a schema declares few distinct types: the
    // answers are kept by text (a few hundred at most, per thread).
    thread_local QHash<QString, DeclaredType> known;
    if (const auto found = known.constFind(declared); found != known.cend())
        return *found;
    if (known.size() >= 512)
        known.clear();
    const DeclaredType type = parseDeclared(declared);
    known.insert(declared, type);
    return type;
}

DateTime dateTimeFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (auto engine = parseEngineDate(trimmed))
        return *engine;
    return StrToDateTime(trimmed);
}

namespace {

// Text typed into a number follows the library's format settings (decimal ',').
double floatOfText(const QString& text) { return StrToFloat(text); }

std::int64_t integerOfText(const QString& text) { return StrToInt(text); }

} // namespace

Variant convertToFieldType(const Variant& value, FieldType type)
{
    if (value.isNull())
        return value;
    const VarType from = value.type();
    switch (type) {
    case FieldType::Unknown:
        return value;
    case FieldType::String:
    case FieldType::Memo:
        if (from == VarType::String)
            return value;
        if (from == VarType::Blob)
            return Variant(QString::fromUtf8(value.AsBlob()));
        return Variant(value.AsString());
    case FieldType::Integer:
        if (from == VarType::Int64)
            return value;
        if (from == VarType::String) {
            const QString text = value.AsString().trimmed();
            if (text.isEmpty())
                return Variant();
            return Variant(integerOfText(text));
        }
        if (from == VarType::Double)
            return Variant(static_cast<std::int64_t>(Round(value.AsFloat())));
        return Variant(value.AsInt64());
    case FieldType::Float:
        if (from == VarType::Double)
            return value;
        if (from == VarType::String) {
            const QString text = value.AsString().trimmed();
            if (text.isEmpty())
                return Variant();
            return Variant(floatOfText(text));
        }
        if (from == VarType::DateTime)
            return Variant(value.AsDateTime().days());
        return Variant(value.AsFloat());
    case FieldType::Currency:
        if (from == VarType::Currency)
            return value;
        if (from == VarType::String) {
            const QString text = value.AsString().trimmed();
            if (text.isEmpty())
                return Variant();
            return Variant(Currency::fromString(text));
        }
        return Variant(value.AsCurrency());
    case FieldType::Boolean:
        if (from == VarType::Boolean)
            return value;
        if (from == VarType::String) {
            const QString text = value.AsString().trimmed();
            if (text.isEmpty())
                return Variant();
            if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1"))
                return Variant(true);
            if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
                return Variant(false);
            throw EConvertError(QStringLiteral("'%1' não é um valor lógico válido").arg(text));
        }
        return Variant(value.AsBoolean());
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: {
        DateTime result;
        if (from == VarType::DateTime) {
            result = value.AsDateTime();
        } else if (from == VarType::String) {
            const QString text = value.AsString().trimmed();
            if (text.isEmpty())
                return Variant();
            result = dateTimeFromText(text);
        } else if (value.isNumeric()) {
            result = DateTime(value.AsFloat());
        } else {
            result = value.AsDateTime();
        }
        if (type == FieldType::Date)
            result = result.datePart();
        else if (type == FieldType::Time)
            result = result.timePart();
        return Variant(result);
    }
    case FieldType::Blob:
        if (from == VarType::Blob)
            return value;
        if (from == VarType::String)
            return Variant::blob(value.AsString().toUtf8());
        return Variant::blob(value.AsBlob());
    }
    return value;
}

} // namespace torka::db
