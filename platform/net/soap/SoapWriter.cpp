// The envelope writer (see SoapEnvelope.h). Namespaces get the prefixes ns1,
// ns2 ... where they are first needed; an element whose children are in
// another namespace declares theirs, so that items of a long array do not
// each declare it again.
#include "platform/net/soap/SoapEnvelope.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace torka::net::soap {

namespace {

// The envelope's text gathered in a small block and handed to the array a block at a time: an
// envelope of many thousand fields is written with a few hundred appends instead of one a piece.
class Saida {
public:
    explicit Saida(QByteArray& out) : out_(out) {}
    ~Saida() { flush(); }
    Saida(const Saida&) = delete;
    Saida& operator=(const Saida&) = delete;

    Saida& operator+=(char c)
    {
        if (n_ == Tamanho)
            flush();
        bloco_[n_++] = c;
        return *this;
    }
    Saida& operator+=(const char* s) { return append(s, static_cast<qsizetype>(std::strlen(s))); }
    Saida& operator+=(const QByteArray& b) { return append(b.constData(), b.size()); }
    Saida& append(const char* s, qsizetype n)
    {
        if (n > Tamanho - n_) {
            flush();
            if (n >= Tamanho) {
                out_.append(s, n);
                return *this;
            }
        }
        std::memcpy(bloco_ + n_, s, static_cast<size_t>(n));
        n_ += n;
        return *this;
    }
    void flush()
    {
        if (n_ > 0)
            out_.append(bloco_, n_);
        n_ = 0;
    }

private:
    static constexpr qsizetype Tamanho = 8192;
    QByteArray& out_;
    char bloco_[Tamanho];
    qsizetype n_ = 0;
};

// The kinds whose text is a value of their own, not a reference or a list.
bool IsValueKind(Kind kind)
{
    switch (kind) {
    case Kind::Int:
    case Kind::Long:
    case Kind::Double:
    case Kind::Boolean:
    case Kind::Decimal:
    case Kind::DateTime:
    case Kind::Enum: return true;
    default: return false;
    }
}

class Writer {
public:
    Writer(QByteArray& out, EnvelopeStyle style) : out_(out), style_(style) {}

    void envelope(const SoapObject& message, std::string_view name, std::string_view ns)
    {
        const bool rpc = style_.style == Style::Rpc;
        out_ += "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
        out_ += "<soap:Envelope xmlns:soap=\"";
        append(style_.version == SoapVersion::Soap12 ? ns::Soap12 : ns::Soap11);
        out_ += "\" xmlns:xsi=\"";
        append(ns::Xsi);
        out_ += "\" xmlns:xsd=\"";
        append(ns::Xsd);
        if (rpc) {
            out_ += "\" xmlns:soapenc=\"";
            append(ns::SoapEncoding);
        }
        out_ += "\"><soap:Body";
        if (rpc) {
            out_ += " soap:encodingStyle=\"";
            append(ns::SoapEncoding);
            out_ += '"';
        }
        out_ += '>';
        const std::size_t mark = open(ns, name, fieldNs(message.type()));
        out_ += '>';
        fields(message);
        close(ns, name, mark);
        out_ += "</soap:Body></soap:Envelope>";
    }

private:
    bool rpc() const { return style_.style == Style::Rpc; }
    // The namespace of a class's field elements: the class's own, or none in RPC.
    std::string_view fieldNs(const MessageClass& k) const { return rpc() ? std::string_view() : k.ns(); }

    void append(std::string_view text) { out_.append(text.data(), static_cast<qsizetype>(text.size())); }
    void number(qint64 n)
    {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, n);
        out_.append(digits, result.ptr - digits);
    }
    void real(double v)
    {
        if (!std::isfinite(v)) {
            out_ += WriteDouble(v).toLatin1();
            return;
        }
        char digits[32];
        const auto result = std::to_chars(digits, digits + sizeof digits, v);  // the shortest text that reads back the same
        out_.append(digits, result.ptr - digits);
    }

    int prefixOf(std::string_view ns) const
    {
        for (auto it = declared_.rbegin(); it != declared_.rend(); ++it)
            if (it->first == ns)
                return it->second;
        return 0;
    }
    void declare(std::string_view ns)
    {
        const int p = ++lastPrefix_;
        declared_.emplace_back(ns, p);
        out_ += " xmlns:ns";
        number(p);
        out_ += "=\"";
        append(ns);
        out_ += '"';
    }
    void qualifiedName(std::string_view ns, std::string_view name)
    {
        if (!ns.empty()) {
            out_ += "ns";
            number(prefixOf(ns));
            out_ += ':';
        }
        append(name);
    }
    // Opens `<name` (attributes may follow; the caller writes '>'). Declares the
    // element's namespace and `childNs` where they are not yet in scope.
    std::size_t open(std::string_view ns, std::string_view name, std::string_view childNs = {})
    {
        const std::size_t mark = declared_.size();
        const bool declareOwn = !ns.empty() && prefixOf(ns) == 0;
        if (declareOwn)
            declared_.emplace_back(ns, ++lastPrefix_);
        out_ += '<';
        qualifiedName(ns, name);
        if (declareOwn) {
            out_ += " xmlns:ns";
            number(declared_.back().second);
            out_ += "=\"";
            append(ns);
            out_ += '"';
        }
        if (!childNs.empty() && prefixOf(childNs) == 0)
            declare(childNs);
        return mark;
    }
    void close(std::string_view ns, std::string_view name, std::size_t mark)
    {
        out_ += "</";
        qualifiedName(ns, name);
        out_ += '>';
        declared_.resize(mark);
    }
    void typeAttribute(std::string_view typeNs, std::string_view type)
    {
        if (typeNs == ns::Xsd) {
            out_ += " xsi:type=\"xsd:";
        } else {
            if (prefixOf(typeNs) == 0)
                declare(typeNs);
            out_ += " xsi:type=\"ns";
            number(prefixOf(typeNs));
            out_ += ':';
        }
        append(type);
        out_ += '"';
    }

    void text(const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        const char* run = utf8.constData();  // the stretch to copy as it stands
        const char* end = run + utf8.size();
        for (const char* c = run; c != end; ++c) {
            const char* escaped = nullptr;
            switch (*c) {
            case '&': escaped = "&amp;"; break;
            case '<': escaped = "&lt;"; break;
            case '>': escaped = "&gt;"; break;
            case '\r': escaped = "&#13;"; break;
            case '\t':
            case '\n': continue;
            default:
                if (static_cast<unsigned char>(*c) < 0x20)
                    throw SoapValueError(QStringLiteral("O texto '%1' tem um caractere de controle, que o XML não representa.")
                                             .arg(value.left(40)));
                continue;
            }
            out_.append(run, c - run);
            out_ += escaped;
            run = c + 1;
        }
        out_.append(run, end - run);
    }

    static std::string_view xsdType(Kind kind)
    {
        switch (kind) {
        case Kind::String: return "string";
        case Kind::Int: return "int";
        case Kind::Long: return "long";
        case Kind::Double: return "double";
        case Kind::Boolean: return "boolean";
        case Kind::Decimal: return "decimal";
        case Kind::DateTime: return "dateTime";
        case Kind::Bytes: return "base64Binary";
        default: return {};
        }
    }

    QString enumText(const EnumInfo* e, const EnumValue& v, std::string_view field)
    {
        if (!e || !v.known() || v.index >= static_cast<int>(e->values.size()))
            throw SoapError(QStringLiteral("O campo %1 tem o valor '%2', que a enumeração não tem.").arg(WireText(field), v.text));
        return WireText(e->values[static_cast<std::size_t>(v.index)]);
    }

    // A simple value's content (the element is open, without its '>').
    void simple(Kind kind, const FieldValue& value, const EnumInfo* e, std::string_view field)
    {
        if (rpc() && !xsdType(kind).empty())
            typeAttribute(ns::Xsd, xsdType(kind));
        if (kind == Kind::Enum && rpc() && e)
            typeAttribute(e->ns, e->wireName);
        if (kind == Kind::Any) {
            const auto* any = std::get_if<AnyValue>(&value);
            if (any && !any->type.isEmpty())
                typeAttribute(ns::Xsd, any->type.toStdString());  // copied: the prefix is all that stays
        }
        out_ += '>';
        switch (kind) {
        case Kind::String: if (const auto* v = std::get_if<QString>(&value)) text(*v); break;
        case Kind::Int: number(std::holds_alternative<qint32>(value) ? std::get<qint32>(value) : 0); break;
        case Kind::Long: number(std::holds_alternative<qint64>(value) ? std::get<qint64>(value) : 0); break;
        case Kind::Double: real(std::holds_alternative<double>(value) ? std::get<double>(value) : 0.0); break;
        case Kind::Boolean: out_ += (std::holds_alternative<bool>(value) && std::get<bool>(value)) ? "true" : "false"; break;
        case Kind::Decimal: out_ += (std::holds_alternative<Decimal>(value) ? std::get<Decimal>(value) : Decimal()).text().toLatin1(); break;
        case Kind::DateTime:
            // Never assigned: the type's least value, as a WCF service writes an empty date.
            if (const auto* v = std::get_if<XsDateTime>(&value))
                out_ += WriteDateTime(*v).toLatin1();
            else
                out_ += "0001-01-01T00:00:00";
            break;
        case Kind::Bytes: if (const auto* v = std::get_if<QByteArray>(&value)) out_ += v->toBase64(); break;
        case Kind::Any: if (const auto* v = std::get_if<AnyValue>(&value)) text(v->text); break;
        case Kind::Enum: text(enumText(e, std::holds_alternative<EnumValue>(value) ? std::get<EnumValue>(value) : EnumValue{}, field)); break;
        default: break;
        }
    }

    void nil()
    {
        out_ += " xsi:nil=\"true\"/>";
    }

    void object(std::string_view ns, std::string_view name, const SoapObject& o, const MessageClass& declared)
    {
        const std::size_t mark = open(ns, name, fieldNs(o.type()));
        if (rpc() || &o.type() != &declared)
            typeAttribute(o.type().ns(), o.type().wireName());
        out_ += '>';
        fields(o);
        close(ns, name, mark);
    }

    void fields(const SoapObject& o)
    {
        const MessageClass& k = o.type();
        const std::string_view ns = fieldNs(k);
        const auto& table = k.fields();
        // The present fields stand in the class's order: walked beside the table.
        const auto& present = o.present();
        auto slot = present.begin();
        static const FieldValue none;
        for (int i = 0; i < static_cast<int>(table.size()); ++i) {
            const FieldInfo& f = table[static_cast<std::size_t>(i)];
            const bool here = slot != present.end() && slot->field == i;
            if (!here && !f.required())
                continue;
            field(ns, f, here ? slot->presence : Presence::Absent, here ? slot->value : none, k.fieldClass(i), k.fieldEnum(i));
            if (here)
                ++slot;
        }
    }

    void field(std::string_view ns, const FieldInfo& f, Presence presence, const FieldValue& value,
               const MessageClass* fieldClass, const EnumInfo* e)
    {
        const auto* held = std::get_if<std::unique_ptr<SoapObject>>(&value);
        // A required value that may go nil and was never assigned goes nil.
        const bool unassignedValue = presence == Presence::Absent && IsValueKind(f.kind);
        // A present object field without an object (and a required one never assigned) is nil.
        if (presence == Presence::Nil || (unassignedValue && f.nillable()) || (f.kind == Kind::Object && !(held && *held))) {
            const std::size_t mark = open(ns, f.name);
            nil();
            declared_.resize(mark);
            return;
        }
        switch (f.kind) {
        case Kind::Object:
            object(ns, f.name, *std::get<std::unique_ptr<SoapObject>>(value), *fieldClass);
            return;
        case Kind::ObjectArray: array(ns, f, value, fieldClass); return;
        case Kind::StringArray:
        case Kind::IntArray:
        case Kind::EnumArray:
        case Kind::AnyArray: valueArray(ns, f, value, e); return;
        default: {
            const std::size_t mark = open(ns, f.name);
            simple(f.kind, value, e, f.name);
            close(ns, f.name, mark);
        }
        }
    }

    void arrayType(std::string_view itemNs, std::string_view itemType, qsizetype count)
    {
        out_ += " xsi:type=\"soapenc:Array\" soapenc:arrayType=\"";
        if (itemNs == ns::Xsd) {
            out_ += "xsd:";
        } else {
            out_ += "ns";
            number(prefixOf(itemNs));
            out_ += ':';
        }
        append(itemType);
        out_ += '[';
        number(count);
        out_ += "]\"";
    }

    void array(std::string_view ns, const FieldInfo& f, const FieldValue& value, const MessageClass* itemClass)
    {
        static const ObjectList none;
        const auto* list = std::get_if<ObjectList>(&value);
        const ObjectList& items = list ? *list : none;
        if (f.unwrapped() && !rpc()) {
            // Each item is an element of the field's own name; nothing wraps them.
            for (const auto& item : items) {
                if (item) {
                    object(ns, f.name, *item, *itemClass);
                } else {
                    const std::size_t itemMark = open(ns, f.name);
                    nil();
                    declared_.resize(itemMark);
                }
            }
            return;
        }
        const std::string_view itemNs = rpc() ? std::string_view() : itemClass->ns();
        const std::string_view itemName = rpc() ? std::string_view("item") : f.itemName;
        const std::size_t mark = open(ns, f.name, rpc() ? itemClass->ns() : itemNs);
        if (rpc())
            arrayType(itemClass->ns(), itemClass->wireName(), static_cast<qsizetype>(items.size()));
        out_ += '>';
        for (const auto& item : items) {
            if (item) {
                object(itemNs, itemName, *item, *itemClass);
            } else {
                const std::size_t itemMark = open(itemNs, itemName);
                nil();
                declared_.resize(itemMark);
            }
        }
        close(ns, f.name, mark);
    }

    void valueArray(std::string_view ns, const FieldInfo& f, const FieldValue& value, const EnumInfo* e)
    {
        Kind itemKind = Kind::String;
        std::string_view itemNs = f.itemNs;
        if (f.kind == Kind::IntArray)
            itemKind = Kind::Int;
        else if (f.kind == Kind::EnumArray)
            itemKind = Kind::Enum, itemNs = e ? e->ns : std::string_view();
        else if (f.kind == Kind::AnyArray)
            itemKind = Kind::Any;
        if (rpc())
            itemNs = {};
        const std::string_view itemName = rpc() ? std::string_view("item") : f.itemName;
        // An RPC array of enumeration values names their type in its arrayType.
        const std::size_t mark = open(ns, f.name, rpc() && itemKind == Kind::Enum && e ? e->ns : itemNs);
        std::vector<FieldValue> items;
        if (const auto* v = std::get_if<QStringList>(&value))
            for (const QString& s : *v) items.emplace_back(s);
        if (const auto* v = std::get_if<QList<qint32>>(&value))
            for (qint32 n : *v) items.emplace_back(n);
        if (const auto* v = std::get_if<QList<EnumValue>>(&value))
            for (const EnumValue& n : *v) items.emplace_back(n);
        if (const auto* v = std::get_if<QList<AnyValue>>(&value))
            for (const AnyValue& n : *v) items.emplace_back(n);
        if (rpc()) {
            if (itemKind == Kind::Enum && e)
                arrayType(e->ns, e->wireName, static_cast<qsizetype>(items.size()));
            else
                arrayType(ns::Xsd, itemKind == Kind::Any ? "anyType" : xsdType(itemKind), static_cast<qsizetype>(items.size()));
        }
        out_ += '>';
        for (const FieldValue& item : items) {
            const std::size_t itemMark = open(itemNs, itemName);
            simple(itemKind, item, e, f.name);
            close(itemNs, itemName, itemMark);
        }
        close(ns, f.name, mark);
    }

    Saida out_;
    EnvelopeStyle style_;
    std::vector<std::pair<std::string_view, int>> declared_;
    int lastPrefix_ = 0;
};

} // namespace

QByteArray WriteEnvelope(const SoapObject& message, std::string_view elementName, std::string_view elementNs,
                         EnvelopeStyle style)
{
    QByteArray out;
    out.reserve(4096);
    Writer(out, style).envelope(message, elementName, elementNs);
    return out;
}

QByteArray WriteRequest(const RegisteredInterface& in, const RegisteredOperation& op, const SoapObject& parameters)
{
    if (&parameters.type() != op.parameters)
        throw SoapError(QStringLiteral("Os parâmetros não são os da operação %1.").arg(WireText(op.info->name)));
    return WriteEnvelope(parameters, op.info->name, in.info->ns, {in.info->style, in.info->version});
}

} // namespace torka::net::soap
