// The host's `retorno` job as a user runs it: `torka-host --database DB retorno cnab240 FILE`
// in a new process, on a database file with 1,000,000 payment items waiting for their
// return, reading a CNAB 240 return of segment-A payments from disk, its listing and its
// notices going to files. Argument 0 is the number of payments; argument 1 says whether
// they are the database's items (0) or none of them is (1: a notice per payment). The
// figures are the whole run's: wall time (the benchmark's time), lines a second, the
// child's CPU seconds and its peak memory (pico_mb, by /usr/bin/time), which should not grow
// with the file.
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "ArquivoRetorno.h"
#include "SourceDir.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kItems = 1000000;
constexpr long long kUnknownFrom = 10000001;  // above every item of the database

std::string local(const QString& path)
{
    return path.toLocal8Bit().toStdString();
}

// The demo database with the payment items 1 to kItems, none returned yet, on a file of
// the benchmark's own folder; made once for the program.
struct JobDatabase {
    QTemporaryDir dir;
    QString path;

    JobDatabase()
    {
        path = dir.filePath(QStringLiteral("torka.db"));
        auto session = torka::db::createDatabase(path, torka::test::sourcePath(QStringLiteral("db/schema")));
        torka::db::runSeedScripts(*session, torka::test::sourcePath(QStringLiteral("db/demo")));
        session->exec("BEGIN");
        session->exec("DELETE FROM torka_fin__item_pagamento_eletronico WHERE sequencial_item_pagamento <= " +
                      std::to_string(kItems));
        session->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                      std::to_string(kItems) +
                      ") INSERT INTO torka_fin__item_pagamento_eletronico (sequencial_item_pagamento, "
                      "sequencial_titulo_pagar, id_titulo_pagar_modalidade, retorno) "
                      "SELECT i, i * 10, i * 100, NULL FROM n");
        session->exec("COMMIT");
    }

    static JobDatabase& instance()
    {
        static JobDatabase database;
        return database;
    }
};

struct ChildRun {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMB = 0;
    int exitCode = -1;
};

// Runs the program with its output and errors into the two files, under /usr/bin/time for
// its peak memory and CPU time: the peak a spawned child reports of itself starts from its
// parent's, which holds the return file it wrote.
ChildRun runChild(const std::vector<std::string>& arguments, const std::string& out, const std::string& err,
                  const std::string& figures)
{
    std::vector<std::string> timed{"/usr/bin/time", "-f", "%M %U %S", "-o", figures};
    timed.insert(timed.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (const std::string& a : timed)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::FILE* f = std::fopen(figures.c_str(), "r")) {
        long kilobytes = 0;
        double user = 0, system = 0;
        if (std::fscanf(f, "%ld %lf %lf", &kilobytes, &user, &system) == 3) {
            run.peakMB = double(kilobytes) / 1024.0;
            run.cpuSeconds = user + system;
        }
        std::fclose(f);
    }
    return run;
}

QByteArray wholeFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the run must have printed: a row per payment, or a notice per payment and no row;
// and the three notices of the trailers, whose counts the file leaves blank.
bool printedWhole(const QString& out, const QString& err, int payments, bool unknown)
{
    const QByteArray listing = wholeFile(out);
    const QByteArray notices = wholeFile(err);
    const qsizetype told = notices.count("Aviso: Linha ");
    if (!unknown)
        return listing.endsWith("\n" + QByteArray::number(payments) + " linha(s)\n") && told == 3;
    return listing.contains("0 linha(s)\nNenhuma linha") && told == payments + 3 &&
           notices.count('\n') == payments + 3;
}

void BM_ReturnJobFromDisk(benchmark::State& state)
{
    const int payments = static_cast<int>(state.range(0));
    const bool unknown = state.range(1) == 1;
    JobDatabase& database = JobDatabase::instance();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("RETORNO.RET"));
    {
        const QByteArray bytes = torka::bench::cnab240Return(payments, unknown ? kUnknownFrom : 1);
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the return file");
            return;
        }
    }
    const QString out = dir.filePath(QStringLiteral("saida.txt"));
    const QString err = dir.filePath(QStringLiteral("avisos.txt"));
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_RUNTIME_DIR", local(dir.path()).c_str(), 1);  // as a desktop session has one
    const std::vector<std::string> job{TORKA_HOST_PATH, "--database", local(database.path), "retorno", "cnab240",
                                       local(file)};
    ChildRun last;
    for (auto _ : state) {
        last = runChild(job, local(out), local(err), local(dir.filePath(QStringLiteral("time.txt"))));
        state.SetIterationTime(last.wallSeconds);
        if (last.exitCode != 0) {
            state.SkipWithError(("the job failed: " + wholeFile(err).left(400).toStdString()).c_str());
            return;
        }
    }
    if (!printedWhole(out, err, payments, unknown)) {
        const QByteArray notices = wholeFile(err);
        const std::string told = "the job did not print every row or notice: " +
                                 std::to_string(notices.count("Aviso: Linha ")) + " notices, " +
                                 std::to_string(notices.count('\n')) + " lines of errors; the listing ends " +
                                 wholeFile(out).right(100).toStdString();
        state.SkipWithError(told.c_str());
    }
    const int lines = payments + 4;
    state.counters["lines/s"] = double(lines) / last.wallSeconds;
    state.counters["cpu_s"] = last.cpuSeconds;
    state.counters["pico_mb"] = last.peakMB;
    state.SetLabel(std::to_string(lines) + " lines, " + std::to_string(QFile(file).size() / 1000000) + " MB, " +
                   (unknown ? "unknown payments" : "known payments"));
}
BENCHMARK(BM_ReturnJobFromDisk)
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
