// torka-host: the stand-in for the host ERP. It opens the embedded database,
// sets its own session up, loads libtorka.so, writes the handshake rows, calls
// DBSync with its session handle, then runs a command-line job or shows its
// main window, and calls LibExit before it unloads the library.
//
//   torka-host [--database FILE] [--library FILE] [--user NAME] [--company N]
//              [--language N] [JOB [ARGUMENTS...]]      (--help, -h: the usage)
//
// Without a job it shows the main window when there is a display, and runs the
// status job otherwise.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/HostSession.h"
#include "host/MainWindow.h"
#include "platform/values/Exceptions.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <optional>

namespace {

using namespace torka::host;

struct Options {
    QString database;
    QString library;
    HostLogin login;
    QString job;
    QStringList jobArguments;
};

void printUsage(QTextStream& out)
{
    out << "uso: torka-host [--database ARQUIVO] [--library ARQUIVO] [--user NOME]\n"
           "                [--company N] [--language N] [TAREFA [ARGUMENTOS...]]\n"
           "       torka-host --help | -h | help\n"
           "A senha do usuário vem da variável de ambiente TORKA_PASSWORD.\n"
           "tarefas:\n";
    for (const HostJob& job : hostJobs())
        out << "  " << job.name << "  " << job.help << "\n";
}

bool parseInt(const QString& text, int& value)
{
    bool ok = false;
    const int parsed = text.toInt(&ok);
    if (ok)
        value = parsed;
    return ok;
}

// Returns false (after a message) on a malformed command line.
bool parseOptions(const QStringList& args, Options& options, QTextStream& err)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        auto next = [&](QString& target) {
            if (i + 1 >= args.size()) {
                err << "falta o valor de " << arg << "\n";
                return false;
            }
            target = args[++i];
            return true;
        };
        QString number;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            options.job = QStringLiteral("help");
            return true;
        } else if (arg == QLatin1String("--database")) {
            if (!next(options.database))
                return false;
        } else if (arg == QLatin1String("--library")) {
            if (!next(options.library))
                return false;
        } else if (arg == QLatin1String("--user")) {
            if (!next(options.login.user))
                return false;
        } else if (arg == QLatin1String("--company") || arg == QLatin1String("--language")) {
            if (!next(number))
                return false;
            int& target = arg == QLatin1String("--company") ? options.login.company
                                                            : options.login.language;
            if (!parseInt(number, target)) {
                err << arg << " espera um número: " << number << "\n";
                return false;
            }
        } else if (arg.startsWith(QLatin1String("--"))) {
            err << "opção desconhecida: " << arg << "\n";
            return false;
        } else {
            options.job = arg;
            options.jobArguments = args.mid(i + 1);
            return true;
        }
    }
    return true;
}

bool hasDisplay()
{
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char** argv)
{
    // Taken out of the environment before anything can start a program.
    const QString password = TakePasswordFromEnvironment();
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    QTextStream out(stdout);
    QTextStream err(stderr);
    Options options;
    options.login.password = password;
    if (!parseOptions(args, options, err)) {
        printUsage(err);
        return 2;
    }
    if (options.job == QLatin1String("help")) {
        printUsage(out);
        return 0;
    }
    const bool window = options.job.isEmpty() && hasDisplay();
    if (options.job.isEmpty() && !window)
        options.job = QStringLiteral("status");
    const HostJob* job = window ? nullptr : findHostJob(options.job);
    if (!window && !job) {
        err << "tarefa desconhecida: " << options.job << "\n";
        printUsage(err);
        return 2;
    }
    // Jobs run without a screen; the library still creates its start-up forms.
    if (!window && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("torka-host"));
    // The library stays loaded until the handlers below are done: an error an
    // export raised has its code and texts in the library.
    std::optional<HostSession> session;
    std::optional<HostLibrary> library;
    try {
        if (options.database.isEmpty())
            options.database = defaultDatabasePath();
        if (options.library.isEmpty())
            options.library = HostLibrary::defaultPath();

        session.emplace(options.database, options.login);
        library.emplace(options.library);
        session->writeHandshake();
        library->dbSync(session->handle());

        HostContext context{*session, *library, out, options.jobArguments};
        int code = 0;
        if (window) {
            MainWindow main(context);
            main.show();
            code = app.exec();
        } else {
            code = job->run(context);
        }
        out.flush();
        library->libExit();
        return code;
    } catch (const torka::Exception& e) {
        out.flush();
        err << "torka-host: " << e.Message() << "\n";
    } catch (const std::exception& e) {
        out.flush();
        err << "torka-host: " << e.what() << "\n";
    }
    err.flush();
    return 1;
}
