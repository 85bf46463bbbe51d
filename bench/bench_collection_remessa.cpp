// A collection remittance of 100,000 titles, as `torka-host cobranca remessa` writes it: the
// titles read from their JSON file, checked, written to a new CNAB 400 file of the folder and
// synced, then the report; and a list of 1,000,000, which the job refuses. The titles are the first of the Itaú golden file with numbers,
// documents and values of their own.
#include "finance/collection_files/CobrancaTarefas.h"
#include "SourceDir.h"
#include "MemoriaProcesso.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace torka;

namespace {

// The list in its compact JSON text, written an object at a time.
QByteArray titulosJson(int quantos)
{
    QFile golden(test::sourcePath(QStringLiteral("tests/finance/collection_files/golden/titulos_341.json")));
    if (!golden.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject modelo = QJsonDocument::fromJson(golden.readAll()).array().first().toObject();
    QByteArray texto("[");
    for (int i = 0; i < quantos; ++i) {
        QJsonObject t = modelo;
        t[QStringLiteral("NossoNumero")] = QString::number(10000000 + i);
        t[QStringLiteral("NumeroDocumento")] = QString::number(100000 + i);
        t[QStringLiteral("SeuNumero")] = QStringLiteral("NF %1").arg(100000 + i);
        t[QStringLiteral("ValorDocumento")] = QString::number(100 + (i % 997) * 1.37, 'f', 2);
        if (i > 0)
            texto += ',';
        texto += QJsonDocument(t).toJson(QJsonDocument::Compact);
    }
    return texto + ']';
}

// The titles' file in a folder of the benchmark's, and the folder the remittances go to.
struct ArquivoDeTitulos {
    QTemporaryDir dir;
    QString json = dir.filePath(QStringLiteral("titulos.json"));
    QString pasta = dir.filePath(QStringLiteral("remessas"));

    bool Grava(int quantos)
    {
        QDir().mkpath(pasta);
        QFile arquivo(json);
        return arquivo.open(QIODevice::WriteOnly) && arquivo.write(titulosJson(quantos)) > 0;
    }
};

void BM_CollectionRemittance(benchmark::State& state)
{
    const int quantos = static_cast<int>(state.range(0));
    ArquivoDeTitulos titulos;
    if (!titulos.Grava(quantos)) {
        state.SkipWithError("the titles could not be written");
        return;
    }
    const QString& json = titulos.json;
    const QString& pasta = titulos.pasta;
    int linhas = 0;
    // The report's title blocks come as the host's job takes them, in UTF-8 lines.
    const cobranca::SaidaCobranca saida{[&linhas](const QString&) { ++linhas; }, [](const QString&) {},
                                        [&linhas](QByteArrayView bytes) { linhas += static_cast<int>(bytes.count('\n')); }};
    int numero = 0;
    bench::EsquecePico();
    for (auto _ : state) {
        cobranca::GerarRemessaDeTitulos({QStringLiteral("341"), json, pasta, QStringLiteral("--data"), QStringLiteral("05/03/2024"),
                                         QStringLiteral("--numero"), QString::number(++numero)},
                                        saida);
    }
    state.SetItemsProcessed(state.iterations() * quantos);
    state.counters["report_lines"] = linhas;
    state.counters["peak_MB"] = bench::PicoEmMB();
}
BENCHMARK(BM_CollectionRemittance)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1,000,000 titles: more than the file's six-digit sequence numbers; the job refuses them.
void BM_CollectionRemittanceRefused(benchmark::State& state)
{
    ArquivoDeTitulos titulos;
    if (!titulos.Grava(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the titles could not be written");
        return;
    }
    const cobranca::SaidaCobranca saida{[](const QString&) {}, [](const QString&) {}};
    bench::EsquecePico();
    for (auto _ : state) {
        try {
            cobranca::GerarRemessaDeTitulos({QStringLiteral("341"), titulos.json, titulos.pasta}, saida);
            state.SkipWithError("the list was not refused");
        } catch (const std::exception&) {
        }
    }
    state.counters["peak_MB"] = bench::PicoEmMB();
}
BENCHMARK(BM_CollectionRemittanceRefused)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
