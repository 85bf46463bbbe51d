// Replies a faulty or hostile service may send, read by the SOAP reader: what
// each costs, in time and in memory, as it grows. The reader must stay linear
// in the reply's size, and what it builds a few times the reply at most.
//
// - empty items of the widest class of the load interface (CargaIntegracao, 269
//   fields), within the limit of objects and past it;
// - prefixes bound at once over elements that use them, with the limit of
//   bindings raised to let them in, and at the default limit (refused);
// - one element with as many prefixed attributes as prefixes;
// - SOAP-encoded references whose elements come in the reverse order;
// - a megabyte of another operation's reply (refused).
//
// Counters: the reply's size, the heap the tree built holds per byte of the
// reply (where it is read), and the items per second.
#include "services/transport/ClientesTransporte.h"

#include "platform/net/soap/SoapEnvelope.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace torka;
using namespace torka::net::soap;

namespace {

const Registry& transporte()
{
    static Registry r;
    static const bool filled = (transport::RegistraTransporte(r), true);
    (void)filled;
    return r;
}

qint64 heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<qint64>(m.uordblks + m.hblkhd);
}

// A reply of BuscarCarga whose list of loads holds `items`, its element carrying `attributes`.
QByteArray buscarCarga(const QByteArray& attributes, const QByteArray& items)
{
    return "<s:Envelope xmlns:s='http://schemas.xmlsoap.org/soap/envelope/'><s:Body>"
           "<BuscarCargaResponse xmlns='http://tempuri.org/'>"
           "<BuscarCargaResult xmlns:a='http://schemas.datacontract.org/2004/07/ZAZ.WebService' "
           "xmlns:i='http://www.w3.org/2001/XMLSchema-instance'><a:Objeto "
           "xmlns:b='http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga'" +
           attributes + ">" + items + "</a:Objeto><a:Status>true</a:Status></BuscarCargaResult>"
           "</BuscarCargaResponse></s:Body></s:Envelope>";
}

QByteArray repeated(const QByteArray& piece, int n)
{
    QByteArray out;
    out.reserve(piece.size() * n);
    for (int i = 0; i < n; ++i)
        out += piece;
    return out;
}

QByteArray prefixes(int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += " xmlns:p" + QByteArray::number(i) + "='urn:p" + QByteArray::number(i) + "'";
    return out;
}

// Reads the reply `state.iterations()` times; `refused` says whether it must be refused.
void readCargas(benchmark::State& state, std::string_view operation, const QByteArray& reply, const ReadLimits& limits,
                bool refused)
{
    const RegisteredInterface& in = *transporte().FindInterface("ICargas");
    const RegisteredOperation& op = *in.Operation(operation);
    for (auto _ : state) {
        try {
            auto result = ReadReply(in, op, reply, QStringLiteral("bench"), limits);
            if (refused)
                state.SkipWithError("the reply was read");
            benchmark::DoNotOptimize(result);
        } catch (const SoapTransportError&) {
            if (!refused)
                state.SkipWithError("the reply was refused");
        }
    }
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    if (!refused) {
        const qint64 before = heapInUse();
        auto held = ReadReply(in, op, reply, QStringLiteral("bench"), limits);
        state.counters["tree_per_reply_byte"] =
            static_cast<double>(heapInUse() - before) / static_cast<double>(reply.size());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_EmptyItemsOfTheWidestClass(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QByteArray reply = buscarCarga({}, repeated("<b:CargaIntegracao/>", n));
    readCargas(state, "BuscarCarga", reply, {}, false);
}
BENCHMARK(BM_EmptyItemsOfTheWidestClass)->RangeMultiplier(2)->Range(10000, 80000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Past the limit of objects: refused once the limit is reached, whatever comes after.
void BM_EmptyItemsPastTheLimit(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QByteArray reply = buscarCarga({}, repeated("<b:CargaIntegracao/>", n));
    readCargas(state, "BuscarCarga", reply, {}, true);
}
BENCHMARK(BM_EmptyItemsPastTheLimit)->Arg(300000)->Arg(750000)->Unit(benchmark::kMillisecond);

// n prefixes bound on one element, n elements under it using one bound before them.
void BM_PrefixesOverPrefixedElements(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ReadLimits limits;
    limits.maxNamespaces = n + 10;
    const QByteArray reply = buscarCarga(prefixes(n), repeated("<p7:Protocolo/>", n));
    readCargas(state, "BuscarCarga", reply, limits, false);
}
BENCHMARK(BM_PrefixesOverPrefixedElements)->RangeMultiplier(2)->Range(25000, 200000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The default limit of bindings: 250,000 prefixes over 380,000 elements, refused.
void BM_PrefixesPastTheLimit(benchmark::State& state)
{
    const QByteArray reply = buscarCarga(prefixes(250000), repeated("<p7:Protocolo/>", 380000));
    readCargas(state, "BuscarCarga", reply, {}, true);
}
BENCHMARK(BM_PrefixesPastTheLimit)->Arg(1)->Unit(benchmark::kMillisecond);

// One element with n prefixes and n attributes in them.
void BM_PrefixedAttributes(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ReadLimits limits;
    limits.maxNamespaces = n + 10;
    QByteArray attributes = prefixes(n);
    for (int i = 0; i < n; ++i)
        attributes += " p" + QByteArray::number(i) + ":a='1'";
    const QByteArray reply = buscarCarga(attributes, {});
    readCargas(state, "BuscarCarga", reply, limits, false);
}
BENCHMARK(BM_PrefixedAttributes)->RangeMultiplier(2)->Range(20000, 160000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A megabyte of another operation's reply, refused at its element.
void BM_AnotherOperationsReply(benchmark::State& state)
{
    QByteArray reply = buscarCarga({}, repeated("<b:CargaIntegracao/>", static_cast<int>(state.range(0))));
    reply.replace("BuscarCargaResponse", "OutraOperacaoResponse");
    readCargas(state, "BuscarCarga", reply, {}, true);
}
BENCHMARK(BM_AnotherOperationsReply)->Arg(50000)->Unit(benchmark::kMillisecond);

// RPC references -------------------------------------------------------------------
constexpr std::string_view kLoteNs = "urn:bench-lote";
constexpr FieldInfo kProdutoFields[] = {{"Codigo", Kind::Long}};
constexpr FieldInfo kLoteFields[] = {{"Produtos", Kind::ObjectArray, "Produto", {}, "Produto", {}, flags::Nillable}};
constexpr ClassInfo kClasses[] = {{kLoteNs, "Lote", kLoteFields}, {kLoteNs, "Produto", kProdutoFields}};
constexpr OperationInfo kOperations[] = {
    {"LeLote", {}, {"return", Kind::Object, "Lote", kLoteNs, {}, {}, flags::Nillable}}};
constexpr InterfaceInfo kInterfaces[] = {{"ILoteRpc", kLoteNs, "urn:bench-lote#%operationName%", Style::Rpc, kOperations}};
constexpr Contract kContract{kClasses, {}, kInterfaces};
static_assert(CheckContract(kContract).ok);

// n items, each a reference to an element that comes after the reply's, in the reverse order.
void BM_ReferencesInReverseOrder(benchmark::State& state)
{
    static Registry registry;
    static const bool filled = (registry.Register(kContract), true);
    (void)filled;
    const int n = static_cast<int>(state.range(0));
    QByteArray reply = "<e:Envelope xmlns:e='http://schemas.xmlsoap.org/soap/envelope/'><e:Body>"
                       "<r:LeLoteResponse xmlns:r='urn:bench-lote'><return><Produtos>";
    for (int i = 0; i < n; ++i)
        reply += "<item href='#p" + QByteArray::number(i) + "'/>";
    reply += "</Produtos></return></r:LeLoteResponse>";
    for (int i = n - 1; i >= 0; --i)
        reply += "<p id='p" + QByteArray::number(i) + "'><Codigo>" + QByteArray::number(i) + "</Codigo></p>";
    reply += "</e:Body></e:Envelope>";
    const RegisteredInterface& in = *registry.FindInterface("ILoteRpc");
    const RegisteredOperation& op = *in.Operation("LeLote");
    for (auto _ : state) {
        auto result = ReadReply(in, op, reply, QStringLiteral("bench"));
        if (result->Object("return")->Objects("Produtos").size() != static_cast<std::size_t>(n))
            state.SkipWithError("the references did not come back whole");
        benchmark::DoNotOptimize(result);
    }
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReferencesInReverseOrder)->RangeMultiplier(2)->Range(10000, 80000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
