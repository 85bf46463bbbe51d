// The transport contract in a registry of the tests' own, with what the tests
// need to read any of its types back as a reply: an interface with one
// operation per class ("Le" and the class's wire name), whose result is an
// object of that class, and one class per enumeration holding one value and
// one list of it.
#pragma once

#include "services/transport/ContratoTransporte.h"

#include "platform/net/soap/SoapEnvelope.h"

#include <memory>

namespace torka::test::transporte {

using namespace torka::net::soap;

inline constexpr std::string_view kNsTeste = "urn:teste-transporte";

class RegistroTransporte {
public:
    static const RegistroTransporte& Get();

    const Registry& registry() const { return registry_; }
    const MessageClass& Class(std::string_view dottedNs, std::string_view wireName) const;
    // The class that holds one value ("Valor") and one list ("Valores") of the enumeration.
    const MessageClass& EnumHolder(const EnumInfo& e) const;

    // The object written as a reply and read back; `xml` receives the reply written.
    std::unique_ptr<SoapObject> RoundTrip(std::unique_ptr<SoapObject> object, QByteArray* xml = nullptr) const;
    // A reply that holds `object` as its result (the envelope only, to be read by Read).
    QByteArray Reply(std::unique_ptr<SoapObject> object) const;
    std::unique_ptr<SoapObject> Read(const MessageClass& type, const QByteArray& reply, const ReadLimits& limits = {}) const;

private:
    RegistroTransporte();
    struct Dados;
    std::unique_ptr<Dados> dados_;
    Registry registry_;
};

// The envelope with `object` as the body's element named by its wire name in its namespace.
QByteArray Envelope(const SoapObject& object);

// A golden file of tests/services/transport/golden.
QByteArray Golden(const QString& name);

} // namespace torka::test::transporte
