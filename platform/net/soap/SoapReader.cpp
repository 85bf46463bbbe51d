// The reply reader (see SoapEnvelope.h), on XmlPullReader: it reads the reply
// once, from the start to the end, building the objects as it goes;
// SOAP-encoded references (href="#id") of an RPC reply are filled when the
// element with that id comes, later in the body.
//
// A reference waits in its holder's field. The holder stays where it is until
// the reply is read: a field is assigned once (a second element of the same
// field is refused), items are only appended, and objects are held by pointer,
// so nothing a later element does can free or move what a reference waits in.
//
// What the reply builds is charged against a budget (ReadLimits) as it is
// built: the objects, the fields they hold and their texts, by the room each
// takes.
#include "platform/net/soap/SoapEnvelope.h"
#include "platform/net/soap/XmlPullReader.h"

#include <new>
#include <unordered_map>

namespace torka::net::soap {

namespace {

using Token = XmlPullReader::Token;

// A reference of a SOAP-encoded reply waiting for its element.
struct Pending {
    SoapObject* holder;
    int field;
    int item;  // -1: the field itself; else the position in its array
    const MessageClass* type;
};

// The room an object, a field's place in it and an array's item take, as the budget charges them.
constexpr qint64 kObjectCost = static_cast<qint64>(sizeof(SoapObject) + 2 * sizeof(void*));
constexpr qint64 kFieldCost = static_cast<qint64>(sizeof(SoapObject::Slot));
constexpr qint64 kItemCost = static_cast<qint64>(sizeof(void*));
constexpr qint64 kTreeFloor = 1024 * 1024;

class Reader {
public:
    Reader(const Registry& registry, const QByteArray& body, const ReadLimits& limits, bool rpc)
        : registry_(registry),
          xml_(std::string_view(body.constData(), static_cast<std::size_t>(body.size())), limits.maxDepth, limits.maxNamespaces),
          rpc_(rpc), limits_(limits),
          budget_(std::max(kTreeFloor, static_cast<qint64>(limits.maxTreeBytesPerByte) * body.size()))
    {
    }

    [[noreturn]] void fail(const QString& why) { throw XmlPullError(why); }

    void charge(qint64 bytes)
    {
        cost_ += bytes;
        if (cost_ > budget_)
            fail(QStringLiteral("montaria mais de %1 bytes de objetos").arg(budget_));
    }

    void chargeObject()
    {
        if (++objects_ > limits_.maxObjects)
            fail(QStringLiteral("tem mais de %1 objetos").arg(limits_.maxObjects));
        charge(kObjectCost);
    }

    void chargeText(const QString& text) { charge(text.isEmpty() ? 0 : 2 * static_cast<qint64>(text.size()) + 32); }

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

    // The id a SOAP-encoded reference names; empty when the element is none. Only
    // an RPC reply may hold references: a literal one has no such attribute.
    std::string href()
    {
        if (!xml_.attribute({}, "href", scratch_))
            return {};
        if (!rpc_)
            fail(QStringLiteral("o elemento %1 é uma referência (href), que só uma resposta RPC pode ter")
                     .arg(WireText(xml_.localName())));
        if (scratch_.size() < 2 || scratch_[0] != '#')
            fail(QStringLiteral("a referência %1 não aponta para um elemento da resposta").arg(WireText(scratch_)));
        return scratch_.substr(1);
    }

    void await(std::string id, const Pending& p)
    {
        // Its entry in the table, the id's text and its place in the entry's list.
        charge(static_cast<qint64>(sizeof(Waiting) + sizeof(Pending) + id.size()) + 4 * kItemCost);
        pending_[std::move(id)].list.push_back(p);
        ++waitingCount_;
    }

    // The current element as an object of `declared` (or of the heir it names).
    std::unique_ptr<SoapObject> object(const MessageClass& declared)
    {
        chargeObject();
        auto made = std::make_unique<SoapObject>(classOf(declared));
        fields(*made);
        made->fit();
        charge(static_cast<qint64>(made->room()) * kFieldCost);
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
            const FieldInfo& f = table[static_cast<std::size_t>(found)];
            if (o.presenceAt(found) != Presence::Absent && !(f.unwrapped() && !rpc_))
                fail(QStringLiteral("o campo %1 de %2 veio mais de uma vez").arg(WireText(f.name), WireText(k.wireName())));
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
                await(std::move(id), {&o, i, -1, k.fieldClass(i)});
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
        chargeText(content);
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
                continue;
            }
            charge(kItemCost);
            if (isNil()) {
                chargeObject();
                list.push_back(nullptr);
                xml_.skip();
            } else if (std::string id = href(); !id.empty()) {
                list.push_back(nullptr);
                await(std::move(id), {&o, i, static_cast<int>(list.size()) - 1, &itemClass});
                xml_.skip();
            } else {
                list.push_back(object(itemClass));
            }
        }
    }

    // One item of an unwrapped array: the current element, appended to the items read so far.
    void unwrappedItem(SoapObject& o, int i)
    {
        charge(kItemCost);
        std::unique_ptr<SoapObject> item = object(*o.type().fieldClass(i));
        FieldValue& value = o.assignAt(i);
        if (!std::holds_alternative<ObjectList>(value))
            value = ObjectList();
        std::get<ObjectList>(value).push_back(std::move(item));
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
            charge(kItemCost);
            if (++objects_ > limits_.maxObjects)
                fail(QStringLiteral("tem mais de %1 objetos").arg(limits_.maxObjects));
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
        const auto it = pending_.find(id);
        if (it == pending_.end()) {
            xml_.skip();
            return;
        }
        // One element fills one reference, the first that named it.
        Waiting& waiting = it->second;
        const Pending p = waiting.list[waiting.next++];
        if (waiting.next == waiting.list.size())
            pending_.erase(it);
        --waitingCount_;
        std::unique_ptr<SoapObject> made = object(*p.type);
        FieldValue& value = p.holder->assignAt(p.field);
        if (p.item < 0) {
            value = std::move(made);
            return;
        }
        auto* list = std::get_if<ObjectList>(&value);
        if (!list || static_cast<std::size_t>(p.item) >= list->size())
            fail(QStringLiteral("a referência #%1 perdeu o seu lugar").arg(WireText(id)));
        (*list)[static_cast<std::size_t>(p.item)] = std::move(made);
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
            // The operation's own reply, not another's, by its name. Its namespace is
            // not asked: services answer in the one they were called in, which a
            // caller may have set apart from the contract's.
            if (xml_.localName() != op.response->wireName())
                fail(QStringLiteral("o corpo traz %1, não %2 (a resposta de %3)")
                         .arg(elementName(), WireText(op.response->wireName()), WireText(op.info->name)));
            wrapper(*response, *op.info);
        }
        if (!wrapperSeen && op.info->hasResult)
            fail(QStringLiteral("o corpo não traz %1").arg(WireText(op.response->wireName())));
        if (waitingCount_ > 0) {
            std::string first;
            for (const auto& [id, waiting] : pending_)
                if (first.empty() || id < first)
                    first = id;
            fail(QStringLiteral("a referência #%1 não tem elemento").arg(WireText(first)));
        }
        rest();
        return response;
    }

    // The current element as "{namespace}name" (the name alone when it has no namespace).
    QString elementName() const
    {
        const QString local = WireText(xml_.localName());
        return xml_.namespaceUri().empty() ? local : QStringLiteral("{%1}%2").arg(WireText(xml_.namespaceUri()), local);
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
    const ReadLimits& limits_;
    const qint64 budget_;
    qint64 cost_ = 0;
    qint64 objects_ = 0;
    std::string scratch_;
    // The references by the id they wait for, each id's in the order they came.
    struct Waiting {
        std::vector<Pending> list;
        std::size_t next = 0;  // the first not yet filled
    };
    std::unordered_map<std::string, Waiting> pending_;
    std::size_t waitingCount_ = 0;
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
    } catch (const std::bad_alloc&) {
        throw refused(QStringLiteral("faltou memória para os seus objetos"));
    } catch (const SoapFault&) {
        throw;
    } catch (const Exception& e) {
        throw refused(e.Message());
    } catch (const std::exception& e) {
        throw refused(QString::fromUtf8(e.what()));
    }
}

} // namespace torka::net::soap
