// N writer processes on one database file, each running short write transactions (an insert
// each), while another process keeps a list open halfway read for the first 300 ms, as a
// screen left open does. Figures: transactions per second of all writers together, and the
// longest any writer's transaction took from its start to its commit (the waits included).
//
// "Sessions" runs the platform's own sessions (the file in write-ahead-log mode, the writer
// recorded beside it); "RollbackJournal" runs the engine alone in its rollback-journal mode
// with the same one-millisecond retries, as sessions ran before.
#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace torka::db;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int transactionsPerWriter = 200;
constexpr int readerHoldsMs = 300;

int retryEveryMillisecond(void*, int attempts)
{
    if (attempts >= 30000)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

struct Engine {
    virtual ~Engine() = default;
    virtual void begin() = 0;
    virtual void write(int value) = 0;
    virtual void commit() = 0;
};

struct PlatformEngine : Engine {
    explicit PlatformEngine(const std::string& path) : session(EngineSession::open(QString::fromStdString(path))) {}
    void begin() override { session->startTransaction(); }
    void write(int value) override { session->exec("INSERT INTO nota VALUES (" + std::to_string(value) + ")"); }
    void commit() override { session->commit(); }
    std::shared_ptr<EngineSession> session;
};

struct RawEngine : Engine {
    explicit RawEngine(const std::string& path)
    {
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_busy_handler(db, retryEveryMillisecond, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    }
    ~RawEngine() override { sqlite3_close(db); }
    void run(const std::string& sql)
    {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    void begin() override { run("BEGIN IMMEDIATE"); }
    void write(int value) override { run("INSERT INTO nota VALUES (" + std::to_string(value) + ")"); }
    void commit() override { run("COMMIT"); }
    sqlite3* db = nullptr;
};

std::unique_ptr<Engine> engineFor(bool platform, const std::string& path)
{
    if (platform)
        return std::make_unique<PlatformEngine>(path);
    return std::make_unique<RawEngine>(path);
}

// Writes its longest transaction (microseconds), or -1 after a failure, to the pipe.
[[noreturn]] void writer(bool platform, const std::string& path, int id, int out)
{
    long long longest = 0;
    try {
        auto engine = engineFor(platform, path);
        for (int i = 0; i < transactionsPerWriter; ++i) {
            const Clock::time_point asked = Clock::now();
            engine->begin();
            engine->write(id * 100000 + i);
            engine->commit();
            longest = std::max<long long>(
                longest, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - asked).count());
        }
    } catch (...) {
        longest = -1;
    }
    (void)!::write(out, &longest, sizeof longest);
    ::_exit(0);
}

[[noreturn]] void reader(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM lista", -1, &st, nullptr);
    sqlite3_step(st);
    ::usleep(readerHoldsMs * 1000);
    while (sqlite3_step(st) == SQLITE_ROW) {
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    ::_exit(0);
}

void run(benchmark::State& state, bool platform)
{
    const int writers = static_cast<int>(state.range(0));
    long long longest = 0;
    long long transactions = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("escritores.db")).toStdString();
        {
            auto made = engineFor(platform, path);
            auto* raw = dynamic_cast<RawEngine*>(made.get());
            const std::string schema = "CREATE TABLE nota (numero INTEGER); CREATE TABLE lista (x INTEGER); "
                                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                       "INSERT INTO lista SELECT i FROM n";
            if (raw)
                raw->run(schema);
            else
                static_cast<PlatformEngine*>(made.get())->session->exec(schema);
        }
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            state.SkipWithError("pipe");
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        std::vector<pid_t> children;
        if (const pid_t r = ::fork(); r == 0)
            reader(path);
        else
            children.push_back(r);
        ::usleep(20000);  // the list is open before the first writer starts
        for (int w = 0; w < writers; ++w) {
            if (const pid_t p = ::fork(); p == 0)
                writer(platform, path, w, pipeFds[1]);
            else
                children.push_back(p);
        }
        for (int w = 0; w < writers; ++w) {
            long long waited = 0;
            if (::read(pipeFds[0], &waited, sizeof waited) != sizeof waited || waited < 0)
                state.SkipWithError("a writer failed");
            longest = std::max(longest, waited);
        }
        for (pid_t child : children)
            ::waitpid(child, nullptr, 0);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        transactions += static_cast<long long>(writers) * transactionsPerWriter;
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
    }
    state.counters["transactions_per_s"] = seconds > 0 ? double(transactions) / seconds : 0;
    state.counters["longest_wait_ms"] = double(longest) / 1000.0;
}

void BM_Writers_Sessions(benchmark::State& state) { run(state, true); }
void BM_Writers_RollbackJournal(benchmark::State& state) { run(state, false); }

BENCHMARK(BM_Writers_Sessions)->Arg(1)->Arg(4)->Arg(8)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Writers_RollbackJournal)->Arg(1)->Arg(4)->Arg(8)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
