// Reading speed of the payment return readers: a CNAB 240 return of segment-A
// payments, parsed alone (every look-up answered in memory) on 1,000,000 records,
// and read with its item look-ups on the embedded database on 100,000 records; and a
// return of 1,000,000 payments none of which is known, whose notices are passed on as they
// are met (as the `retorno` job prints them) or kept in the result: the peak memory of each.
#include "finance/return_files/ReturnLookups.h"
#include "finance/return_files/ReturnReaders.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "ArquivoRetorno.h"
#include "MemoriaProcesso.h"
#include "SourceDir.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace torka::returns;
using torka::bench::cnab240Return;
using torka::bench::expectedCents;

namespace {

// Every payment is known, so the benchmark measures the reading alone.
class EveryItemKnown : public ItemLookup {
public:
    std::optional<PaymentItem> paymentItem(std::int64_t key) override { return PaymentItem{key, key}; }
    bool transferItem(std::int64_t) override { return true; }
    std::optional<std::int64_t> modalityByTrackingCode(const QString&) override { return 1; }
    std::optional<std::int64_t> paymentItemOfModality(std::int64_t m) override { return m; }
};

// Consumes the rows instead of keeping them (the benchmark measures reading, not
// the memory of a million rows): counts them and sums what they hold, so every
// field read is used and checked.
class CountingSink : public RowSink {
public:
    std::size_t rows = 0;
    long long cents = 0;
    std::size_t textLength = 0;
    void add(ReturnRow&& row) override
    {
        ++rows;
        cents += row.valorPagamento ? row.valorPagamento->raw() / 100 : 0;
        textLength += static_cast<std::size_t>(row.fornecedor.size() + row.campoTotal.size() +
                                               row.numeroPagamento.size() + row.numeroTitulo.size());
        benchmark::DoNotOptimize(row);
    }
};

// Reads the file once per iteration; every record must give a row with its amount.
void readEveryIteration(benchmark::State& state, const QByteArray& bytes, ItemLookup& lookup, int records)
{
    CountingSink last;
    for (auto _ : state) {
        const ReturnFile file = ReturnFile::fromBytes(bytes, QStringLiteral("bench.ret"));
        CountingSink sink;
        const ReadingScope reading(lookup);  // as the readers' runs read
        ReturnResult result = readRetornoCNAB240(file, lookup, 0, &sink);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(sink.textLength);
        last = sink;
    }
    if (last.rows != static_cast<std::size_t>(records) || last.cents != expectedCents(records))
        state.SkipWithError("not every record gave its row");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes.size());
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(records + 4),
                                                   benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(std::to_string(records + 4) + " lines, " + std::to_string(bytes.size() / 1000000) +
                   " MB, segment A, parse only");
}

void BM_ParseCnab240(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const QByteArray bytes = cnab240Return(records);
    // TORKA_BENCH_RETURN_FILE keeps the file (to compare with reading it by cat).
    if (const char* keep = std::getenv("TORKA_BENCH_RETURN_FILE")) {
        if (std::FILE* f = std::fopen(keep, "wb")) {
            std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), f);
            std::fclose(f);
        }
    }
    EveryItemKnown lookup;
    readEveryIteration(state, bytes, lookup, records);
}
BENCHMARK(BM_ParseCnab240)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// No payment of the file is an item of this database.
class NoItemKnown : public ItemLookup {
public:
    std::optional<PaymentItem> paymentItem(std::int64_t) override { return std::nullopt; }
    bool transferItem(std::int64_t) override { return false; }
    std::optional<std::int64_t> modalityByTrackingCode(const QString&) override { return std::nullopt; }
    std::optional<std::int64_t> paymentItemOfModality(std::int64_t) override { return std::nullopt; }
};

// Takes the notices as they come (argument 1), counting what a job would print, or leaves
// them in the result (argument 0).
class NoticeSink : public CountingSink {
public:
    explicit NoticeSink(bool takes) : takes_(takes) {}
    std::size_t notices = 0;
    bool warning(const ReturnWarning& w) override
    {
        if (!takes_)
            return false;
        ++notices;
        benchmark::DoNotOptimize(w.message.size());
        return true;
    }

private:
    bool takes_;
};

void BM_UnknownPaymentsNotices(benchmark::State& state)
{
    constexpr int records = 1000000;
    const QByteArray bytes = cnab240Return(records);
    NoItemKnown lookup;
    const bool passed = state.range(0) == 1;
    std::size_t notices = 0;
    torka::bench::EsquecePico();
    const double before = torka::bench::PicoEmMB();
    for (auto _ : state) {
        const ReturnFile file = ReturnFile::fromBytes(bytes, QStringLiteral("bench.ret"));
        NoticeSink sink(passed);
        const ReadingScope reading(lookup);
        ReturnResult result = readRetornoCNAB240(file, lookup, 0, &sink);
        notices = sink.notices + result.warnings.size();
        benchmark::DoNotOptimize(result);
    }
    if (notices < static_cast<std::size_t>(records))
        state.SkipWithError("not every unknown payment was told");
    state.counters["avisos"] = static_cast<double>(notices);
    state.counters["pico_mb"] = torka::bench::PicoEmMB();
    state.counters["acima_do_arquivo_mb"] = torka::bench::PicoEmMB() - before;
    state.SetLabel(passed ? "notices passed on" : "notices kept");
}
BENCHMARK(BM_UnknownPaymentsNotices)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same file read from disk by the reader's own loading (a small file read
// whole, a large one mapped and its lines read in order through a buffer) and
// parsed, on 100,000 and 1,000,000 records: the larger file should cost no
// more per line.
void BM_LoadAndParseCnab240(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const QByteArray bytes = cnab240Return(records);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.ret"));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the file");
            return;
        }
    }
    EveryItemKnown lookup;
    CountingSink last;
    for (auto _ : state) {
        const ReturnFile file = ReturnFile::load(path);
        CountingSink sink;
        ReturnResult result = readRetornoCNAB240(file, lookup, 0, &sink);
        benchmark::DoNotOptimize(result);
        last = sink;
    }
    if (last.rows != static_cast<std::size_t>(records) || last.cents != expectedCents(records))
        state.SkipWithError("not every record gave its row");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes.size());
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(records + 4),
                                                   benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(std::to_string(records + 4) + " lines from disk");
}
BENCHMARK(BM_LoadAndParseCnab240)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The payment items of the file in an embedded database on disk.
void BM_Cnab240WithLookups(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const QByteArray bytes = cnab240Return(records);
    QTemporaryDir dir;
    const QString schemaDir =
        torka::test::sourcePath(QStringLiteral("db/schema"));
    auto session = torka::db::createDatabase(dir.filePath(QStringLiteral("torka.db")), schemaDir);
    session->exec("BEGIN");
    session->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                  + std::to_string(records)
                  + ") INSERT INTO torka_fin__item_pagamento_eletronico (sequencial_item_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) SELECT i, i * 10, i * 100, NULL FROM n");
    session->exec("COMMIT");
    DbItemLookup lookup(session);
    readEveryIteration(state, bytes, lookup, records);
}
BENCHMARK(BM_Cnab240WithLookups)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
