// Message objects: one SoapObject per complex value, of a registered message
// class (a ClassInfo table, see SoapContract.h). A field is absent, holds a
// value, or is nil; a new object has every field absent. Assigning a field,
// even an empty text or a zero, makes it present; nothing makes it absent
// again. Only present fields are written (and required fields always).
//
// An object owns everything it holds: the objects of its object fields and
// the items of its object arrays. Assigning an object hands it to the field.
// Destroying the top object of a tree destroys the whole tree, however deep,
// without recursion.
//
// Only the fields that are present take room: an object of a class of 269
// fields that a reply sends empty costs no more than one of a single field,
// so that the tree a reply builds grows with the reply, not with its classes.
//
// Accessors name fields by their wire name; a name the class lacks or a
// value of another kind is a fault of the program and raises SoapError.
#pragma once

#include "platform/net/soap/SoapContract.h"
#include "platform/net/soap/SoapValues.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <variant>
#include <vector>

namespace torka::net::soap {

class MessageClass;
class SoapObject;

// A fault of the program: a field the class lacks, a value of another kind,
// a type nobody registered.
class SoapError : public Exception {
public:
    using Exception::Exception;
};

// One value of an enumeration: its position, or -1 for a text the contract
// lacks (kept in `text`, so that a newer service's value is seen, not lost).
struct EnumValue {
    int index = 0;
    QString text;
    bool known() const { return index >= 0; }
    bool operator==(const EnumValue&) const = default;
};

// An untyped value: its text and the XML Schema type it came with ("string", "int"...; empty: none).
struct AnyValue {
    QString type;
    QString text;
    bool operator==(const AnyValue&) const = default;
};

using ObjectList = std::vector<std::unique_ptr<SoapObject>>;
using FieldValue = std::variant<std::monostate, QString, qint32, qint64, double, bool, Decimal, XsDateTime, EnumValue,
                                std::unique_ptr<SoapObject>, ObjectList, QStringList, QList<qint32>, QList<EnumValue>,
                                QByteArray, AnyValue, QList<AnyValue>>;

enum class Presence : std::uint8_t { Absent, Value, Nil };

class SoapObject {
public:
    // One present field: its position in the class, its mark and its value.
    struct Slot {
        Slot(std::uint16_t f, Presence p) : field(f), presence(p) {}
        std::uint16_t field;
        Presence presence;
        FieldValue value;
    };

    explicit SoapObject(const MessageClass& type);
    ~SoapObject();
    SoapObject(const SoapObject&) = delete;
    SoapObject& operator=(const SoapObject&) = delete;

    const MessageClass& type() const { return *type_; }

    // The field's position in the class; -1 when the class lacks it.
    int FieldIndex(std::string_view name) const;
    Presence presence(std::string_view field) const { return presenceAt(static_cast<int>(index(field))); }
    bool IsPresent(std::string_view field) const { return presence(field) != Presence::Absent; }
    bool IsNil(std::string_view field) const { return presence(field) == Presence::Nil; }

    // Reads: the field's value, its empty value (empty text, 0, false, the first
    // enumeration value, no object, no items) when absent or nil.
    QString String(std::string_view field) const;
    qint32 Int(std::string_view field) const;
    qint64 Long(std::string_view field) const;
    double Double(std::string_view field) const;
    bool Boolean(std::string_view field) const;
    const Decimal* DecimalValue(std::string_view field) const;    // none when absent or nil
    const XsDateTime* DateTime(std::string_view field) const;     // none when absent or nil
    EnumValue Enum(std::string_view field) const;
    QString EnumText(std::string_view field) const;               // the wire text
    const SoapObject* Object(std::string_view field) const;       // none when absent or nil
    SoapObject* Object(std::string_view field);
    const ObjectList& Objects(std::string_view field) const;     // a nil item is a null entry
    QStringList Strings(std::string_view field) const;
    QList<qint32> Ints(std::string_view field) const;
    QList<EnumValue> Enums(std::string_view field) const;
    QByteArray Bytes(std::string_view field) const;
    AnyValue Any(std::string_view field) const;
    QList<AnyValue> Anys(std::string_view field) const;

    // Writes: store the value and make the field present.
    void Set(std::string_view field, const QString& value);
    void Set(std::string_view field, const char* value) { Set(field, QString::fromUtf8(value)); }
    void Set(std::string_view field, qint32 value);
    void Set(std::string_view field, qint64 value);
    void Set(std::string_view field, double value);
    void Set(std::string_view field, bool value);
    void Set(std::string_view field, const Decimal& value);
    void Set(std::string_view field, const XsDateTime& value);
    void Set(std::string_view field, const QStringList& value);
    void Set(std::string_view field, const QList<qint32>& value);
    void Set(std::string_view field, const QByteArray& value);
    void Set(std::string_view field, const AnyValue& value);
    void Set(std::string_view field, const QList<AnyValue>& value);
    // An enumeration field by its wire text; a text the enumeration lacks raises SoapError.
    void SetEnum(std::string_view field, const QString& text);
    void SetEnums(std::string_view field, const QStringList& texts);
    // An object field takes the object (of the field's class or an heir of it).
    void Set(std::string_view field, std::unique_ptr<SoapObject> object);
    // A new object of the field's class, held by the field (or, for an array, appended to it).
    SoapObject& New(std::string_view field);
    // An object array takes the items (each of the field's class or an heir of it; none: a nil item).
    void Set(std::string_view field, ObjectList items);
    // Appends an object to an object array.
    void Append(std::string_view field, std::unique_ptr<SoapObject> object);
    // A nillable field present with no value (xsi:nil="true").
    void SetNil(std::string_view field);

    // By position, for the reader and writer, which walk the class's table.
    Presence presenceAt(int i) const;
    const FieldValue& valueAt(int i) const;  // an empty value when absent
    FieldValue& assignAt(int i, Presence presence = Presence::Value);
    // The present fields, in the class's order.
    const std::vector<Slot>& present() const { return slots_; }
    // The places for present fields the object holds, and giving back those it
    // does not use (the reply reader's, once an object is read).
    std::size_t room() const { return slots_.capacity(); }
    void fit()
    {
        if (slots_.capacity() > slots_.size())
            slots_.shrink_to_fit();
    }


private:
    std::size_t index(std::string_view field) const;
    std::size_t indexOf(std::string_view field, Kind kind) const;
    template <typename T> const T* held(std::string_view field, Kind kind) const;
    const Slot* find(int i) const;

    const MessageClass* type_;
    std::vector<Slot> slots_;  // the present fields, in the class's order
};

} // namespace torka::net::soap
