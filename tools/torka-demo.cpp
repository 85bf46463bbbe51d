// torka-demo: creates the demo database from db/schema and the seed scripts of
// db/demo, then lists every table with its row count and first rows.
//
//   torka-demo [database file]     (default: demo/torka.db beside the build folder's tools/)
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

using namespace torka;
using namespace torka::db;

namespace {

QString sourceDir()
{
    const QByteArray fromEnvironment = qgetenv("TORKA_SOURCE_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(TORKA_SOURCE_DIR) : QString::fromLocal8Bit(fromEnvironment);
}

void print(const QString& text) { std::fputs((text + u'\n').toUtf8().constData(), stdout); }

// Tables of every database of the connection (the main one and any attached
// beside it), read straight from the engine's catalogue.
void listTables(EngineSession& session)
{
    sqlite3* db = session.handle();
    sqlite3_stmt* databases = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM pragma_database_list ORDER BY seq", -1, &databases, nullptr);
    while (sqlite3_step(databases) == SQLITE_ROW) {
        const QString schema = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(databases, 0)));
        if (schema == QLatin1String("temp"))
            continue;
        const QByteArray catalogue =
            QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")
                .arg(schema)
                .toUtf8();
        sqlite3_stmt* tables = nullptr;
        sqlite3_prepare_v2(db, catalogue.constData(), -1, &tables, nullptr);
        while (sqlite3_step(tables) == SQLITE_ROW) {
            const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
            const QString qualified = schema == QLatin1String("main") ? table : schema + u'.' + table;
            const QByteArray select = QStringLiteral("SELECT * FROM \"%1\".\"%2\"").arg(schema, table).toUtf8();
            sqlite3_stmt* rows = nullptr;
            if (sqlite3_prepare_v2(db, select.constData(), -1, &rows, nullptr) != SQLITE_OK)
                continue;
            QStringList header;
            for (int c = 0; c < sqlite3_column_count(rows); ++c)
                header << QString::fromUtf8(sqlite3_column_name(rows, c));
            int count = 0;
            QStringList shown;
            while (sqlite3_step(rows) == SQLITE_ROW) {
                if (++count > 5)
                    continue;
                QStringList values;
                for (int c = 0; c < sqlite3_column_count(rows); ++c) {
                    const unsigned char* text = sqlite3_column_text(rows, c);
                    values << (text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QStringLiteral("null"));
                }
                shown << QStringLiteral("    ") + values.join(QStringLiteral(" | "));
            }
            sqlite3_finalize(rows);
            print(QStringLiteral("%1 (%2 rows): %3").arg(qualified).arg(count).arg(header.join(QStringLiteral(", "))));
            for (const QString& line : shown)
                print(line);
        }
        sqlite3_finalize(tables);
    }
    sqlite3_finalize(databases);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString path = args.size() > 1
                             ? args[1]
                             : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../demo/torka.db"));
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Start from nothing, with the side files of attached schemas.
        const QFileInfo info(path);
        for (const QString& old : QDir(info.absolutePath()).entryList({info.fileName() + QStringLiteral("*")}))
            QFile::remove(QDir(info.absolutePath()).filePath(old));
        auto session = createDatabase(path, QDir(sourceDir()).filePath(QStringLiteral("db/schema")));
        const QDir demo(QDir(sourceDir()).filePath(QStringLiteral("db/demo")));
        for (const QString& seed : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            session->startTransaction();
            runScriptFile(*session, demo.filePath(seed));
            session->commit();
        }
        print(QStringLiteral("Demo database: %1").arg(QFileInfo(path).absoluteFilePath()));
        listTables(*session);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "torka-demo: %s\n", error.what());
        return 1;
    }
    return 0;
}
