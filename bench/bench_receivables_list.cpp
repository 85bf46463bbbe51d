// The receivables list on 100,000 titles: a search by company and number read to its
// first page (the rows a grid shows), the open and the settled titles of the company, and
// one title opened by its key as the editor opens it. The titles are copies of the demo's
// first one under new keys and numbers, so every row goes through the same computed values
// the list shows.
#include "finance/receivables/TituloReceberDados.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "SourceDir.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace torka;

namespace {

constexpr int kTitulos = 100000;
constexpr int kPrimeiraPagina = 40;
constexpr long long kPrimeiraChave = 3000001;

// The columns of the engine's table, in order.
QStringList ColunasDe(db::EngineSession& session, const char* tabela)
{
    QStringList colunas;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(session.handle(), (std::string("PRAGMA table_info(") + tabela + ")").c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        colunas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return colunas;
}

struct Bancada {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> database;
    receivables::TituloReceberDados* dados = nullptr;

    Bancada()
    {
        const QString arquivo = dir.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, torka::test::sourcePath(QStringLiteral("db/schema")));
        const QDir demo(torka::test::sourcePath(QStringLiteral("db/demo")));
        for (const QString& seed : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            db::runScriptFile(*dono, demo.filePath(seed));
        // 100,000 copies of title 2001, numbered NF 1 ... NF 100000, due over the two years
        // up to a month from now; nine in ten are paid, as in a company's books.
        QStringList origem;
        for (const QString& c : ColunasDe(*dono, "torka_fin__titulo_receber")) {
            if (c.compare(QLatin1String("sequencial_titulo_receber"), Qt::CaseInsensitive) == 0)
                origem << QString::number(kPrimeiraChave - 1) + QStringLiteral(" + i");
            else if (c.compare(QLatin1String("numero_titulo"), Qt::CaseInsensitive) == 0)
                origem << QStringLiteral("'NF ' || i");
            else if (c.compare(QLatin1String("data_vencimento"), Qt::CaseInsensitive) == 0)
                origem << QStringLiteral("date('now', '+30 days', '-' || (i % 760) || ' days') || ' 00:00:00'");
            else if (c.compare(QLatin1String("data_baixa"), Qt::CaseInsensitive) == 0)
                origem << QStringLiteral("CASE WHEN i % 10 = 0 THEN NULL "
                                         "ELSE date('now', '+30 days', '-' || (i % 760) || ' days') || ' 00:00:00' END");
            else if (c.compare(QLatin1String("valor_recebido"), Qt::CaseInsensitive) == 0)
                origem << QStringLiteral("CASE WHEN i % 10 = 0 THEN 0 ELSE valor END");
            else
                origem << c;
        }
        dono->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO torka_fin__titulo_receber SELECT %2 FROM n, torka_fin__titulo_receber t "
                                  "WHERE t.sequencial_titulo_receber = 2001")
                       .arg(kTitulos)
                       .arg(origem.join(QStringLiteral(", ")))
                       .toStdString());
        db::oracle::createUser(*dono, QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
        db::oracle::grantCompany(*dono, QStringLiteral("JOAO"), 1);
        dono.reset();

        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, "USER NAME=JOAO",
                                              "PASSWORD=Segredo1"});
        database->Open();
        db::Query empresa(QStringLiteral("Data_Base"));
        empresa.SQL().SetText(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(1); END;"));
        empresa.ExecSQL();
        dados = new receivables::TituloReceberDados;
    }
};

Bancada& bancada()
{
    static Bancada b;
    return b;
}

// The company and a number search ("Numero Titulo" containing "NF 99": the open ones among
// 1,100 of the 100,000), read to the end of the first page.
int PrimeiraPagina(db::Query& q)
{
    int linhas = 0;
    for (; !q.Eof() && linhas < kPrimeiraPagina; q.Next())
        ++linhas;
    return linhas;
}

void BM_ListaDuasCondicoes(benchmark::State& state)
{
    Bancada& b = bancada();
    b.dados->Filtro = receivables::FiltroLista{};
    b.dados->Filtro.texto = QStringLiteral("NF 99");
    int linhas = 0;
    for (auto _ : state) {
        b.dados->Abre(1, 0, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N"));
        linhas = PrimeiraPagina(b.dados->Q_Titulo_Receber);
        benchmark::DoNotOptimize(linhas);
    }
    b.dados->Filtro = receivables::FiltroLista{};
    state.counters["linhas"] = linhas;
}
BENCHMARK(BM_ListaDuasCondicoes)->Unit(benchmark::kMillisecond);

// The open, then the settled titles of the company: the first page of the widest lists.
void BM_ListaAbertosPrimeiraPagina(benchmark::State& state)
{
    Bancada& b = bancada();
    for (auto _ : state) {
        b.dados->Abre(1, 0, QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N"));
        benchmark::DoNotOptimize(PrimeiraPagina(b.dados->Q_Titulo_Receber));
    }
}
BENCHMARK(BM_ListaAbertosPrimeiraPagina)->Unit(benchmark::kMillisecond);

void BM_ListaLiquidadosPrimeiraPagina(benchmark::State& state)
{
    Bancada& b = bancada();
    for (auto _ : state) {
        b.dados->Abre(1, 0, QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("N"));
        benchmark::DoNotOptimize(PrimeiraPagina(b.dados->Q_Titulo_Receber));
    }
}
BENCHMARK(BM_ListaLiquidadosPrimeiraPagina)->Unit(benchmark::kMillisecond);

// One title opened by its key, as another screen opens it read-only.
void BM_AbreTitulo(benchmark::State& state)
{
    Bancada& b = bancada();
    long long chave = kPrimeiraChave + kTitulos / 2;
    for (auto _ : state) {
        b.dados->Abre(0, static_cast<double>(chave++), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"));
        benchmark::DoNotOptimize(b.dados->Q_Titulo_Receber.RecordCount());
    }
}
BENCHMARK(BM_AbreTitulo)->Unit(benchmark::kMillisecond);

} // namespace
