// A document/literal call carrying a batch of 10,000 products of five fields
// each: the request envelope written from the objects and the reply (the same
// batch) read back into objects, over a transport that answers at once. Its
// peer is node-soap doing the same call (bench/peers/soap_lote.js).
//
// Counters: the sizes of the request and of the reply, the heap the reply's
// object tree holds, and how much the process's peak resident set grew in the
// run (its first round included: the peak never falls).
#include "platform/net/soap/SoapClient.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

using namespace torka;
using namespace torka::net;
using namespace torka::net::soap;

namespace {

constexpr int kItems = 10000;
constexpr std::string_view kLoteNs = "http://schemas.datacontract.org/2004/07/Bench.Lote";

constexpr FieldInfo kProdutoFields[] = {
    {"Codigo", Kind::Long},
    {"Descricao", Kind::String, {}, {}, {}, {}, flags::Nillable},
    {"Perecivel", Kind::Boolean},
    {"Peso", Kind::Double},
    {"Valor", Kind::Decimal},
};
constexpr FieldInfo kLoteFields[] = {{"Produtos", Kind::ObjectArray, "Produto", {}, "Produto", {}, flags::Nillable}};
constexpr ClassInfo kClasses[] = {{kLoteNs, "Lote", kLoteFields}, {kLoteNs, "Produto", kProdutoFields}};
constexpr FieldInfo kParams[] = {{"lote", Kind::Object, "Lote", kLoteNs, {}, {}, flags::Nillable}};
constexpr OperationInfo kOperations[] = {
    {"EnviarLote", kParams, {"EnviarLoteResult", Kind::Object, "Lote", kLoteNs, {}, {}, flags::Nillable}}};
constexpr InterfaceInfo kInterfaces[] = {
    {"ILote", ns::WcfService, "http://tempuri.org/ILote/%operationName%", Style::Document, kOperations}};
constexpr Contract kContract{kClasses, {}, kInterfaces};
static_assert(CheckContract(kContract).ok);

const Registry& registry()
{
    static Registry r;
    static const bool filled = (r.Register(kContract), true);
    (void)filled;
    return r;
}

void fillBatch(SoapObject& lote)
{
    for (int i = 0; i < kItems; ++i) {
        SoapObject& p = lote.New("Produtos");
        p.Set("Codigo", qint64(1000000 + i));
        p.Set("Descricao", QStringLiteral("Produto número %1").arg(i));
        p.Set("Perecivel", i % 2 == 0);
        p.Set("Peso", i * 0.25);
        p.Set("Valor", Decimal::FromText(QStringLiteral("%1.45").arg(i * 3)));
    }
}

qint64 heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<qint64>(m.uordblks + m.hblkhd);
}

qint64 peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<qint64>(usage.ru_maxrss) * 1024;
}

void BM_DocumentCallOfTenThousandItems(benchmark::State& state)
{
    const RegisteredInterface& in = *registry().FindInterface("ILote");
    const RegisteredOperation& op = *in.Operation("EnviarLote");
    // The reply: the batch as the service would send it back.
    SoapObject response(*op.response);
    fillBatch(response.New("EnviarLoteResult"));
    const QByteArray reply = WriteEnvelope(response, "EnviarLoteResponse", ns::WcfService, {});

    qint64 requestSize = 0;
    SoapClient client(in, QStringLiteral("http://127.0.0.1:1/Lote.svc"), [&](const HttpRequest& request) {
        requestSize = request.body.size();
        HttpResponse answer;
        answer.status = 200;
        answer.body = reply;
        return answer;
    });
    client.limits().maxBytes = 64 * 1024 * 1024;
    auto args = client.Parameters("EnviarLote");
    fillBatch(args->New("lote"));

    const qint64 peakBefore = peakResidentBytes();
    for (auto _ : state) {
        auto result = client.Call(*args);
        if (result->Object("EnviarLoteResult")->Objects("Produtos").size() != kItems)
            state.SkipWithError("the batch did not come back whole");
        benchmark::DoNotOptimize(result);
    }
    // Once more outside the timing: the heap the reply's tree holds.
    const qint64 before = heapInUse();
    auto held = client.Call(*args);
    const qint64 treeBytes = heapInUse() - before;
    state.counters["request_bytes"] = static_cast<double>(requestSize);
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    state.counters["reply_tree_bytes"] = static_cast<double>(treeBytes);
    state.counters["tree_per_reply_byte"] = static_cast<double>(treeBytes) / static_cast<double>(reply.size());
    state.counters["peak_rss_growth_bytes"] = static_cast<double>(peakResidentBytes() - peakBefore);
}
BENCHMARK(BM_DocumentCallOfTenThousandItems)->Unit(benchmark::kMillisecond)->Iterations(5);

// The two halves of the call apart: the request written, the reply read.
void BM_WriteTenThousandItems(benchmark::State& state)
{
    const RegisteredInterface& in = *registry().FindInterface("ILote");
    const RegisteredOperation& op = *in.Operation("EnviarLote");
    SoapObject args(*op.parameters);
    fillBatch(args.New("lote"));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteRequest(in, op, args));
}
BENCHMARK(BM_WriteTenThousandItems)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadTenThousandItems(benchmark::State& state)
{
    const RegisteredInterface& in = *registry().FindInterface("ILote");
    const RegisteredOperation& op = *in.Operation("EnviarLote");
    SoapObject response(*op.response);
    fillBatch(response.New("EnviarLoteResult"));
    const QByteArray reply = WriteEnvelope(response, "EnviarLoteResponse", ns::WcfService, {});
    ReadLimits limits;
    limits.maxBytes = 64 * 1024 * 1024;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadReply(in, op, reply, QStringLiteral("bench"), limits));
}
BENCHMARK(BM_ReadTenThousandItems)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
