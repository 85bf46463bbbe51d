// The SOAP registries: the interfaces (operations, parameters, SOAP action,
// style) and the types (message classes, enumerations, array and byte-sequence
// types) the client units register when the library loads. A unit registers
// its contract (SoapContract.h) once; lookups go both ways, from a class to its
// namespace and wire name and from a namespace and wire name to the class
// registered first under them.
//
// Registration runs on the thread that loads the library, before anything
// reads the registries; afterwards they are only read, by any thread.
#pragma once

#include "platform/net/soap/SoapContract.h"
#include "platform/net/soap/SoapMessage.h"
#include "platform/net/soap/SoapMessageClass.h"

#include <QHash>

#include <memory>
#include <string>
#include <vector>

namespace torka::net::soap {

// A registered operation: the class of its parameters (one field per parameter,
// in the interface's namespace) and the class of its reply (the one result field).
struct RegisteredOperation {
    const OperationInfo* info = nullptr;
    const MessageClass* parameters = nullptr;
    const MessageClass* response = nullptr;
};

struct RegisteredInterface {
    const InterfaceInfo* info = nullptr;
    const Registry* registry = nullptr;  // the one it was registered with

    std::vector<RegisteredOperation> operations;
    const RegisteredOperation* Operation(std::string_view name) const;
};

class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Registers the contract's classes, enumerations, types and interfaces, in
    // that order. A field naming a class or enumeration that neither this contract
    // nor an earlier one registered raises SoapError.
    void Register(const Contract& contract);
    // Takes back what Register(contract) added, the latest registration of it
    // first: a unit whose tables go away (a library unloaded) removes them
    // before. An interface that the registration had replaced is restored.
    // Another contract that names its classes must be taken back before it.
    void Unregister(const Contract& contract);

    const MessageClass* FindClass(std::string_view ns, std::string_view wireName) const;
    const EnumInfo* FindEnum(std::string_view ns, std::string_view wireName) const;
    // Array and byte-sequence types, both ways.
    const TypeInfo* FindType(std::string_view ns, std::string_view wireName) const;
    const TypeInfo* TypeNamed(std::string_view name) const;
    const RegisteredInterface* FindInterface(std::string_view name) const;

    // The class registered first for the namespace and wire name; raises SoapError when none.
    const MessageClass& Class(std::string_view ns, std::string_view wireName) const;

private:
    const MessageClass* addClass(const ClassInfo& info);
    void resolve(MessageClass& k);

    // What one call of Register added, so that Unregister takes back exactly that.
    struct Registration {
        const Contract* contract = nullptr;
        std::vector<const MessageClass*> classes;
        std::vector<const std::string*> names;
        std::vector<QByteArray> classKeys, enumKeys, typeKeys, typeLocalKeys;
        std::vector<std::pair<QByteArray, std::shared_ptr<RegisteredInterface>>> interfaces;  // key, the one replaced
    };

    std::vector<Registration> registrations_;
    std::vector<std::unique_ptr<MessageClass>> classes_;
    std::vector<std::unique_ptr<std::string>> names_;          // wire names the registry made
    QHash<QByteArray, const MessageClass*> classByName_;       // "ns wireName"
    QHash<QByteArray, const EnumInfo*> enumByName_;
    QHash<QByteArray, const TypeInfo*> typeByName_;
    QHash<QByteArray, const TypeInfo*> typeByLocalName_;
    QHash<QByteArray, std::shared_ptr<RegisteredInterface>> interfaces_;
};

// The registry of the process, which the client units fill at load.
Registry& GlobalRegistry();

} // namespace torka::net::soap
