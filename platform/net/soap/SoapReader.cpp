// The reply reader (see SoapEnvelope.h), on QXmlStreamReader: it reads the
// reply once, from the start to the end, building the objects as it goes;
// SOAP-encoded references (href="#id") are filled when the element with that
// id comes, later in the body.
#include "platform/net/soap/SoapEnvelope.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace torka::net::soap {

namespace {

bool same(QStringView a, std::string_view b)
{
    return QAnyStringView::equal(a, QUtf8StringView(b.data(), static_cast<qsizetype>(b.size())));
}
const QLatin1StringView kXsi(ns::Xsi.data(), static_cast<qsizetype>(ns::Xsi.size()));

// A reply that cannot be read: the reader stops and everything built is freed.
struct ReplyFault {
    QString message;
};

// A reference of a SOAP-encoded reply waiting for its element.
struct Pending {
    QString id;
    SoapObject* holder;
    int field;
    int item;  // -1: the field itself; else the position in its array
    const MessageClass* type;
};

class Reader {
public:
    Reader(const Registry& registry, const QByteArray& body, const ReadLimits& limits, bool rpc)
        : registry_(registry), xml_(body), limits_(limits), rpc_(rpc)
    {
    }

    // Moves to the next start or end element; refuses what the document may not hold.
    QXmlStreamReader::TokenType next()
    {
        for (;;) {
            const auto token = xml_.readNext();
            switch (token) {
            case QXmlStreamReader::DTD: fail(QStringLiteral("o documento tem uma DTD")); break;
            case QXmlStreamReader::EntityReference: fail(QStringLiteral("o documento usa uma entidade")); break;
            case QXmlStreamReader::Invalid:
                fail(xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError
                         ? QStringLiteral("a resposta veio cortada")
                         : QStringLiteral("XML inválido (%1)").arg(xml_.errorString()));
                break;
            case QXmlStreamReader::StartElement:
                if (++depth_ > limits_.maxDepth)
                    fail(QStringLiteral("elementos aninhados em mais de %1 níveis").arg(limits_.maxDepth));
                scopes_.push_back(static_cast<int>(prefixes_.size()));
                for (const auto& d : xml_.namespaceDeclarations())
                    prefixes_.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
                return token;
            case QXmlStreamReader::EndElement:
                --depth_;
                prefixes_.resize(static_cast<std::size_t>(scopes_.back()));
                scopes_.pop_back();
                return token;
            case QXmlStreamReader::EndDocument: return token;
            default: break;  // text between elements, comments, processing instructions
            }
        }
    }

    [[noreturn]] void fail(const QString& why) { throw ReplyFault{why}; }

    // Skips the current element and everything inside it.
    void skip()
    {
        for (int open = 1; open > 0;) {
            const auto token = next();
            if (token == QXmlStreamReader::StartElement)
                ++open;
            else if (token == QXmlStreamReader::EndElement)
                --open;
            else
                fail(QStringLiteral("a resposta veio cortada"));
        }
    }

    // The text of the current element, which may hold no element.
    QString text()
    {
        QString content;
        for (;;) {
            const auto token = xml_.readNext();
            if (token == QXmlStreamReader::Characters) {
                content += xml_.text();
            } else if (token == QXmlStreamReader::EndElement) {
                --depth_;
                prefixes_.resize(static_cast<std::size_t>(scopes_.back()));
                scopes_.pop_back();
                return content;
            } else if (token == QXmlStreamReader::Comment || token == QXmlStreamReader::ProcessingInstruction) {
                continue;
            } else if (token == QXmlStreamReader::StartElement) {
                fail(QStringLiteral("o valor simples %1 contém elementos").arg(xml_.name().toString()));
            } else if (token == QXmlStreamReader::EntityReference) {
                fail(QStringLiteral("o documento usa uma entidade"));
            } else {
                fail(xml_.hasError() && xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError
                         ? QStringLiteral("XML inválido (%1)").arg(xml_.errorString())
                         : QStringLiteral("a resposta veio cortada"));
            }
        }
    }

    QString resolvePrefix(const QString& prefix) const
    {
        for (auto it = prefixes_.rbegin(); it != prefixes_.rend(); ++it)
            if (it->first == prefix)
                return it->second;
        return {};
    }

    bool isNil() const
    {
        const QStringView v = xml_.attributes().value(kXsi, QLatin1StringView("nil"));
        return v == u"true" || v == u"1";
    }

    // The class an element stands for: the declared one, or the heir its xsi:type names.
    const MessageClass& classOf(const MessageClass& declared)
    {
        const QStringView type = xml_.attributes().value(kXsi, QLatin1StringView("type"));
        if (type.isEmpty())
            return declared;
        const qsizetype colon = type.indexOf(u':');
        const QString prefix = colon < 0 ? QString() : type.left(colon).toString();
        const QString local = type.mid(colon + 1).toString();
        const QByteArray uri = resolvePrefix(prefix).toUtf8(), name = local.toUtf8();
        const MessageClass* named = registry_.FindClass(std::string_view(uri.constData(), static_cast<std::size_t>(uri.size())),
                                                        std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
        if (named && named->IsA(declared))
            return *named;
        // The SOAP-encoded reply names the class's own wire name with a prefix we may not know: accept it only by name and namespace.
        fail(QStringLiteral("xsi:type '%1' não é %2 nem deriva dele").arg(type.toString(), WireText(declared.wireName())));
    }

    QString href() const
    {
        const QStringView h = xml_.attributes().value(QLatin1StringView("href"));
        return h.startsWith(u'#') ? h.mid(1).toString() : QString();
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
        int expected = 0;
        for (;;) {
            const auto token = next();
            if (token == QXmlStreamReader::EndElement)
                return;
            if (token != QXmlStreamReader::StartElement)
                fail(QStringLiteral("a resposta veio cortada"));
            const QStringView name = xml_.name();
            const QStringView uri = xml_.namespaceUri();
            int found = -1;
            // Fields come in order: try the next one first.
            for (int n = 0; n < static_cast<int>(table.size()) && found < 0; ++n) {
                const int i = (expected + n) % static_cast<int>(table.size());
                const FieldInfo& f = table[static_cast<std::size_t>(i)];
                if (same(name, f.name) && (rpc_ || same(uri, k.ns())))
                    found = i;
            }
            if (found < 0) {
                skip();  // an element the class does not know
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
            skip();
            return;
        }
        switch (f.kind) {
        case Kind::Object:
            if (const QString id = href(); !id.isEmpty()) {
                o.assignAt(i) = std::unique_ptr<SoapObject>();
                pending_.push_back({id, &o, i, -1, k.fieldClass(i)});
                skip();
            } else {
                o.assignAt(i) = object(*k.fieldClass(i));
            }
            return;
        case Kind::ObjectArray: objectArray(o, i); return;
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
        if (kind == Kind::Any) {
            const QStringView type = xml_.attributes().value(kXsi, QLatin1StringView("type"));
            anyType = type.mid(type.indexOf(u':') + 1).toString();
        }
        const QString content = text();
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
        } catch (const SoapValueError& e) {
            fail(e.Message());
        }
        return std::monostate();
    }

    void objectArray(SoapObject& o, int i)
    {
        const MessageClass& itemClass = *o.type().fieldClass(i);
        const FieldInfo& f = o.type().fields()[static_cast<std::size_t>(i)];
        FieldValue& value = o.assignAt(i);
        value = ObjectList();
        for (;;) {
            const auto token = next();
            if (token == QXmlStreamReader::EndElement)
                return;
            if (token != QXmlStreamReader::StartElement)
                fail(QStringLiteral("a resposta veio cortada"));
            if (!rpc_ && !same(xml_.name(), f.itemName)) {
                skip();
                continue;
            }
            auto& list = std::get<ObjectList>(value);
            if (isNil()) {
                list.push_back(nullptr);
                skip();
            } else if (const QString id = href(); !id.isEmpty()) {
                list.push_back(nullptr);
                pending_.push_back({id, &o, i, static_cast<int>(list.size()) - 1, &itemClass});
                skip();
            } else {
                list.push_back(object(itemClass));
            }
        }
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
        for (;;) {
            const auto token = next();
            if (token == QXmlStreamReader::EndElement)
                break;
            if (token != QXmlStreamReader::StartElement)
                fail(QStringLiteral("a resposta veio cortada"));
            if (!rpc_ && !same(xml_.name(), f.itemName)) {
                skip();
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

    // An element of the body beside the reply's own: the target of references.
    void referenced()
    {
        const QString id = xml_.attributes().value(QLatin1StringView("id")).toString();
        auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == id; });
        if (id.isEmpty() || it == pending_.end()) {
            skip();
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
        if (next() != QXmlStreamReader::StartElement || !same(xml_.name(), "Envelope") || !same(xml_.namespaceUri(), envelopeNs))
            fail(QStringLiteral("a resposta não é um envelope SOAP"));
        // The Body, after an optional Header.
        for (;;) {
            if (next() != QXmlStreamReader::StartElement)
                fail(QStringLiteral("o envelope não tem corpo"));
            if (same(xml_.name(), "Body") && same(xml_.namespaceUri(), envelopeNs))
                break;
            skip();
        }
        auto response = std::make_unique<SoapObject>(*op.response);
        bool wrapperSeen = false;
        for (;;) {
            const auto token = next();
            if (token == QXmlStreamReader::EndElement)
                break;  // the end of the Body
            if (token != QXmlStreamReader::StartElement)
                fail(QStringLiteral("a resposta veio cortada"));
            if (same(xml_.name(), "Fault") && same(xml_.namespaceUri(), envelopeNs))
                fault(in.info->version, host);
            if (wrapperSeen) {
                referenced();
                continue;
            }
            wrapperSeen = true;
            wrapper(*response, *op.info);
        }
        if (!pending_.empty())
            fail(QStringLiteral("a referência #%1 não tem elemento").arg(pending_.front().id));
        while (next() != QXmlStreamReader::EndDocument) {}  // the rest must be well formed too
        return response;
    }

    // The operation's reply element: its result field, by name (in RPC, the first child if none has it).
    void wrapper(SoapObject& response, const OperationInfo& op)
    {
        bool taken = false;
        for (;;) {
            const auto token = next();
            if (token == QXmlStreamReader::EndElement)
                return;
            if (token != QXmlStreamReader::StartElement)
                fail(QStringLiteral("a resposta veio cortada"));
            const bool named = same(xml_.name(), op.result.name);
            if (op.hasResult && !taken && (named || rpc_)) {
                taken = true;
                field(response, 0);
            } else {
                skip();
            }
        }
    }

    [[noreturn]] void fault(SoapVersion version, const QString& host)
    {
        QString code, text, detail;
        const bool soap12 = version == SoapVersion::Soap12;
        for (;;) {
            const auto token = next();
            if (token == QXmlStreamReader::EndElement)
                break;
            if (token != QXmlStreamReader::StartElement)
                fail(QStringLiteral("a resposta veio cortada"));
            const QStringView name = xml_.name();
            if (!soap12 && name == u"faultcode") {
                code = this->text().trimmed();
            } else if (!soap12 && name == u"faultstring") {
                text = this->text();
            } else if (soap12 && (name == u"Code" || name == u"Reason")) {
                const bool isCode = name == u"Code";
                while (next() == QXmlStreamReader::StartElement) {
                    if ((isCode && xml_.name() == u"Value" && code.isEmpty()) || (!isCode && xml_.name() == u"Text" && text.isEmpty()))
                        (isCode ? code : text) = this->text().trimmed();
                    else
                        skip();
                }
            } else if (name == u"detail" || name == u"Detail") {
                detail = copy();
            } else {
                skip();
            }
        }
        // The rest of the document must be whole before the fault is believed.
        while (next() != QXmlStreamReader::EndDocument) {}
        throw SoapFault(code, text, detail, host);
    }

    // The content of the current element as XML text.
    QString copy()
    {
        QString out;
        QXmlStreamWriter writer(&out);
        for (int open = 1;;) {
            const auto token = xml_.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (++depth_ > limits_.maxDepth)
                    fail(QStringLiteral("elementos aninhados em mais de %1 níveis").arg(limits_.maxDepth));
                ++open;
            } else if (token == QXmlStreamReader::EndElement) {
                --depth_;
                if (--open == 0) {
                    prefixes_.resize(static_cast<std::size_t>(scopes_.back()));
                    scopes_.pop_back();
                    return out;
                }
            } else if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::DTD
                       || token == QXmlStreamReader::EntityReference) {
                fail(QStringLiteral("o detalhe da falha não é XML válido"));
            }
            writer.writeCurrentToken(xml_);
        }
    }

private:
    const Registry& registry_;
    QXmlStreamReader xml_;
    ReadLimits limits_;
    bool rpc_;
    int depth_ = 0;
    std::vector<std::pair<QString, QString>> prefixes_;
    std::vector<int> scopes_;
    std::vector<Pending> pending_;
};

} // namespace

SoapFault::SoapFault(QString code, QString text, QString detail, QString host)
    : Exception(QStringLiteral("O serviço %1 respondeu com a falha %2: %3").arg(host, code, text)),
      code_(std::move(code)), text_(std::move(text)), detail_(std::move(detail))
{
}

std::unique_ptr<SoapObject> ReadReply(const RegisteredInterface& in, const RegisteredOperation& op, const QByteArray& body, const QString& host,
                                      const ReadLimits& limits)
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
    } catch (const ReplyFault& f) {
        throw refused(f.message);
    }
}

} // namespace torka::net::soap
