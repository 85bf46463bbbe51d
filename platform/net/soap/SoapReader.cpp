// The reply reader (see SoapEnvelope.h), on XmlPullReader: it reads the reply
// once, from the start to the end, building the objects as it goes;
// SOAP-encoded references (href="#id") are filled when the element with that
// id comes, later in the body.
#include "platform/net/soap/SoapEnvelope.h"
#include "platform/net/soap/XmlPullReader.h"

namespace torka::net::soap {

namespace {

using Token = XmlPullReader::Token;

// A reference of a SOAP-encoded reply waiting for its element.
struct Pending {
    std::string id;
    SoapObject* holder;
    int field;
    int item;  // -1: the field itself; else the position in its array
    const MessageClass* type;
};

class Reader {
public:
    Reader(const Registry& registry, const QByteArray& body, const ReadLimits& limits, bool rpc)
        : registry_(registry), xml_(std::string_view(body.constData(), static_cast<std::size_t>(body.size())), limits.maxDepth),
          rpc_(rpc)
    {
    }

    [[noreturn]] void fail(const QString& why) { throw XmlPullError(why); }

    // The next child of the current element: true at its start, false at the parent's end.
    bool child()
    {
        const Token t = xml_.next();
        if (t == Token::EndOfDocument)
            fail(QStringLiteral("a resposta veio cortada"));
        return t == Token::Start;
    }

    bool isNil()
    {
        return xml_.attribute(ns::Xsi, "nil", scratch_) && (scratch_ == "true" || scratch_ == "1");
    }

    // The class an element stands for: the declared one, or the heir its xsi:type names.
    const MessageClass& classOf(const MessageClass& declared)
    {
        if (!xml_.attribute(ns::Xsi, "type", scratch_))
            return declared;
        const std::string_view type = scratch_;
        const std::size_t colon = type.find(':');
        const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : type.substr(0, colon);
        const std::string_view local = colon == std::string_view::npos ? type : type.substr(colon + 1);
        const MessageClass* named = registry_.FindClass(xml_.resolve(prefix), local);
        if (named && named->IsA(declared))
            return *named;
        fail(QStringLiteral("xsi:type '%1' não é %2 nem deriva dele").arg(WireText(type), WireText(declared.wireName())));
    }

    std::string href()
    {
        if (xml_.attribute({}, "href", scratch_) && scratch_.size() > 1 && scratch_[0] == '#')
            return scratch_.substr(1);
        return {};
    }

    // The current element as an object of `declared` (or of the heir it names).
    std::unique_ptr<SoapObject> object(const MessageClass& declared)
    {
        auto made = std::make_unique<SoapObject>(classOf(declared));
        fields(*made);
        return made;
    }

    // The children of the current element as fields of `o`, up to its end.
    void fields(SoapObject& o)
    {
        const MessageClass& k = o.type();
        const auto& table = k.fields();
        const int count = static_cast<int>(table.size());
        int expected = 0;
        while (child()) {
            int found = -1;
            if (rpc_ || xml_.namespaceUri() == k.ns()) {
                const std::string_view name = xml_.localName();
                // Fields come in order: try the next one first.
                for (int n = 0; n < count && found < 0; ++n) {
                    const int i = (expected + n) % count;
                    if (table[static_cast<std::size_t>(i)].name == name)
                        found = i;
                }
            }
            if (found < 0) {
                xml_.skip();  // an element the class does not know
                continue;
            }
            expected = found + 1;
            field(o, found);
        }
    }

    void field(SoapObject& o, int i)
    {
        const MessageClass& k = o.type();
        const FieldInfo& f = k.fields()[static_cast<std::size_t>(i)];
        if (isNil()) {
            o.assignAt(i, Presence::Nil) = std::monostate();
            xml_.skip();
            return;
        }
        switch (f.kind) {
        case Kind::Object:
            if (std::string id = href(); !id.empty()) {
                o.assignAt(i) = std::unique_ptr<SoapObject>();
                pending_.push_back({std::move(id), &o, i, -1, k.fieldClass(i)});
                xml_.skip();
            } else {
                o.assignAt(i) = object(*k.fieldClass(i));
            }
            return;
        case Kind::ObjectArray:
            if (f.unwrapped() && !rpc_)
                unwrappedItem(o, i);
            else
                objectArray(o, i);
            return;
        case Kind::StringArray:
        case Kind::IntArray:
        case Kind::EnumArray:
        case Kind::AnyArray: valueArray(o, i); return;
        default: o.assignAt(i) = simple(f.kind, k.fieldEnum(i)); return;
        }
    }

    FieldValue simple(Kind kind, const EnumInfo* e)
    {
        QString anyType;
        if (kind == Kind::Any && xml_.attribute(ns::Xsi, "type", scratch_))
            anyType = WireText(std::string_view(scratch_).substr(scratch_.find(':') + 1));
        const QString content = xml_.readText();
        try {
            switch (kind) {
            case Kind::String: return content;
            case Kind::Int: return ReadInt(content);
            case Kind::Long: return ReadLong(content);
            case Kind::Double: return ReadDouble(content);
            case Kind::Boolean: return ReadBoolean(content);
            case Kind::Decimal: return Decimal::FromText(content);
            case Kind::DateTime: return ReadDateTime(content);
            case Kind::Bytes: return ReadBase64(content);
            case Kind::Any: return AnyValue{anyType, content};
            case Kind::Enum: {
                const QString wire = content.trimmed();
                const QByteArray utf8 = wire.toUtf8();
                for (std::size_t n = 0; n < e->values.size(); ++n)
                    if (e->values[n] == std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))
                        return EnumValue{static_cast<int>(n), {}};
                return EnumValue{-1, wire};  // a value this contract does not know
            }
            default: break;
            }
        } catch (const SoapValueError& error) {
            fail(error.Message());
        }
        return std::monostate();
    }

    // Whether the current element is an item of the array field (RPC items go by any name).
    bool isItem(const FieldInfo& f) { return rpc_ || xml_.localName() == f.itemName; }

    void objectArray(SoapObject& o, int i)
    {
        const MessageClass& itemClass = *o.type().fieldClass(i);
        const FieldInfo& f = o.type().fields()[static_cast<std::size_t>(i)];
        FieldValue& value = o.assignAt(i);
        value = ObjectList();
        auto& list = std::get<ObjectList>(value);
        while (child()) {
            if (!isItem(f)) {
                xml_.skip();
            } else if (isNil()) {
                list.push_back(nullptr);
                xml_.skip();
            } else if (std::string id = href(); !id.empty()) {
                list.push_back(nullptr);
                pending_.push_back({std::move(id), &o, i, static_cast<int>(list.size()) - 1, &itemClass});
                xml_.skip();
            } else {
                list.push_back(object(itemClass));
            }
        }
    }

    // One item of an unwrapped array: the current element, appended to the items read so far.
    void unwrappedItem(SoapObject& o, int i)
    {
        FieldValue& value = o.assignAt(i);
        if (!std::holds_alternative<ObjectList>(value))
            value = ObjectList();
        std::get<ObjectList>(value).push_back(object(*o.type().fieldClass(i)));
    }

    void valueArray(SoapObject& o, int i)
    {
        const FieldInfo& f = o.type().fields()[static_cast<std::size_t>(i)];
        const EnumInfo* e = o.type().fieldEnum(i);
        const Kind itemKind = f.kind == Kind::IntArray ? Kind::Int
                              : f.kind == Kind::EnumArray ? Kind::Enum
                              : f.kind == Kind::AnyArray ? Kind::Any
                                                         : Kind::String;
        QStringList strings;
        QList<qint32> ints;
        QList<EnumValue> enums;
        QList<AnyValue> anys;
        while (child()) {
            if (!isItem(f)) {
                xml_.skip();
                continue;
            }
            FieldValue item = simple(itemKind, e);
            if (auto* s = std::get_if<QString>(&item)) strings.append(*s);
            else if (auto* n = std::get_if<qint32>(&item)) ints.append(*n);
            else if (auto* v = std::get_if<EnumValue>(&item)) enums.append(*v);
            else if (auto* a = std::get_if<AnyValue>(&item)) anys.append(*a);
        }
        FieldValue& value = o.assignAt(i);
        switch (itemKind) {
        case Kind::Int: value = std::move(ints); break;
        case Kind::Enum: value = std::move(enums); break;
        case Kind::Any: value = std::move(anys); break;
        default: value = std::move(strings); break;
        }
    }

    // An element of the body beside the reply's own: the target of a reference.
    void referenced()
    {
        std::string id;
        if (!xml_.attribute({}, "id", id)) {
            xml_.skip();
            return;
        }
        auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == id; });
        if (it == pending_.end()) {
            xml_.skip();
            return;
        }
        const Pending p = *it;
        pending_.erase(it);
        std::unique_ptr<SoapObject> made = object(*p.type);
        FieldValue& value = p.holder->assignAt(p.field);
        if (p.item < 0)
            value = std::move(made);
        else
            std::get<ObjectList>(value)[static_cast<std::size_t>(p.item)] = std::move(made);
    }

    std::unique_ptr<SoapObject> reply(const RegisteredInterface& in, const RegisteredOperation& op, const QString& host)
    {
        const std::string_view envelopeNs = in.info->version == SoapVersion::Soap12 ? ns::Soap12 : ns::Soap11;
        if (xml_.next() != Token::Start || xml_.localName() != "Envelope" || xml_.namespaceUri() != envelopeNs)
            fail(QStringLiteral("a resposta não é um envelope SOAP"));
        // The Body, after an optional Header.
        for (;;) {
            if (!child())
                fail(QStringLiteral("o envelope não tem corpo"));
            if (xml_.localName() == "Body" && xml_.namespaceUri() == envelopeNs)
                break;
            xml_.skip();
        }
        auto response = std::make_unique<SoapObject>(*op.response);
        bool wrapperSeen = false;
        while (child()) {
            if (xml_.localName() == "Fault" && xml_.namespaceUri() == envelopeNs)
                fault(in.info->version, host);
            if (wrapperSeen) {
                referenced();
                continue;
            }
            wrapperSeen = true;
            wrapper(*response, *op.info);
        }
        if (!pending_.empty())
            fail(QStringLiteral("a referência #%1 não tem elemento").arg(WireText(pending_.front().id)));
        rest();
        return response;
    }

    // The rest of the document must be well formed too.
    void rest()
    {
        while (xml_.next() != Token::EndOfDocument) {}
    }

    // The operation's reply element: its result field, by name (in RPC, the first child if none has it).
    void wrapper(SoapObject& response, const OperationInfo& op)
    {
        bool taken = false;
        while (child()) {
            const bool named = xml_.localName() == op.result.name;
            if (op.hasResult && !taken && (named || rpc_)) {
                taken = true;
                field(response, 0);
            } else {
                xml_.skip();
            }
        }
    }

    [[noreturn]] void fault(SoapVersion version, const QString& host)
    {
        QString code, reason, detail;
        const bool soap12 = version == SoapVersion::Soap12;
        while (child()) {
            const std::string_view name = xml_.localName();
            if (!soap12 && name == "faultcode") {
                code = xml_.readText().trimmed();
            } else if (!soap12 && name == "faultstring") {
                reason = xml_.readText();
            } else if (soap12 && (name == "Code" || name == "Reason")) {
                const bool isCode = name == "Code";
                while (child()) {
                    QString& target = isCode ? code : reason;
                    if (target.isEmpty() && xml_.localName() == (isCode ? "Value" : "Text"))
                        target = xml_.readText().trimmed();
                    else
                        xml_.skip();
                }
            } else if (name == "detail" || name == "Detail") {
                detail = WireText(xml_.rawContent()).trimmed();
            } else {
                xml_.skip();
            }
        }
        // The rest of the document must be whole before the fault is believed.
        while (child())
            xml_.skip();
        rest();
        throw SoapFault(code, reason, detail, host);
    }

private:
    const Registry& registry_;
    XmlPullReader xml_;
    bool rpc_;
    std::string scratch_;
    std::vector<Pending> pending_;
};

} // namespace

SoapFault::SoapFault(QString code, QString text, QString detail, QString host)
    : Exception(QStringLiteral("O serviço %1 respondeu com a falha %2: %3").arg(host, code, text)),
      code_(std::move(code)), text_(std::move(text)), detail_(std::move(detail))
{
}

std::unique_ptr<SoapObject> ReadReply(const RegisteredInterface& in, const RegisteredOperation& op, const QByteArray& body,
                                      const QString& host, const ReadLimits& limits)
{
    auto refused = [&](const QString& why) {
        return SoapTransportError(SoapTransportError::Kind::Reply,
                                  QStringLiteral("A resposta do serviço %1 não pôde ser lida: %2.").arg(host, why));
    };
    if (body.size() > limits.maxBytes)
        throw refused(QStringLiteral("passa de %1 bytes").arg(limits.maxBytes));
    try {
        Reader reader(*in.registry, body, limits, in.info->style == Style::Rpc);
        return reader.reply(in, op, host);
    } catch (const XmlPullError& f) {
        throw refused(f.why());
    }
}

} // namespace torka::net::soap
