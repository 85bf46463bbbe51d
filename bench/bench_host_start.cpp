// What every host job pays before it does anything: `torka-host status` on the
// demo database, run as a user runs it (a new process: the loader, the
// QApplication, the database session, dlopen of libtorka.so and its start-up
// forms). The figure is the child's CPU time (user + system) per run.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

double seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// Runs the program with its output thrown away; returns the child's CPU seconds.
double runChild(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + arguments[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments[0] + " failed");
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_HostStatus(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string database = QByteArray(dir.filePath(QStringLiteral("torka.db")).toLocal8Bit()).toStdString();
    runChild({TORKA_DEMO_PATH, database});
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    double cpu = 0;
    for (auto _ : state) {
        const double run = runChild({TORKA_HOST_PATH, "--database", database, "status"});
        cpu += run;
        state.SetIterationTime(run);
    }
    state.counters["cpu_ms_per_run"] = 1000.0 * cpu / double(state.iterations());
}
BENCHMARK(BM_HostStatus)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
