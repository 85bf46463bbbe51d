#include "platform/db/Schema.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/SqlText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace torka::db {

namespace {

// A PL/SQL unit or block: ends at a line holding only '/', not at ';'.
bool startsProceduralUnit(const QString& statement)
{
    static const QRegularExpression unit(
        QStringLiteral("^\\s*(BEGIN|DECLARE|CREATE\\s+(OR\\s+REPLACE\\s+)?"
                       "(PROCEDURE|FUNCTION|PACKAGE|TRIGGER|TYPE))\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Leading comments do not count.
    QString text = statement;
    static const QRegularExpression comments(QStringLiteral("^(\\s*(--[^\\n]*\\n|/\\*.*?\\*/))*"),
                                             QRegularExpression::DotMatchesEverythingOption);
    text.remove(comments);
    return unit.match(text).hasMatch();
}

// The Oracle schemas of the product.
const char* const knownSchemas[] = {"TORKA",     "TORKA_FIN", "TORKA_VEN", "TORKA_FIS", "TORKA_MAT",
                                    "TORKA_RH",  "TORKA_NFE", "TORKA_PEC", "TORKA_GER", "TORKA_PDV",
                                    "TORKA_PCP", "TORKA_FRO", "TORKA_AGR", "TORKA_COOP",
                                    "TORKA_ACAD", "TORKA_MAN"};

} // namespace

QString schemaOfFile(const QString& fileName)
{
    const QString base = QFileInfo(fileName).completeBaseName().toUpper();
    QString best;
    for (const char* known : knownSchemas) {
        const QString schema = QString::fromLatin1(known);
        const bool matches = base == schema || base.startsWith(schema + u'_') || base.startsWith(schema + u'.');
        if (matches && schema.size() > best.size())
            best = schema;
    }
    return best;
}

QStringList splitScript(const QString& script)
{
    QStringList statements;
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto flush = [&] {
        const QString trimmed = current.trimmed();
        bool onlyComments = true;
        for (const QString& line : trimmed.split(u'\n')) {
            const QString l = line.trimmed();
            if (!l.isEmpty() && !l.startsWith(QLatin1String("--"))) {
                onlyComments = false;
                break;
            }
        }
        if (!trimmed.isEmpty() && !onlyComments)
            statements.append(trimmed);
        current.clear();
    };
    while (i < n) {
        const QChar c = script[i];
        // A line holding only '/' ends the statement in progress.
        if (c == u'/' && (i == 0 || script[i - 1] == u'\n')) {
            qsizetype j = i + 1;
            while (j < n && (script[j] == u' ' || script[j] == u'\t' || script[j] == u'\r'))
                ++j;
            if (j >= n || script[j] == u'\n') {
                flush();
                i = j + 1;
                continue;
            }
        }
        if (const qsizetype end = skipCommentOrLiteral(script, i); end != i) {
            current += QStringView(script).mid(i, end - i);
            i = end;
        } else if (c == u';' && !startsProceduralUnit(current)) {
            flush();
            ++i;
        } else {
            current += c;
            ++i;
        }
    }
    flush();
    return statements;
}

void runScript(EngineSession& session, const QString& script)
{
    for (const QString& statement : splitScript(script)) {
        try {
            session.execute(statement);
        } catch (const DatabaseError& error) {
            throw DatabaseError(error.Message() + QStringLiteral("\nComando: ") + statement, error.engineCode());
        }
    }
}

void runScriptFile(EngineSession& session, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Não foi possível ler o arquivo %1").arg(path));
    const QString script = QString::fromUtf8(file.readAll());
    try {
        runScript(session, script);
    } catch (const DatabaseError& error) {
        throw DatabaseError(QFileInfo(path).fileName() + QStringLiteral(": ") + error.Message(), error.engineCode());
    }
}

namespace {

// Flushes a file's data to the disk.
void syncFile(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = descriptor >= 0 && ::fsync(descriptor) == 0;
    if (descriptor >= 0)
        ::close(descriptor);
    if (!synced)
        throw DatabaseError(QStringLiteral("Não foi possível gravar no disco o banco de dados %1").arg(path));
}

// A script file in a transaction of its own, or in the caller's when one is open.
void runScriptFileInTransaction(EngineSession& session, const QString& path)
{
    const bool own = !session.inTransaction();
    if (own)
        session.startTransaction();
    try {
        runScriptFile(session, path);
    } catch (...) {
        if (own)
            session.rollback();
        throw;
    }
    if (own)
        session.commit();
}

} // namespace

void runSeedScripts(EngineSession& session, const QString& seedDir)
{
    const QDir dir(seedDir);
    if (!dir.exists())
        throw DatabaseError(QStringLiteral("Pasta dos dados não encontrada: %1").arg(seedDir));
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        runScriptFileInTransaction(session, dir.filePath(name));
}

const char* const grantsFile = "grants.sql";

void createSchemas(EngineSession& session, const QString& schemaDir)
{
    QDir dir(schemaDir);
    if (!dir.exists())
        throw DatabaseError(QStringLiteral("Pasta do esquema não encontrada: %1").arg(schemaDir));
    QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // The privileges on the schemas' objects, once they all exist.
    const bool grants = files.removeAll(QLatin1String(grantsFile)) > 0;
    // The product's own schema first: the others refer to its tables.
    std::stable_sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return (schemaOfFile(a) == QLatin1String("TORKA")) > (schemaOfFile(b) == QLatin1String("TORKA"));
    });
    for (const QString& name : files) {
        const QString schema = schemaOfFile(name);
        if (schema.isEmpty())
            throw DatabaseError(QStringLiteral("Arquivo de esquema sem esquema conhecido no nome: %1").arg(name));
        // Outside the file's transaction: a dialect that keeps a schema in a database
        // of its own attaches it, which the engine does only there.
        session.dialect().createSchema(session, schema.toUpper());
        runScriptFileInTransaction(session, dir.filePath(name));
    }
    if (grants)
        runScriptFileInTransaction(session, dir.filePath(QLatin1String(grantsFile)));
    session.dialect().schemasCreated(session);
}

std::shared_ptr<EngineSession> createDatabase(const QString& path, const QString& schemaDir)
{
    const QFileInfo file(path);
    const bool newFile = path != QLatin1String(":memory:") && (!file.exists() || file.size() == 0);
    auto session = EngineSession::open(path);
    if (!newFile) {
        createSchemas(*session, schemaDir);
        return session;
    }
    // A new file is of no use until every schema is in it: it is written without a
    // sync per schema file (some fifty of them) and synced once, when complete.
    session->exec("PRAGMA synchronous = OFF");
    createSchemas(*session, schemaDir);
    session->exec("PRAGMA synchronous = FULL");
    syncFile(path);
    return session;
}

} // namespace torka::db
