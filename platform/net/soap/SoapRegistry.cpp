#include "platform/net/soap/SoapRegistry.h"

#include <algorithm>

namespace torka::net::soap {

namespace {

QByteArray key(std::string_view ns, std::string_view name)
{
    QByteArray k(ns.data(), static_cast<qsizetype>(ns.size()));
    k += ' ';
    k.append(name.data(), static_cast<qsizetype>(name.size()));
    return k;
}

QByteArray bytes(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

const RegisteredOperation* RegisteredInterface::Operation(std::string_view name) const
{
    for (const RegisteredOperation& op : operations)
        if (op.info->name == name)
            return &op;
    return nullptr;
}

const MessageClass* Registry::addClass(const ClassInfo& info)
{
    classes_.push_back(std::unique_ptr<MessageClass>(new MessageClass(info)));
    const MessageClass* k = classes_.back().get();
    const QByteArray name = key(info.ns, info.wireName);
    if (!classByName_.contains(name))
        classByName_.insert(name, k);
    return k;
}

void Registry::resolve(MessageClass& k)
{
    const auto& fields = k.info_.fields;
    k.fieldClasses_.assign(fields.size(), nullptr);
    k.fieldEnums_.assign(fields.size(), nullptr);
    k.nsText_ = WireText(k.ns());
    for (const FieldInfo& f : fields)
        k.fieldNames_.push_back(WireText(f.name));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldInfo& f = fields[i];
        const std::string_view ns = f.typeNs.empty() ? k.ns() : f.typeNs;
        if (f.kind == Kind::Object || f.kind == Kind::ObjectArray) {
            k.fieldClasses_[i] = FindClass(ns, f.type);
            if (!k.fieldClasses_[i])
                throw SoapError(QStringLiteral("O campo %1 de %2 é do tipo %3, que não foi registrado.")
                                    .arg(WireText(f.name), WireText(k.wireName()), WireText(f.type)));
        } else if (f.kind == Kind::Enum || f.kind == Kind::EnumArray) {
            k.fieldEnums_[i] = FindEnum(ns, f.type);
            if (!k.fieldEnums_[i])
                throw SoapError(QStringLiteral("O campo %1 de %2 é da enumeração %3, que não foi registrada.")
                                    .arg(WireText(f.name), WireText(k.wireName()), WireText(f.type)));
        }
    }
    if (!k.info_.base.empty()) {
        k.base_ = FindClass(k.ns(), k.info_.base);
        if (!k.base_)
            throw SoapError(QStringLiteral("A classe base %1 de %2 não foi registrada.").arg(WireText(k.info_.base), WireText(k.wireName())));
    }
}

void Registry::Register(const Contract& contract)
{
    Registration r;
    r.contract = &contract;
    for (const EnumInfo& e : contract.enums) {
        const QByteArray name = key(e.ns, e.wireName);
        if (!enumByName_.contains(name)) {
            enumByName_.insert(name, &e);
            r.enumKeys.push_back(name);
        }
    }
    std::vector<MessageClass*> added;
    for (const ClassInfo& info : contract.classes) {
        const QByteArray name = key(info.ns, info.wireName);
        const bool first = !classByName_.contains(name);
        added.push_back(const_cast<MessageClass*>(addClass(info)));
        r.classes.push_back(added.back());
        if (first)
            r.classKeys.push_back(name);
    }
    // Kept before resolving, so that a failure leaves what was added where Unregister finds it.
    registrations_.push_back(std::move(r));
    Registration& reg = registrations_.back();
    for (MessageClass* k : added)
        resolve(*k);
    for (const TypeInfo& t : contract.types) {
        const QByteArray name = key(t.ns, t.wireName), local = bytes(t.name);
        if (!typeByName_.contains(name))
            reg.typeKeys.push_back(name);
        if (!typeByLocalName_.contains(local))
            reg.typeLocalKeys.push_back(local);
        typeByName_.insert(name, &t);
        typeByLocalName_.insert(local, &t);
    }
    for (const InterfaceInfo& in : contract.interfaces) {
        auto registered = std::make_shared<RegisteredInterface>();
        registered->info = &in;
        registered->registry = this;
        for (const OperationInfo& op : in.operations) {
            RegisteredOperation r;
            r.info = &op;
            // The parameters travel as the fields of the operation's element, in the
            // interface's namespace and in their own order.
            auto* params = new MessageClass(ClassInfo{in.ns, op.name, op.params, {}, true});
            classes_.emplace_back(params);
            reg.classes.push_back(params);
            resolve(*params);
            r.parameters = params;
            names_.push_back(std::make_unique<std::string>(std::string(op.name) + "Response"));
            reg.names.push_back(names_.back().get());
            std::span<const FieldInfo> resultFields;
            if (op.hasResult)
                resultFields = std::span<const FieldInfo>(&op.result, 1);
            auto* response = new MessageClass(ClassInfo{in.ns, *names_.back(), resultFields, {}, true});
            classes_.emplace_back(response);
            reg.classes.push_back(response);
            resolve(*response);
            r.response = response;
            registered->operations.push_back(r);
        }
        reg.interfaces.emplace_back(bytes(in.name), interfaces_.value(bytes(in.name)));
        interfaces_.insert(bytes(in.name), registered);
    }
}

void Registry::Unregister(const Contract& contract)
{
    auto found = std::find_if(registrations_.rbegin(), registrations_.rend(),
                              [&contract](const Registration& r) { return r.contract == &contract; });
    if (found == registrations_.rend())
        return;
    Registration& r = *found;
    for (auto i = r.interfaces.rbegin(); i != r.interfaces.rend(); ++i) {
        if (i->second)
            interfaces_.insert(i->first, i->second);
        else
            interfaces_.remove(i->first);
    }
    for (const QByteArray& k : r.typeKeys)
        typeByName_.remove(k);
    for (const QByteArray& k : r.typeLocalKeys)
        typeByLocalName_.remove(k);
    for (const QByteArray& k : r.enumKeys)
        enumByName_.remove(k);
    for (const QByteArray& k : r.classKeys)
        classByName_.remove(k);
    const auto owned = [&r](const auto& list, const auto* p) { return std::find(list.begin(), list.end(), p) != list.end(); };
    std::erase_if(classes_, [&](const std::unique_ptr<MessageClass>& k) { return owned(r.classes, k.get()); });
    std::erase_if(names_, [&](const std::unique_ptr<std::string>& n) { return owned(r.names, n.get()); });
    registrations_.erase(std::next(found).base());
}

const MessageClass* Registry::FindClass(std::string_view ns, std::string_view wireName) const
{
    return classByName_.value(key(ns, wireName), nullptr);
}

const MessageClass& Registry::Class(std::string_view ns, std::string_view wireName) const
{
    const MessageClass* k = FindClass(ns, wireName);
    if (!k)
        throw SoapError(QStringLiteral("A classe %1 de %2 não foi registrada.").arg(WireText(wireName), WireText(ns)));
    return *k;
}

const EnumInfo* Registry::FindEnum(std::string_view ns, std::string_view wireName) const
{
    return enumByName_.value(key(ns, wireName), nullptr);
}

const TypeInfo* Registry::FindType(std::string_view ns, std::string_view wireName) const
{
    return typeByName_.value(key(ns, wireName), nullptr);
}

const TypeInfo* Registry::TypeNamed(std::string_view name) const { return typeByLocalName_.value(bytes(name), nullptr); }

const RegisteredInterface* Registry::FindInterface(std::string_view name) const
{
    return interfaces_.value(bytes(name)).get();
}

Registry& GlobalRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace torka::net::soap
