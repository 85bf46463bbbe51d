// Reading speed of the payment return readers: a CNAB 240 return of segment-A
// payments, parsed alone (every look-up answered in memory) on 1,000,000 records,
// and read with its item look-ups on the embedded database on 100,000 records.
#include "finance/return_files/ReturnLookups.h"
#include "finance/return_files/ReturnReaders.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

using namespace torka::returns;

namespace {

std::string padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// A return file of `records` segment-A details in one batch, lines of 240
// characters ended by CR LF.
QByteArray cnab240Return(int records)
{
    QByteArray out;
    out.reserve(static_cast<qsizetype>(records + 4) * 242);
    auto line = [&](const std::string& text) {
        out.append(padded(text, 240).data(), 240);
        out.append("\r\n", 2);
    };
    line("00100000         2012345678000199");
    line("0010001C2041");
    std::string detail(240, ' ');
    auto put = [&detail](int pos, const std::string& value) { detail.replace(pos - 1, value.size(), value); };
    char number[32];
    for (int i = 1; i <= records; ++i) {
        detail.assign(240, ' ');
        put(1, "0010001300001A000000341001234");
        put(30, "0000000056789");
        put(44, "FORNECEDOR " + std::to_string(i));
        put(74, "D" + std::to_string(i));
        put(94, "10032024BRL");
        std::snprintf(number, sizeof number, "%015d", 12345 + i % 1000);
        put(120, number);
        put(155, "15032024");
        put(163, number);
        put(231, "00");
        line(detail);
    }
    line("00100015");
    line("00199999");
    return out;
}

// Every payment is known, so the benchmark measures the reading alone.
class EveryItemKnown : public ItemLookup {
public:
    std::optional<PaymentItem> paymentItem(std::int64_t key) override { return PaymentItem{key, key}; }
    bool transferItem(std::int64_t) override { return true; }
    std::optional<std::int64_t> modalityByTrackingCode(const QString&) override { return 1; }
    std::optional<std::int64_t> paymentItemOfModality(std::int64_t m) override { return m; }
};

// Counts the rows instead of keeping them: the benchmark measures reading, not
// the memory of a million rows.
class CountingSink : public RowSink {
public:
    std::size_t rows = 0;
    void add(ReturnRow&& row) override
    {
        benchmark::DoNotOptimize(row);
        ++rows;
    }
};

// Reads the file once per iteration; every record must give a row.
void readEveryIteration(benchmark::State& state, const QByteArray& bytes, ItemLookup& lookup, int records)
{
    std::size_t rows = 0;
    for (auto _ : state) {
        const ReturnFile file = ReturnFile::fromBytes(bytes, QStringLiteral("bench.ret"));
        CountingSink sink;
        ReturnResult result = readRetornoCNAB240(file, lookup, 0, &sink);
        rows = sink.rows;
        benchmark::DoNotOptimize(result);
    }
    if (rows != static_cast<std::size_t>(records))
        state.SkipWithError("not every record gave a row");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes.size());
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(records + 4),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ParseCnab240(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const QByteArray bytes = cnab240Return(records);
    EveryItemKnown lookup;
    readEveryIteration(state, bytes, lookup, records);
}
BENCHMARK(BM_ParseCnab240)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The payment items of the file in an embedded database on disk.
void BM_Cnab240WithLookups(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const QByteArray bytes = cnab240Return(records);
    QTemporaryDir dir;
    const QString schemaDir =
        QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(QStringLiteral("../db/schema"));
    auto session = torka::db::createDatabase(dir.filePath(QStringLiteral("torka.db")), schemaDir);
    session->exec("BEGIN");
    session->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                  + std::to_string(records)
                  + ") INSERT INTO torka_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) SELECT i, i * 10, i * 100, NULL FROM n");
    session->exec("COMMIT");
    DbItemLookup lookup(session);
    readEveryIteration(state, bytes, lookup, records);
}
BENCHMARK(BM_Cnab240WithLookups)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
