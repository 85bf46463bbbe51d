#include "platform/net/soap/SoapMessage.h"

#include "platform/net/soap/SoapMessageClass.h"

#include <algorithm>
#include <limits>

namespace torka::net::soap {

namespace {


// Moves the objects an object holds into `into`, so that its destruction frees nothing below it.
void takeChildren(std::vector<SoapObject::Slot>& present, ObjectList& into)
{
    for (SoapObject::Slot& slot : present) {
        FieldValue& value = slot.value;
        if (auto* one = std::get_if<std::unique_ptr<SoapObject>>(&value)) {
            if (*one)
                into.push_back(std::move(*one));
        } else if (auto* many = std::get_if<ObjectList>(&value)) {
            for (auto& item : *many)
                if (item)
                    into.push_back(std::move(item));
            many->clear();
        }
    }
}

// Whether the value held (or about to be held) suits a field of the kind.
template <typename T> constexpr bool suits(Kind kind)
{
    switch (kind) {
    case Kind::String: return std::is_same_v<T, QString>;
    case Kind::Int: return std::is_same_v<T, qint32>;
    case Kind::Long: return std::is_same_v<T, qint64>;
    case Kind::Double: return std::is_same_v<T, double>;
    case Kind::Boolean: return std::is_same_v<T, bool>;
    case Kind::Decimal: return std::is_same_v<T, Decimal>;
    case Kind::DateTime: return std::is_same_v<T, XsDateTime>;
    case Kind::Bytes: return std::is_same_v<T, QByteArray>;
    case Kind::Any: return std::is_same_v<T, AnyValue>;
    case Kind::Enum: return std::is_same_v<T, EnumValue>;
    case Kind::Object: return std::is_same_v<T, std::unique_ptr<SoapObject>>;
    case Kind::ObjectArray: return std::is_same_v<T, ObjectList>;
    case Kind::StringArray: return std::is_same_v<T, QStringList>;
    case Kind::IntArray: return std::is_same_v<T, QList<qint32>>;
    case Kind::EnumArray: return std::is_same_v<T, QList<EnumValue>>;
    case Kind::AnyArray: return std::is_same_v<T, QList<AnyValue>>;
    }
    return false;
}

int enumIndex(const EnumInfo& e, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string_view wanted(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    for (std::size_t i = 0; i < e.values.size(); ++i)
        if (e.values[i] == wanted)
            return static_cast<int>(i);
    return -1;
}

} // namespace

SoapObject::SoapObject(const MessageClass& type) : type_(&type)
{
    if (type.fields().size() > std::numeric_limits<std::uint16_t>::max())
        throw SoapError(QStringLiteral("A classe %1 tem campos demais.").arg(WireText(type.wireName())));
}

SoapObject::~SoapObject()
{
    ObjectList pending;
    takeChildren(slots_, pending);
    while (!pending.empty()) {
        std::unique_ptr<SoapObject> next = std::move(pending.back());
        pending.pop_back();
        takeChildren(next->slots_, pending);
    }
}

const SoapObject::Slot* SoapObject::find(int i) const
{
    if (slots_.empty() || slots_.back().field < i)
        return nullptr;
    const auto at = std::lower_bound(slots_.begin(), slots_.end(), i,
                                     [](const Slot& slot, int field) { return slot.field < field; });
    return at != slots_.end() && at->field == i ? &*at : nullptr;
}

Presence SoapObject::presenceAt(int i) const
{
    const Slot* slot = find(i);
    return slot ? slot->presence : Presence::Absent;
}

const FieldValue& SoapObject::valueAt(int i) const
{
    static const FieldValue none;
    const Slot* slot = find(i);
    return slot ? slot->value : none;
}

int SoapObject::FieldIndex(std::string_view name) const
{
    const auto& fields = type_->fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name)
            return static_cast<int>(i);
    return -1;
}

std::size_t SoapObject::index(std::string_view field) const
{
    const int i = FieldIndex(field);
    if (i < 0)
        throw SoapError(QStringLiteral("A classe %1 não tem o campo %2.").arg(WireText(type_->wireName()), WireText(field)));
    return static_cast<std::size_t>(i);
}

std::size_t SoapObject::indexOf(std::string_view field, Kind kind) const
{
    const std::size_t i = index(field);
    if (type_->fields()[i].kind != kind)
        throw SoapError(QStringLiteral("O campo %1 de %2 é de outro tipo.").arg(WireText(field), WireText(type_->wireName())));
    return i;
}

template <typename T> const T* SoapObject::held(std::string_view field, Kind kind) const
{
    return std::get_if<T>(&valueAt(static_cast<int>(indexOf(field, kind))));
}

FieldValue& SoapObject::assignAt(int i, Presence presence)
{
    // Fields mostly come in the class's order: the next one goes at the end. A small
    // class gets room for all its fields at once, a wide one room for a few.
    if (slots_.empty() || slots_.back().field < i) {
        if (slots_.empty()) {
            const std::size_t fields = type_->fields().size();
            slots_.reserve(fields <= 8 ? fields : 4);
        }
        return slots_.emplace_back(static_cast<std::uint16_t>(i), presence).value;
    }
    const auto at = std::lower_bound(slots_.begin(), slots_.end(), i,
                                     [](const Slot& slot, int field) { return slot.field < field; });
    if (at != slots_.end() && at->field == i) {
        at->presence = presence;
        return at->value;
    }
    return slots_.emplace(at, static_cast<std::uint16_t>(i), presence)->value;
}

// Reads -----------------------------------------------------------------------

QString SoapObject::String(std::string_view f) const { const auto* v = held<QString>(f, Kind::String); return v ? *v : QString(); }
qint32 SoapObject::Int(std::string_view f) const { const auto* v = held<qint32>(f, Kind::Int); return v ? *v : 0; }
qint64 SoapObject::Long(std::string_view f) const { const auto* v = held<qint64>(f, Kind::Long); return v ? *v : 0; }
double SoapObject::Double(std::string_view f) const { const auto* v = held<double>(f, Kind::Double); return v ? *v : 0.0; }
bool SoapObject::Boolean(std::string_view f) const { const auto* v = held<bool>(f, Kind::Boolean); return v && *v; }
const Decimal* SoapObject::DecimalValue(std::string_view f) const { return held<Decimal>(f, Kind::Decimal); }
const XsDateTime* SoapObject::DateTime(std::string_view f) const { return held<XsDateTime>(f, Kind::DateTime); }
EnumValue SoapObject::Enum(std::string_view f) const { const auto* v = held<EnumValue>(f, Kind::Enum); return v ? *v : EnumValue{}; }
QStringList SoapObject::Strings(std::string_view f) const { const auto* v = held<QStringList>(f, Kind::StringArray); return v ? *v : QStringList(); }
QList<qint32> SoapObject::Ints(std::string_view f) const { const auto* v = held<QList<qint32>>(f, Kind::IntArray); return v ? *v : QList<qint32>(); }
QList<EnumValue> SoapObject::Enums(std::string_view f) const { const auto* v = held<QList<EnumValue>>(f, Kind::EnumArray); return v ? *v : QList<EnumValue>(); }
QByteArray SoapObject::Bytes(std::string_view f) const { const auto* v = held<QByteArray>(f, Kind::Bytes); return v ? *v : QByteArray(); }
AnyValue SoapObject::Any(std::string_view f) const { const auto* v = held<AnyValue>(f, Kind::Any); return v ? *v : AnyValue(); }
QList<AnyValue> SoapObject::Anys(std::string_view f) const { const auto* v = held<QList<AnyValue>>(f, Kind::AnyArray); return v ? *v : QList<AnyValue>(); }

QString SoapObject::EnumText(std::string_view field) const
{
    const std::size_t i = indexOf(field, Kind::Enum);
    const EnumValue value = Enum(field);
    if (!value.known())
        return value.text;
    const EnumInfo* e = type_->fieldEnum(static_cast<int>(i));
    return e && value.index < static_cast<int>(e->values.size()) ? WireText(e->values[static_cast<std::size_t>(value.index)]) : QString();
}

const SoapObject* SoapObject::Object(std::string_view f) const
{
    const auto* v = held<std::unique_ptr<SoapObject>>(f, Kind::Object);
    return v ? v->get() : nullptr;
}

SoapObject* SoapObject::Object(std::string_view f)
{
    const auto* v = held<std::unique_ptr<SoapObject>>(f, Kind::Object);
    return v ? v->get() : nullptr;
}

const ObjectList& SoapObject::Objects(std::string_view f) const
{
    static const ObjectList none;
    const auto* v = held<ObjectList>(f, Kind::ObjectArray);
    return v ? *v : none;
}

// Writes ----------------------------------------------------------------------

namespace {
template <typename T> void store(SoapObject& o, std::string_view field, T value)
{
    const int i = o.FieldIndex(field);
    if (i < 0 || !suits<T>(o.type().fields()[static_cast<std::size_t>(i)].kind))
        throw SoapError(QStringLiteral("O campo %1 de %2 não existe ou é de outro tipo.")
                            .arg(WireText(field), WireText(o.type().wireName())));
    o.assignAt(i) = std::move(value);
}
} // namespace

void SoapObject::Set(std::string_view f, const QString& v) { store(*this, f, v); }
void SoapObject::Set(std::string_view f, qint32 v) { store(*this, f, v); }
void SoapObject::Set(std::string_view f, qint64 v) { store(*this, f, v); }
void SoapObject::Set(std::string_view f, double v) { store(*this, f, v); }
void SoapObject::Set(std::string_view f, bool v) { store(*this, f, v); }
void SoapObject::Set(std::string_view f, const Decimal& v) { store(*this, f, v); }
void SoapObject::Set(std::string_view f, const XsDateTime& v) { store(*this, f, v); }
void SoapObject::Set(std::string_view f, const QStringList& v) { store(*this, f, v); }
void SoapObject::Set(std::string_view f, const QList<qint32>& v) { store(*this, f, v); }
void SoapObject::Set(std::string_view f, const QByteArray& v) { store(*this, f, v); }
void SoapObject::Set(std::string_view f, const AnyValue& v) { store(*this, f, v); }
void SoapObject::Set(std::string_view f, const QList<AnyValue>& v) { store(*this, f, v); }

void SoapObject::SetEnum(std::string_view field, const QString& text)
{
    const std::size_t i = indexOf(field, Kind::Enum);
    const int position = enumIndex(*type_->fieldEnum(static_cast<int>(i)), text);
    if (position < 0)
        throw SoapError(QStringLiteral("'%1' não é um valor de %2.").arg(text, WireText(type_->fields()[i].type)));
    assignAt(static_cast<int>(i)) = EnumValue{position, {}};
}

void SoapObject::SetEnums(std::string_view field, const QStringList& texts)
{
    const std::size_t i = indexOf(field, Kind::EnumArray);
    QList<EnumValue> values;
    for (const QString& text : texts) {
        const int position = enumIndex(*type_->fieldEnum(static_cast<int>(i)), text);
        if (position < 0)
            throw SoapError(QStringLiteral("'%1' não é um valor de %2.").arg(text, WireText(type_->fields()[i].type)));
        values.append(EnumValue{position, {}});
    }
    assignAt(static_cast<int>(i)) = std::move(values);
}

void SoapObject::Set(std::string_view field, std::unique_ptr<SoapObject> object)
{
    const std::size_t i = indexOf(field, Kind::Object);
    if (object && !object->type().IsA(*type_->fieldClass(static_cast<int>(i))))
        throw SoapError(QStringLiteral("O campo %1 não aceita um objeto de %2.").arg(WireText(field), WireText(object->type().wireName())));
    assignAt(static_cast<int>(i)) = std::move(object);
}

void SoapObject::Set(std::string_view field, ObjectList items)
{
    const std::size_t i = indexOf(field, Kind::ObjectArray);
    for (const auto& item : items)
        if (item && !item->type().IsA(*type_->fieldClass(static_cast<int>(i))))
            throw SoapError(QStringLiteral("O campo %1 não aceita um item de %2.").arg(WireText(field), WireText(item->type().wireName())));
    assignAt(static_cast<int>(i)) = std::move(items);
}

void SoapObject::Append(std::string_view field, std::unique_ptr<SoapObject> object)
{
    const std::size_t i = indexOf(field, Kind::ObjectArray);
    if (!object || !object->type().IsA(*type_->fieldClass(static_cast<int>(i))))
        throw SoapError(QStringLiteral("O campo %1 não aceita esse item.").arg(WireText(field)));
    FieldValue& value = assignAt(static_cast<int>(i));
    if (!std::holds_alternative<ObjectList>(value))
        value = ObjectList();
    std::get<ObjectList>(value).push_back(std::move(object));
}

SoapObject& SoapObject::New(std::string_view field)
{
    const int i = static_cast<int>(index(field));
    const Kind kind = type_->fields()[static_cast<std::size_t>(i)].kind;
    auto object = std::make_unique<SoapObject>(*type_->fieldClass(i));
    SoapObject& made = *object;
    if (kind == Kind::ObjectArray)
        Append(field, std::move(object));
    else
        Set(field, std::move(object));
    return made;
}

void SoapObject::SetNil(std::string_view field)
{
    const std::size_t i = index(field);
    if (!type_->fields()[i].nillable())
        throw SoapError(QStringLiteral("O campo %1 de %2 não aceita nil.").arg(WireText(field), WireText(type_->wireName())));
    assignAt(static_cast<int>(i), Presence::Nil) = std::monostate();  // an object held before goes with its tree
}

} // namespace torka::net::soap
