// Query parameters: the ":name" markers of a statement, parsed by the dataset
// layer itself.
//
// Parsing rules: a marker is ':' followed by a name of letters, digits, '_', '$'
// or '#' (":1" is a name); names compare without letter case and one parameter
// stands for every use of its name; "::" is a literal colon; markers inside
// comments ("--" to the end of the line, "/* */") and inside string literals or
// double-quoted identifiers are text; ":=" (PL/SQL assignment) is text.
#pragma once

#include "platform/db/Dialect.h"
#include "platform/db/FieldType.h"
#include "platform/values/Variant.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace torka::db {

struct ParsedStatement {
    // The statement for the dialect: markers as ":name" in lower case, "::" as ":".
    QString text;
    // Parameter names in order of first use, as first written.
    QStringList names;
};

ParsedStatement parseStatement(const QString& sql);

enum class ParamType { Unknown, Input, Output, InputOutput, Result };

class Param {
public:
    Param() = default;
    explicit Param(QString name, FieldType type = FieldType::Unknown, ParamType kind = ParamType::Input)
        : name_(std::move(name)), dataType_(type), paramType_(kind) {}

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    FieldType DataType() const { return dataType_; }
    void SetDataType(FieldType type) { dataType_ = type; }
    ParamType GetParamType() const { return paramType_; }
    void SetParamType(ParamType kind) { paramType_ = kind; }
    // A value (Null included) was given.
    bool Bound() const { return bound_; }
    void SetBound(bool bound) { bound_ = bound; }

    bool IsNull() const { return value_.isNull(); }
    const Variant& Value() const { return value_; }
    // Keeps the data type when one is set; otherwise takes the value's own.
    void SetValue(const Variant& value);
    void Clear();  // Null, keeping the data type

    QString AsString() const { return value_.AsString(); }
    int AsInteger() const { return value_.AsInteger(); }
    std::int64_t AsLargeInt() const { return value_.AsInt64(); }
    double AsFloat() const { return value_.AsFloat(); }
    torka::Currency AsCurrency() const { return value_.AsCurrency(); }
    torka::DateTime AsDateTime() const { return value_.AsDateTime(); }
    bool AsBoolean() const { return value_.AsBoolean(); }
    QByteArray AsBlob() const { return value_.AsBlob(); }

    // Each setter also sets the data type.
    void SetAsString(const QString& value) { set(FieldType::String, Variant(value)); }
    void SetAsMemo(const QString& value) { set(FieldType::Memo, Variant(value)); }
    void SetAsInteger(std::int64_t value) { set(FieldType::Integer, Variant(value)); }
    void SetAsFloat(double value) { set(FieldType::Float, Variant(value)); }
    void SetAsCurrency(torka::Currency value) { set(FieldType::Currency, Variant(value)); }
    void SetAsDate(torka::DateTime value) { set(FieldType::Date, Variant(value.datePart())); }
    void SetAsTime(torka::DateTime value) { set(FieldType::Time, Variant(value.timePart())); }
    void SetAsDateTime(torka::DateTime value) { set(FieldType::DateTime, Variant(value)); }
    void SetAsBoolean(bool value) { set(FieldType::Boolean, Variant(value)); }
    void SetAsBlob(const QByteArray& value) { set(FieldType::Blob, Variant::blob(value)); }

    // The value converted to the data type, as it is bound to the engine.
    Variant engineValue() const;
    // The name as the engine binds it (engineParameterName), made once while the name stays.
    const QString& engineName() const;

private:
    void set(FieldType type, Variant value)
    {
        dataType_ = type;
        value_ = std::move(value);
        bound_ = true;
    }

    QString name_;
    FieldType dataType_ = FieldType::Unknown;
    ParamType paramType_ = ParamType::Input;
    Variant value_;
    bool bound_ = false;
    // engineName and the name it was made from, held so that its text cannot be another's.
    mutable QString engineName_;
    mutable QString engineNameOf_;
};

class ParamList {
public:
    ParamList() = default;
    ParamList(const ParamList& other) { Assign(other); }
    ParamList& operator=(const ParamList& other)
    {
        if (this != &other)
            Assign(other);
        return *this;
    }

    int Count() const { return static_cast<int>(items_.size()); }
    Param& operator[](int index);
    const Param& operator[](int index) const;
    Param& Items(int index) { return (*this)[index]; }
    // Letter case ignored; nullptr / a DatabaseError when there is none.
    Param* FindParam(const QString& name);
    const Param* FindParam(const QString& name) const;
    Param& ParamByName(const QString& name);
    const Param& ParamByName(const QString& name) const;
    Param& CreateParam(FieldType type, const QString& name, ParamType kind = ParamType::Input);
    void Clear() { items_.clear(); }
    // Copies names, types and values.
    void Assign(const ParamList& other);
    // Copies types and values into the parameters of the same names.
    void AssignValues(const ParamList& other);

    // Values by lower-case name, for the engine; raises a DatabaseError naming
    // the first input parameter that was never given a value.
    ParameterValues engineValues() const;
    // Writes values back by name (output parameters of procedures).
    void takeValues(const ParameterValues& values);

private:
    std::vector<std::unique_ptr<Param>> items_;
};

} // namespace torka::db
