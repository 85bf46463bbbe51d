/*
 * Builds, from the transport contract, a second contract with operations and enumeration holders,
 * so that an object can be written as a reply and read back through the same registry. The
 * constructor prepares the descriptions and two lookup tables; Reply and Read then find an
 * object's operation by namespace and wire name, and RoundTrip chains them. The descriptions refer
 * to text and lists by view, so Dados has to keep these in place for as long as the registry is
 * used. Envelope and Golden work without the registry.
 */
#include "services/transport/RegistroTransporteTeste.h"

#include "SourceDir.h"

#include <QFile>

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace torka::test::transporte {

struct RegistroTransporte::Dados {
    // A deque, because growing it at the end leaves existing strings where they are. In a vector a
    // reallocation would move short strings and leave the views from keep dangling.
    std::deque<std::string> names;
    std::vector<OperationInfo> operations;
    std::vector<InterfaceInfo> interfaces;
    // Each holder class views its pair of fields, so these also need addresses that don't change
    // while more pairs are added.
    std::deque<std::array<FieldInfo, 2>> enumFields;
    std::vector<ClassInfo> enumClasses;
    QHash<QByteArray, int> operationOf;  // "ns wireName" -> operation
    QHash<QByteArray, int> holderOf;     // "ns wireName" of an enumeration -> class

    std::string_view keep(std::string text)
    {
        names.push_back(std::move(text));
        return names.back();
    }
};

namespace {

// The space keeps the two parts apart, and sizes are passed because a view needn't end in a zero.
// An empty namespace gives a key that starts with the space, as used for counting names below.
QByteArray Key(std::string_view ns, std::string_view wireName)
{
    return QByteArray(ns.data(), static_cast<qsizetype>(ns.size())) + ' ' +
           QByteArray(wireName.data(), static_cast<qsizetype>(wireName.size()));
}

} // namespace

RegistroTransporte::RegistroTransporte() : dados_(std::make_unique<Dados>())
{
    const Contract& contract = transport::ContratoTransporte();
    Dados& d = *dados_;
    d.enumClasses.reserve(contract.enums.size());
    for (const EnumInfo& e : contract.enums) {
        d.enumFields.push_back({FieldInfo{"Valor", Kind::Enum, e.wireName, e.ns},
                                FieldInfo{"Valores", Kind::EnumArray, e.wireName, e.ns, e.wireName, {}, flags::Nillable}});
        const std::string_view name = d.keep("Com" + std::string(e.wireName));
        // The index is read before the push_back that follows, so it is the place the holder is
        // about to take.
        d.holderOf.insert(Key(e.ns, e.wireName), static_cast<int>(d.enumClasses.size()));
        d.enumClasses.push_back({kNsTeste, name, d.enumFields.back()});
    }
    d.operations.reserve(contract.classes.size() + d.enumClasses.size());
    // "Le" and the wire name; a wire name of several namespaces takes the operation's number too.
    QHash<QByteArray, int> seen;
    for (const ClassInfo& k : contract.classes)
        ++seen[Key({}, k.wireName)];
    auto addOperations = [&d, &seen](std::span<const ClassInfo> classes) {
        for (const ClassInfo& k : classes) {
            std::string op = "Le" + std::string(k.wireName);
            // Were a wire name X shared by the classes at positions 3 and 10, their operations
            // would be LeX_3 and LeX_10; a name used once stays LeX.
            if (seen.value(Key({}, k.wireName)) > 1)
                op += "_" + std::to_string(d.operations.size());
            const std::string_view name = d.keep(op);
            const std::string_view result = d.keep(op + "Result");
            d.operationOf.insert(Key(k.ns, k.wireName), static_cast<int>(d.operations.size()));
            d.operations.push_back({name, {}, {result, Kind::Object, k.wireName, k.ns, {}, {}, flags::Nillable}});
        }
    };
    addOperations(contract.classes);
    addOperations(d.enumClasses);
    // The interface is described only after both calls have filled operations, since the list must
    // be complete and no longer grow once it is referred to.
    d.interfaces.push_back({"ITransporteTeste", ns::WcfService, "http://tempuri.org/ITransporteTeste/%operationName%",
                            Style::Document, d.operations});
    registry_.Register(contract);
    registry_.Register(Contract{d.enumClasses, {}, d.interfaces});
}

const RegistroTransporte& RegistroTransporte::Get()
{
    // Built on the first call and shared from then on; the language makes this initialization
    // happen once even with several threads.
    static const RegistroTransporte registro;
    return registro;
}

const MessageClass& RegistroTransporte::Class(std::string_view dottedNs, std::string_view wireName) const
{
    const std::string uri = std::string(ns::WcfDataContract) + std::string(dottedNs);
    return registry_.Class(uri, wireName);
}

const MessageClass& RegistroTransporte::EnumHolder(const EnumInfo& e) const
{
    // An unknown enumeration gives -1, which turns into a huge index, so at() throws instead of
    // reading a wrong class. Reply and Read rely on the same conversion.
    const ClassInfo& k = dados_->enumClasses.at(static_cast<std::size_t>(dados_->holderOf.value(Key(e.ns, e.wireName), -1)));
    return registry_.Class(k.ns, k.wireName);
}

QByteArray RegistroTransporte::Reply(std::unique_ptr<SoapObject> object) const
{
    const int i = dados_->operationOf.value(Key(object->type().ns(), object->type().wireName()), -1);
    const RegisteredOperation& op = registry_.FindInterface("ITransporteTeste")->operations.at(static_cast<std::size_t>(i));
    SoapObject response(*op.response);
    // The result field is found by the operation's result name, such as LeXResult. The operation
    // was looked up first because this move leaves object empty.
    response.Set(op.info->result.name, std::move(object));
    return WriteEnvelope(response, op.response->wireName(), ns::WcfService, {});
}

std::unique_ptr<SoapObject> RegistroTransporte::Read(const MessageClass& type, const QByteArray& reply,
                                                     const ReadLimits& limits) const
{
    const int i = dados_->operationOf.value(Key(type.ns(), type.wireName()), -1);
    const RegisteredInterface& in = *registry_.FindInterface("ITransporteTeste");
    const RegisteredOperation& op = in.operations.at(static_cast<std::size_t>(i));
    std::unique_ptr<SoapObject> response = ReadReply(in, op, reply, QStringLiteral("transporte"), limits);
    // The result leaves the response: the caller holds the reply's object alone.
    auto* slot = std::get_if<std::unique_ptr<SoapObject>>(&response->assignAt(0));
    // Null is returned if the response's first field doesn't hold an object.
    return slot ? std::move(*slot) : nullptr;
}

std::unique_ptr<SoapObject> RegistroTransporte::RoundTrip(std::unique_ptr<SoapObject> object, QByteArray* xml) const
{
    // The type is taken before the move, as object can't be asked for it afterwards, and Read
    // needs it to find the operation again.
    const MessageClass& type = object->type();
    const QByteArray reply = Reply(std::move(object));
    if (xml)
        *xml = reply;
    return Read(type, reply);
}

QByteArray Envelope(const SoapObject& object)
{
    // The object is itself the body's element here, with no operation response around it, so Read
    // can't be used on this envelope.
    return WriteEnvelope(object, object.type().wireName(), object.type().ns(), {});
}

QByteArray Golden(const QString& name)
{
    QFile file(sourcePath(QStringLiteral("tests/services/transport/golden/") + name));
    // A file that can't be opened yields a text with its name, so a comparison with it fails and
    // shows which file was wanted.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("missing golden file ") + name.toUtf8();
    return file.readAll();
}

} // namespace torka::test::transporte
