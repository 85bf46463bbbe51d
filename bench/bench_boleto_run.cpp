// 1,000 demo titles through GerarBoleto on the embedded database: each title numbered,
// filled, written to PDF and stored with its digitable line, then one merged PDF of the run.
// Goal: under 3 s. And the host's `boletos` job (GerarBoletosDeTitulos) on a database file,
// as a user runs it, for 1,000, 10,000 and 100,000 titles (the argument): its time, and its
// peak memory (pico_mb; base_mb, the resident set the database's set-up left), which stays the
// same whatever the number of titles.
#include "core/ConfiguracaoInstalacao.h"
#include "core/U_TORKA.h"
#include "finance/boletos/generation/TarefaBoletos.h"
#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "platform/ui/Application.h"
#include "MemoriaProcesso.h"
#include "SourceDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace torka;

namespace {

constexpr int Titulos = 1000;

// The installation's settings the run reads (the key that seals the homologation of boletos).
void configuracaoDaInstalacao(const QTemporaryDir& dir)
{
    const QString ini = dir.filePath(QStringLiteral("torka.ini"));
    QFile arquivo(ini);
    if (arquivo.open(QIODevice::WriteOnly))
        arquivo.write("[Boleto]\nChaveHomologacao=chave-da-bancada\n");
    DefineArquivoConfiguracaoInstalacao(ini);
}

// The user's private runtime folder: as on a desktop session (/run/user/UID), a folder in
// memory when the machine has one, else under the temporary folder. The database stays on disk.
QString pastaDeExecucao()
{
    const QString memoria = QStringLiteral("/dev/shm");
    const QFileInfo m(memoria);
    return (m.isDir() && m.isWritable() ? memoria : QDir::tempPath()) + QStringLiteral("/torka-bancada-XXXXXX");
}

// A run without a display: the offscreen platform, a private folder of its own, the
// installation's settings.
void semTela(const QTemporaryDir& runtime)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    configuracaoDaInstalacao(runtime);
    ui::Application::Instance();
}

// The demo database (in memory, or on a file) on the database "Data_Base".
std::shared_ptr<db::EngineSession> bancoDemo(const QString& arquivo, std::unique_ptr<db::Database>& database)
{
    auto session = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
    db::runSeedScripts(*session, test::sourcePath(QStringLiteral("db/demo")));
    database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    database->SetHandle(session);
    return session;
}

// `titulos` open titles collected by boleto, due a month from today, keys from 100000: their
// keys, comma-separated.
QString titulosDoJob(db::Database& database, int titulos)
{
    database.Execute(QStringLiteral("CREATE TABLE TORKA.DIGITO (I NUMBER)"));
    for (int i = 0; i < 10; ++i)
        database.Execute(QStringLiteral("INSERT INTO TORKA.DIGITO (I) VALUES (%1)").arg(i));
    database.Execute(QStringLiteral(
        "INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
        "CODIGO_CLIENTE, NUMERO_TITULO, PARCELA, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_BANCO, "
        "ID_ESPECIE_COBRANCA, SITUACAO_APROVACAO, DESCONTO, DATA_DESCONTO, MORA_DIARIA, MULTA) "
        "SELECT N, 1, 1, 1 + MOD(N, 3), TO_CHAR(N - 10000), 1, TRUNC(SYSDATE), TRUNC(SYSDATE) + 30 + MOD(N, 10), "
        "100 + MOD(N, 1000), CASE WHEN MOD(N, 2) = 0 THEN 237 ELSE 341 END, CASE WHEN MOD(N, 2) = 0 THEN 2 ELSE 3 END, "
        "'A', 2, TRUNC(SYSDATE) + 25, 0.5, 2 FROM (SELECT 100000 + E.I * 10000 + A.I * 1000 + B.I * 100 + C.I * 10 + D.I N "
        "FROM TORKA.DIGITO A, TORKA.DIGITO B, TORKA.DIGITO C, TORKA.DIGITO D, TORKA.DIGITO E) WHERE N < %1")
                         .arg(100000 + titulos));
    QStringList chaves;
    for (int i = 0; i < titulos; ++i)
        chaves << QString::number(100000 + i);
    return chaves.join(u',');
}

void BM_ThousandTitlesThroughGerarBoleto(benchmark::State& state)
{
    QTemporaryDir runtime(pastaDeExecucao());
    semTela(runtime);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<db::Database> database;
        auto session = bancoDemo(QStringLiteral(":memory:"), database);
        titulosDoJob(*database, Titulos);
        LimpaClausulaIn(10);
        database->Execute(QStringLiteral("INSERT INTO TORKA.CLAUSULA_IN (CHAVE, NUMERO) "
                                        "SELECT 10, SEQUENCIAL_TITULO_RECEBER FROM TORKA_FIN.TITULO_RECEBER "
                                        "WHERE SEQUENCIAL_TITULO_RECEBER >= 100000"));
        boletos::geracao::TF_eDocImpressaoBoleto form;
        form.ImpressaoBoletoPelaTelaTituloReceber = true;
        // No display: the run's notices (homologation, beneficiary code) are not shown.
        form.AvisoExecucao = [](const QString&, const QString&) {};
        qint64 tamanho = 0;
        form.EntregarMesclado = [&tamanho](const QString& mesclado, bool) {
            tamanho = QFileInfo(mesclado).size();
            QFile::remove(mesclado);
            return true;
        };
        state.ResumeTiming();
        const bool ok = form.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, DateTime::now().datePart(),
                                         QString(), false, false, false);
        state.PauseTiming();
        if (!ok || form.TitulosGerados().size() != Titulos || tamanho == 0)
            state.SkipWithError("the run did not store every title");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Titulos);
}
BENCHMARK(BM_ThousandTitlesThroughGerarBoleto)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BoletosJob(benchmark::State& state)
{
    QTemporaryDir runtime(pastaDeExecucao());
    semTela(runtime);
    const int titulos = static_cast<int>(state.range(0));
    double pico = 0, base = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        std::unique_ptr<db::Database> database;
        auto session = bancoDemo(dir.filePath(QStringLiteral("torka.db")), database);
        const QString chaves = titulosDoJob(*database, titulos);
        const QString pasta = dir.filePath(QStringLiteral("boletos"));
        int linhas = 0;
        // The first warnings are told: a title that fails says why.
        int avisos = 0;
        boletos::geracao::SaidaTarefa saida{[&linhas](const QString&) { ++linhas; }, [&avisos](const QString& aviso) {
                                                if (avisos++ < 3)
                                                    std::fprintf(stderr, "%s\n", qPrintable(aviso));
                                            }};
        bench::EsquecePico();
        base = bench::ResidenteEmMB();
        state.ResumeTiming();
        boletos::geracao::GerarBoletosDeTitulos({chaves, pasta}, saida);
        state.PauseTiming();
        pico = bench::PicoEmMB();
        if (linhas != titulos + 1 || QDir(pasta).entryList({QStringLiteral("*.pdf")}).size() != 1)
            state.SkipWithError("the job did not store every title and its merged file");
        state.ResumeTiming();
    }
    state.counters["pico_mb"] = pico;
    state.counters["base_mb"] = base;
    state.SetItemsProcessed(state.iterations() * titulos);
}
BENCHMARK(BM_BoletosJob)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace
