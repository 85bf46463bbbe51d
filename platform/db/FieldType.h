// Data types of fields and parameters, as the original's field types.
#pragma once

#include "platform/values/Variant.h"

#include <QString>

namespace torka::db {

enum class FieldType {
    Unknown,
    String,    // text of at most Size characters (Size 0: no limit)
    Integer,   // whole number (64-bit)
    Float,     // double
    Currency,  // fixed point, four decimals
    Boolean,
    Date,      // date-time whose time is midnight
    Time,      // time of day
    DateTime,
    Memo,      // long text
    Blob,      // bytes
};

const char* FieldTypeName(FieldType type);

struct DeclaredType {
    FieldType type = FieldType::Unknown;
    int size = 0;
    int scale = -1;  // the decimals of NUMBER(p,s); -1 when the declaration gives none
};

// The field type of a declared column type: VARCHAR2(30) and CHAR(n) are String of
// that size, NUMBER/NUMERIC/DECIMAL/FLOAT/REAL are Float (whatever their scale, as
// the original's engine read Oracle numbers), INTEGER/INT/SMALLINT are Integer,
// DATE/TIMESTAMP/DATETIME are DateTime, CLOB/LONG Memo, BLOB/RAW Blob. Unknown
// for an empty declared type.
DeclaredType fieldTypeOfDeclared(const QString& declared);

// Converts a value to the storage form of a field type: String/Memo hold
// QString, Integer Int64, Float Double, Currency Currency, Date/Time/DateTime
// DateTime, Boolean bool, Blob Blob. Empty text into a number or date type gives
// Null; text that is not a number (or date) raises EConvertError. Null stays Null.
Variant convertToFieldType(const Variant& value, FieldType type);

// Reads a date from text: the engine's "YYYY-MM-DD HH:MM:SS" or the library's
// "dd/mm/yyyy [hh:nn[:ss]]". Raises EConvertError for other text.
DateTime dateTimeFromText(const QString& text);

} // namespace torka::db
