// A service's contract as data: one table per message type (its fields with
// wire name, kind, namespace, item name and marks, in wire order), one per
// enumeration (its values as the wire writes them) and one per interface (its
// operations with their parameters and result). A client file declares its
// tables constexpr and has the compiler check them:
//
//     static_assert(soap::CheckContract(kContract).ok, "...");
//
// CheckContract refuses a field, item or parameter naming a type the contract
// lacks, an array whose item name is not its item type's wire name, and a type
// whose fields do not stand in ordinal order of their names (capitals before
// small letters) unless the type says its order is its own.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace torka::net::soap {

enum class Kind : std::uint8_t {
    String, Int, Long, Double, Boolean, Decimal, DateTime, Bytes, Any,
    Enum,         // one value of an enumeration (`type` names it)
    Object,       // one object of a message class (`type` names it)
    ObjectArray,  // objects of a class, each an element named `itemName`
    StringArray, IntArray, EnumArray, AnyArray,
};

namespace flags {
inline constexpr std::uint8_t Nillable = 1;  // may travel as xsi:nil="true"
inline constexpr std::uint8_t Required = 2;  // no presence mark: always written
// An object array of a literal message whose items are repeated elements named by the field,
// with no element around them (an unbounded element of the schema); it has no item name.
inline constexpr std::uint8_t Unwrapped = 4;
} // namespace flags

// Namespaces the wire uses whatever the service.
namespace ns {
inline constexpr std::string_view Soap11 = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr std::string_view Soap12 = "http://www.w3.org/2003/05/soap-envelope";
inline constexpr std::string_view SoapEncoding = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr std::string_view Xsd = "http://www.w3.org/2001/XMLSchema";
inline constexpr std::string_view Xsi = "http://www.w3.org/2001/XMLSchema-instance";
// WCF's own namespaces: its service default, its arrays of simple values and its messages.
inline constexpr std::string_view WcfService = "http://tempuri.org/";
inline constexpr std::string_view WcfArrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
inline constexpr std::string_view WcfMessage = "http://schemas.microsoft.com/Message";
// The prefix of a WCF data-contract namespace: the URI of "A.B" is this followed by "A.B".
inline constexpr std::string_view WcfDataContract = "http://schemas.datacontract.org/2004/07/";
} // namespace ns

struct FieldInfo {
    std::string_view name;           // name in code and element name on the wire
    Kind kind;
    std::string_view type = {};      // Enum, Object and their arrays: the type's wire name
    std::string_view typeNs = {};    // that type's namespace; empty: the declaring class's
    std::string_view itemName = {};  // arrays: the element name of each item
    std::string_view itemNs = {};    // arrays of values: the items' namespace (empty: none)
    std::uint8_t flags = 0;

    constexpr bool nillable() const { return (flags & flags::Nillable) != 0; }
    constexpr bool required() const { return (flags & flags::Required) != 0; }
    constexpr bool unwrapped() const { return (flags & flags::Unwrapped) != 0; }
};

struct ClassInfo {
    std::string_view ns;        // namespace URI
    std::string_view wireName;
    std::span<const FieldInfo> fields;
    std::string_view base = {};  // the class it derives from (same namespace), for xsi:type heirs
    bool ownOrder = false;       // fields in an order of their own, not the ordinal one
};

struct EnumInfo {
    std::string_view ns;
    std::string_view wireName;
    std::span<const std::string_view> values;  // exact wire texts, accents kept
};

// An array or byte-sequence type by its local name, with its wire name and namespace.
struct TypeInfo {
    std::string_view name;
    std::string_view ns;
    std::string_view wireName;
};

struct OperationInfo {
    std::string_view name;              // the operation on the wire (and its SOAP action)
    std::span<const FieldInfo> params;  // in order; each an element named by the parameter
    FieldInfo result;                   // its name is the return element's ("return", "<op>Result")
    bool hasResult = true;
};

enum class Style : std::uint8_t { Rpc, Document };  // RPC with SOAP encoding; document/literal
enum class SoapVersion : std::uint8_t { Soap11, Soap12 };
// The character encoding of the messages: UTF-8, or ISO-8859-1 for a peer that reads and
// writes only that (characters beyond it go as character references).
enum class Encoding : std::uint8_t { Utf8, Latin1 };

struct InterfaceInfo {
    std::string_view name;
    std::string_view ns;          // the namespace of operations and parameters
    std::string_view soapAction;  // "%operationName%" stands for the operation's name
    Style style;
    std::span<const OperationInfo> operations;
    SoapVersion version = SoapVersion::Soap11;
    Encoding encoding = Encoding::Utf8;
};

struct Contract {
    std::span<const ClassInfo> classes;
    std::span<const EnumInfo> enums;
    std::span<const InterfaceInfo> interfaces = {};
    std::span<const TypeInfo> types = {};
};

struct ContractCheck {
    bool ok;
    std::string_view type;   // the type or operation at fault
    std::string_view field;  // its field or parameter at fault
    std::string_view fault;  // what is wrong
};

// Whether the contract holds a class or an enumeration of that namespace and
// wire name. (A bool, not a pointer: some compilers cannot compare the address of
// a table with null in a constant expression under the sanitizers.)
constexpr bool HasClass(const Contract& c, std::string_view ns, std::string_view wireName)
{
    for (const ClassInfo& k : c.classes)
        if (k.ns == ns && k.wireName == wireName)
            return true;
    return false;
}

constexpr bool HasEnum(const Contract& c, std::string_view ns, std::string_view wireName)
{
    for (const EnumInfo& e : c.enums)
        if (e.ns == ns && e.wireName == wireName)
            return true;
    return false;
}

namespace detail {

constexpr ContractCheck checkField(const Contract& c, std::string_view owner, std::string_view ownerNs,
                                   const FieldInfo& f)
{
    const std::string_view typeNs = f.typeNs.empty() ? ownerNs : f.typeNs;
    switch (f.kind) {
    case Kind::Object:
    case Kind::ObjectArray:
        if (!HasClass(c, typeNs, f.type))
            return {false, owner, f.name, "unknown type"};
        break;
    case Kind::Enum:
    case Kind::EnumArray:
        if (!HasEnum(c, typeNs, f.type))
            return {false, owner, f.name, "unknown type"};
        break;
    default:
        break;
    }
    if (f.unwrapped()) {
        if (f.kind != Kind::ObjectArray)
            return {false, owner, f.name, "unwrapped field that is no object array"};
        if (!f.itemName.empty())
            return {false, owner, f.name, "item name on an unwrapped array"};
        return {true, {}, {}, {}};
    }
    std::string_view expectedItem;
    switch (f.kind) {
    case Kind::ObjectArray:
    case Kind::EnumArray: expectedItem = f.type; break;
    case Kind::StringArray: expectedItem = "string"; break;
    case Kind::IntArray: expectedItem = "int"; break;
    case Kind::AnyArray: expectedItem = "anyType"; break;
    default:
        if (!f.itemName.empty())
            return {false, owner, f.name, "item name on a field that is no array"};
        return {true, {}, {}, {}};
    }
    if (f.itemName != expectedItem)
        return {false, owner, f.name, "item name differs from the item type"};
    return {true, {}, {}, {}};
}

} // namespace detail

constexpr ContractCheck CheckContract(const Contract& c)
{
    for (const ClassInfo& k : c.classes) {
        if (k.fields.empty())
            return {false, k.wireName, {}, "type without fields"};
        if (!k.base.empty() && !HasClass(c, k.ns, k.base))
            return {false, k.wireName, k.base, "unknown base type"};
        for (std::size_t i = 0; i < k.fields.size(); ++i) {
            if (const auto r = detail::checkField(c, k.wireName, k.ns, k.fields[i]); !r.ok)
                return r;
            if (!k.ownOrder && i > 0 && !(k.fields[i - 1].name < k.fields[i].name))
                return {false, k.wireName, k.fields[i].name, "field out of order"};
        }
    }
    for (const InterfaceInfo& in : c.interfaces)
        for (const OperationInfo& op : in.operations) {
            for (const FieldInfo& p : op.params)
                if (const auto r = detail::checkField(c, op.name, in.ns, p); !r.ok)
                    return r;
            if (op.hasResult)
                if (const auto r = detail::checkField(c, op.name, in.ns, op.result); !r.ok)
                    return r;
        }
    return {true, {}, {}, {}};
}

} // namespace torka::net::soap
