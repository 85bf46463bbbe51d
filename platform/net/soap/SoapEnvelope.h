// The SOAP envelope: one writer that turns a message object into an envelope
// (a call's parameters, or a reply in the tests), and one reader that turns a
// reply into objects.
//
// Writing, by style:
// - document/literal: the body holds one element named by the operation in the
//   interface's namespace, one child per parameter; the fields of an object are
//   elements in the namespace of the class that declares them, array items
//   elements named by the field's item name in the items' namespace;
// - RPC with SOAP encoding: the operation's element in the interface's
//   namespace, parameters and fields unqualified, each value with its xsi:type,
//   arrays as SOAP-encoded arrays of "item" elements.
// Only present fields are written (required ones always); a nil field is an
// empty element with xsi:nil="true", and so is a required, nillable decimal or
// date-time that was never assigned.
//
// Reading is namespace-aware and blind to prefixes. It refuses a document with
// a DTD (and so any entity of its own), a reference to an entity, an element
// deeper than the limit, a document larger than the limit or cut short, and an
// xsi:type that names neither the declared class nor an heir of it, a body whose
// element is not the operation's reply ("<operation>Response"), a field that comes twice (but the
// items of an unwrapped array), a SOAP-encoded reference (href) outside an RPC
// reply, and a reply past the limits of ReadLimits. Elements that match no
// field are skipped. A fault reply raises SoapFault; any other failure, the
// memory running out included, raises SoapTransportError. A reply that fails
// leaves nothing behind: the objects built so far are freed.
#pragma once

#include "platform/net/soap/SoapRegistry.h"

#include <QByteArray>

namespace torka::net::soap {

// A fault the service answered: its code ("soap:Server"), its text and its
// detail (the detail element's content as XML, empty when none).
class SoapFault : public Exception {
public:
    SoapFault(QString code, QString text, QString detail, QString host);
    const QString& code() const { return code_; }
    const QString& text() const { return text_; }
    const QString& detail() const { return detail_; }

private:
    QString code_, text_, detail_;
};

// A call that failed without a fault of the service: no exchange, an HTTP error
// status without a fault, or a reply that cannot be read. The message names the host.
class SoapTransportError : public Exception {
public:
    enum class Kind { Exchange, Status, Reply };
    SoapTransportError(Kind kind, const QString& message, int status = 0)
        : Exception(message), kind_(kind), status_(status) {}
    Kind kind() const { return kind_; }
    int status() const { return status_; }  // Status: the HTTP status

private:
    Kind kind_;
    int status_;
};

// What one reply may make the reader do. Past any of them the reply is refused
// (SoapTransportError, Kind::Reply) before it can take the process's memory or time.
struct ReadLimits {
    int maxDepth = 64;                      // elements inside elements, the envelope included
    qint64 maxBytes = 16 * 1024 * 1024;
    qint64 maxObjects = 100000;             // objects and array items built from the reply
    // The memory of the objects built, per byte of the reply (a reply of less than
    // a megabyte may build a tree of up to this many megabytes).
    int maxTreeBytesPerByte = 6;
    int maxNamespaces = 1000;               // prefixes bound at once where the reader stands
};

struct EnvelopeStyle {
    Style style = Style::Document;
    SoapVersion version = SoapVersion::Soap11;
};

// The envelope with `message` as the body's one element, named `elementName`
// in `elementNs` (its fields follow the style's rules above).
QByteArray WriteEnvelope(const SoapObject& message, std::string_view elementName, std::string_view elementNs,
                         EnvelopeStyle style);

// The request of a call: `parameters` is an object of the operation's parameter class.
QByteArray WriteRequest(const RegisteredInterface& in, const RegisteredOperation& op, const SoapObject& parameters);

// A reply of the operation, as an object of its response class (its one field,
// the result, absent when the reply has none and nil when it says nil).
// `host` names the service in error messages. Raises SoapFault or
// SoapTransportError (Kind::Reply).
std::unique_ptr<SoapObject> ReadReply(const RegisteredInterface& in, const RegisteredOperation& op, const QByteArray& body, const QString& host,
                                      const ReadLimits& limits = {});

} // namespace torka::net::soap
