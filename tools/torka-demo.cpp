// torka-demo: creates the demo database from db/schema and the seed scripts of
// db/demo, gives the demo users their passwords, prints them, then lists every
// table with its row count and first rows.
//
//   torka-demo [--kit] [database file]     (default: demo/torka.db beside the build folder's tools/)
#include "tools/DemoKit.h"
#include "tools/DemoUsers.h"

#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"

#include <sys/stat.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <stdexcept>

using namespace torka;
using namespace torka::db;

namespace {

QString sourceDir()
{
    const QByteArray fromEnvironment = qgetenv("TORKA_SOURCE_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(TORKA_SOURCE_DIR) : QString::fromLocal8Bit(fromEnvironment);
}

void print(const QString& text) { std::fputs((text + u'\n').toUtf8().constData(), stdout); }

const char* const usage =
    "usage: torka-demo [--kit] [DATABASE]\n"
    "Creates the demo database from db/schema and db/demo (replacing DATABASE itself, and\n"
    "only it), prints the demo users and their passwords, then lists every table with its\n"
    "row count and first rows.\n"
    "--kit: the e-document manager works through the kit, signing with a test certificate\n"
    "made now beside DATABASE (no authority accepts it).\n"
    "DATABASE defaults to demo/torka.db beside the build folder's tools/.\n";

// The Oracle name of a table of the file: torka_fin__titulo_pagar is TORKA_FIN.TITULO_PAGAR.
QString oracleName(const QString& physical)
{
    const qsizetype split = physical.indexOf(QLatin1String("__"));
    return split < 0 ? physical : physical.left(split).toUpper() + u'.' + physical.mid(split + 2).toUpper();
}

// Every table of the database file, read straight from the engine's catalogue,
// but the stand-in's dictionary (ora_...: users and their password hashes),
// which no session reads.
void listTables(EngineSession& session)
{
    EngineStatement tables(session.handle(),
                           "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                           "AND name NOT LIKE 'ora\\_%' ESCAPE '\\' ORDER BY name");
    while (tables.step()) {
        const QString table = QString::fromStdString(tables.text(0));
        QString select = table;
        select.replace(u'"', QLatin1String("\"\""));
        EngineStatement rows(session.handle(), QStringLiteral("SELECT * FROM \"%1\"").arg(select).toStdString());
        QStringList header;
        for (int c = 0; c < rows.columnCount(); ++c)
            header << rows.columnName(c);
        int count = 0;
        QStringList shown;
        while (rows.step()) {
            if (++count > 5)
                continue;
            QStringList values;
            for (int c = 0; c < rows.columnCount(); ++c)
                values << (rows.isNull(c) ? QStringLiteral("null") : QString::fromStdString(rows.text(c)));
            shown << QStringLiteral("    ") + values.join(QStringLiteral(" | "));
        }
        print(QStringLiteral("%1 (%2 rows): %3").arg(oracleName(table)).arg(count).arg(header.join(QStringLiteral(", "))));
        for (const QString& line : shown)
            print(line);
    }
}

// Removes the database file and the engine's own companions of it (its journal),
// never other files whose names merely start the same; a file that is not a
// database is left alone and refused.
void removeDatabaseFile(const QString& path)
{
    QFile existing(path);
    if (existing.exists() && existing.size() > 0) {
        if (!existing.open(QIODevice::ReadOnly) || existing.read(16) != QByteArray("SQLite format 3", 16))
            throw std::runtime_error(
                QStringLiteral("%1 não é um banco de dados e não será substituído").arg(path).toStdString());
        existing.close();
    }
    for (const char* suffix : {"", "-journal", "-wal", "-shm", "-writer"}) {
        const QString file = path + QLatin1String(suffix);
        if (QFileInfo::exists(file) && !QFile::remove(file))
            throw std::runtime_error(QStringLiteral("não foi possível apagar %1").arg(file).toStdString());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Every file and folder the program makes (databases, exports, logs, locks) is
    // its user's alone: 0600 and 0700.
    ::umask(S_IRWXG | S_IRWXO);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() > 1 && (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h"))) {
        std::fputs(usage, stdout);
        return 0;
    }
    const bool kit = args.size() > 1 && args[1] == QLatin1String("--kit");
    if (kit)
        args.removeAt(1);
    if (args.size() > 2 || (args.size() > 1 && args[1].startsWith(u'-'))) {
        std::fputs(usage, stderr);
        return 2;
    }
    const QString path = args.size() > 1
                             ? args[1]
                             : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../demo/torka.db"));
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        removeDatabaseFile(path);
        auto session = createDatabase(path, QDir(sourceDir()).filePath(QStringLiteral("db/schema")));
        runSeedScripts(*session, QDir(sourceDir()).filePath(QStringLiteral("db/demo")));
        demo::createDemoUsers(*session);
        print(QStringLiteral("Demo database: %1").arg(QFileInfo(path).absoluteFilePath()));
        if (kit) {
            const demo::KitDemo k = demo::configureKitMode(*session, QFileInfo(path).absolutePath());
            print(QStringLiteral("Kit mode: test certificate %1 (until %2, no authority accepts it)")
                      .arg(k.certificado, k.vencimento.toString(Qt::ISODate)));
        }
        print(QStringLiteral("Demo users (user / password):"));
        for (const demo::DemoUser& user : demo::kDemoUsers)
            print(QStringLiteral("    %1 / %2 (%3)")
                      .arg(QLatin1String(user.name), QLatin1String(user.password), QString::fromUtf8(user.role)));
        listTables(*session);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "torka-demo: %s\n", error.what());
        return 1;
    }
    return 0;
}
