// torka-host: the stand-in for the host ERP. It opens the embedded database,
// sets its own session up, loads libtorka.so, writes the handshake rows, calls
// DBSync with its session handle, then runs a command-line job or shows its
// main window, and calls LibExit before it unloads the library.
//
//   torka-host [--database FILE] [--library FILE] [--user NAME] [--company N]
//              [--language N] [JOB [ARGUMENTS...]]      (--help, -h: the usage)
//
// Every option is checked before the database is touched; a company must be
// one of the database's before the handshake is written.
//
// Without a job it shows the main window when there is a display, and runs the
// status job otherwise.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/HostSession.h"
#include "host/MainWindow.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/FileAvailability.h"
#include "platform/values/Exceptions.h"
#include "platform/values/SystemErrors.h"

#include <sys/stat.h>
#include <QApplication>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

using namespace torka::host;

struct Options {
    QString database;
    QString library;
    HostLogin login;
    bool companyGiven = false;
    QString job;
    QStringList jobArguments;
};

void printUsage(QTextStream& out)
{
    out << "uso: torka-host [OPÇÕES] [TAREFA [ARGUMENTOS...]]\n"
           "       torka-host --help | -h | help\n"
           "opções:\n"
           "  --database ARQUIVO  o banco de dados (sem ela: o de demonstração, ../demo/torka.db ao lado do programa)\n"
           "  --library ARQUIVO   a libtorka.so a carregar (sem ela: a que está ao lado do programa)\n"
           "  --user NOME         o usuário; a senha vem da variável de ambiente TORKA_PASSWORD\n"
           "  --company N         a empresa, um código de TORKA_FIS.EMPRESA do banco (sem ela: 1)\n"
           "  --language N        o idioma das telas: 1 português (sem ela), 2 espanhol, 3 inglês\n"
           "Sem tarefa: a janela principal quando há tela, a tarefa status sem ela.\n"
           "Uma tarefa confere todos os argumentos antes de começar; código de saída 2 para uma\n"
           "linha de comando recusada (nada foi gravado), 1 para uma falha, 0 para o trabalho feito.\n"
           "tarefas:\n";
    printJobList(out);
}

// A whole number written with digits only, from 1 to maximum.
bool parseNumber(const QString& text, int maximum, int& value)
{
    if (text.isEmpty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    const int parsed = text.toInt();
    if (parsed < 1 || parsed > maximum)
        return false;
    value = parsed;
    return true;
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
            if (arg == QLatin1String("--company")) {
                if (!parseNumber(number, 99999, options.login.company)) {
                    err << "--company espera o código de uma empresa (de 1 a 99999, só algarismos): " << number << "\n";
                    return false;
                }
                options.companyGiven = true;
            } else if (!parseNumber(number, 3, options.login.language)) {
                err << "--language espera 1 (português), 2 (espanhol) ou 3 (inglês): " << number << "\n";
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

// A company given on the command line must be one of the database's: the
// library would otherwise run every job for a company that has no parameters.
bool companyExists(HostSession& session, int company)
{
    return session.value(QStringLiteral("SELECT COUNT(1) FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = %1")
                             .arg(company))
               .AsInteger() > 0;
}

bool hasDisplay()
{
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char** argv)
{
    // Every file and folder the program makes (databases, exports, logs, locks) is
    // its user's alone: 0600 and 0700.
    ::umask(S_IRWXG | S_IRWXO);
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
    // The job's arguments are checked before the database is opened.
    if (job && !checkHostJob(*job, options.jobArguments))
        return 2;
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

        try {
            session.emplace(options.database, options.login);
        } catch (const torka::Exception& e) {
            // A refused log-in says where the password comes from, and whether it came.
            if (!options.login.user.isEmpty() && e.Message().contains(QLatin1String("ORA-01017")))
                throw torka::Exception(
                    options.login.password.isEmpty()
                        ? QStringLiteral("O usuário %1 não pôde entrar no banco de dados %2: a senha vem da variável de "
                                         "ambiente TORKA_PASSWORD, que não foi definida.")
                              .arg(options.login.user, options.database)
                        : QStringLiteral("Usuário ou senha inválidos: o usuário %1 não pôde entrar no banco de dados %2 "
                                         "com a senha da variável de ambiente TORKA_PASSWORD.")
                              .arg(options.login.user, options.database));
            // The engine names the file only when it cannot open it; a file that is
            // not a database fails on the first statement.
            if (e.Message().contains(options.database))
                throw;
            throw torka::Exception(QStringLiteral("Não foi possível abrir o banco de dados %1: %2")
                                       .arg(options.database, e.Message()));
        }
        if (options.companyGiven && !companyExists(*session, options.login.company)) {
            err << "A empresa " << options.login.company << " não está cadastrada (TORKA_FIS.EMPRESA) no banco de dados "
                << options.database << ".\n";
            return 2;
        }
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
            code = runHostJob(*job, context);
        }
        out.flush();
        library->libExit();
        return code;
    } catch (const torka::db::DatabaseError& e) {
        // A file that is read only, or that another process holds locked, is named.
        out.flush();
        QString message = torka::InPortuguese(e.Message());
        if (torka::db::IsFileUnavailable(e) && !message.contains(options.database))
            message += QStringLiteral(" (banco de dados %1)").arg(options.database);
        err << "torka-host: " << message << "\n";
    } catch (const torka::Exception& e) {
        out.flush();
        err << "torka-host: " << torka::InPortuguese(e.Message()) << "\n";
    } catch (const std::exception& e) {
        out.flush();
        err << "torka-host: " << torka::InPortuguese(QString::fromUtf8(e.what())) << "\n";
    }
    err.flush();
    return 1;
}
