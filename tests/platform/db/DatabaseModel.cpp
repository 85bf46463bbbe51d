#include "platform/db/DatabaseModel.h"

#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "platform/values/Exceptions.h"
#include "SourceDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <sqlite3.h>
#include <unistd.h>

namespace torka::test {

namespace {

// The session's dialect, which first puts the model's bytes in the new connection's main
// database: the connection's own set-up (dictionary views, private copies of the temporary
// tables, the login) then runs on the contents, as on a file opened with them.
class ModelCopyDialect final : public db::Dialect {
public:
    ModelCopyDialect(std::shared_ptr<db::Dialect> dialect, const QByteArray& image)
        : dialect_(std::move(dialect)), image_(image)
    {
    }
    void attach(db::EngineSession& session) override
    {
        const auto size = static_cast<sqlite3_int64>(image_.size());
        auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size)));
        if (!bytes)
            throw std::bad_alloc();
        std::memcpy(bytes, image_.constData(), static_cast<std::size_t>(size));
        // The engine frees the bytes with the connection (or at once when it refuses them).
        session.check(sqlite3_deserialize(session.handle(), "main", bytes, size, size,
                                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE));
        dialect_->attach(session);
    }
    std::shared_ptr<const db::Translation> translate(const QString& statement) override
    {
        return dialect_->translate(statement);
    }
    void createSchema(db::EngineSession& session, const QString& schema) override
    {
        dialect_->createSchema(session, schema);
    }
    QString describeError(int engineCode, const QString& engineMessage) override
    {
        return dialect_->describeError(engineCode, engineMessage);
    }

private:
    std::shared_ptr<db::Dialect> dialect_;
    QByteArray image_;
};

// A run of the suite may name a folder for the models (TORKA_TEST_MODELS, set by
// tools/run-tests.sh to a folder of that run alone): the first process that needs a model
// writes it there and the others of the run read it, instead of each making it again from
// the schema files. Without the folder, each process makes its own.
QString sharedModelPath(const QString& key)
{
    const QString folder = qEnvironmentVariable("TORKA_TEST_MODELS");
    if (folder.isEmpty() || key.isEmpty())
        return {};
    return QDir(folder).filePath(key + QStringLiteral(".db"));
}

bool readSharedModel(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return !bytes.isEmpty();
}

// Written under a name of this process and renamed into place, so a reader sees either no
// file or the whole of it, however many processes write the same model at once.
void writeSharedModel(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return;
    const QString partial = path + QStringLiteral(".%1.tmp").arg(::getpid());
    QFile file(partial);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0)
        QFile::remove(partial);
}

QByteArray serialize(db::EngineSession& session)
{
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(session.handle(), "main", &size, 0);
    if (!bytes)
        throw std::bad_alloc();
    QByteArray image(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    sqlite3_free(bytes);
    return image;
}

// The database of the schema files alone, which every model starts from.
const QByteArray& schemaImage()
{
    static const QByteArray image = [] {
        QByteArray bytes;
        const QString shared = sharedModelPath(QStringLiteral("schema"));
        if (readSharedModel(shared, bytes))
            return bytes;
        // Made in memory: the same pages as a new file, without a sync per schema file.
        auto owner = db::createDatabase(QStringLiteral(":memory:"), sourcePath(QStringLiteral("db/schema")));
        bytes = serialize(*owner);
        writeSharedModel(shared, bytes);
        return bytes;
    }();
    return image;
}

} // namespace

DatabaseModel::DatabaseModel(Fill fill, QString sharedKey) : fill_(std::move(fill)), sharedKey_(std::move(sharedKey)) {}

const QByteArray& DatabaseModel::image()
{
    if (!image_.isEmpty())
        return image_;
    if (!fill_) {
        image_ = schemaImage();
        return image_;
    }
    const QString shared = sharedModelPath(sharedKey_);
    if (readSharedModel(shared, image_))
        return image_;
    // The fill runs as the schema owner on a copy of the schema's database.
    auto owner = db::EngineSession::open(QStringLiteral(":memory:"), {},
                                         std::make_shared<ModelCopyDialect>(db::makeDefaultDialect(), schemaImage()));
    fill_(*owner);
    if (owner->inTransaction())
        throw Exception(QStringLiteral("O modelo do banco de teste ficou com uma transação aberta."));
    image_ = serialize(*owner);
    writeSharedModel(shared, image_);
    return image_;
}

void DatabaseModel::copyTo(const QString& path)
{
    const QByteArray& bytes = image();
    // A log left beside an earlier file of that name would be read into the copy.
    for (const char* companion : {"-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(companion));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw Exception(QStringLiteral("Não foi possível gravar a cópia do banco de teste em %1: %2")
                            .arg(path, file.errorString()));
}

std::shared_ptr<db::EngineSession> DatabaseModel::openCopy(const QString& path)
{
    copyTo(path);
    return db::EngineSession::open(path);
}

std::shared_ptr<db::EngineSession> DatabaseModel::openInMemory(const QStringList& parameters)
{
    return db::EngineSession::open(QStringLiteral(":memory:"), parameters,
                                   std::make_shared<ModelCopyDialect>(db::makeDefaultDialect(), image()));
}

DatabaseModel& seedModel(const QStringList& seeds)
{
    static std::map<QStringList, DatabaseModel> models;
    if (seeds.isEmpty())
        return models.try_emplace(seeds).first->second;
    // Named by its seed files, the same in every process of a run.
    const QString key = QStringLiteral("seeds-")
        + QString::fromLatin1(QCryptographicHash::hash(seeds.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex());
    return models
        .try_emplace(
            seeds,
            [seeds](db::EngineSession& owner) {
                for (const QString& seed : seeds) {
                    owner.startTransaction();
                    db::runScriptFile(owner, sourcePath(seed));
                    owner.commit();
                }
            },
            key)
        .first->second;
}

DatabaseModel& demoSeedModel()
{
    static DatabaseModel model(
        [](db::EngineSession& owner) { db::runSeedScripts(owner, sourcePath(QStringLiteral("db/demo"))); },
        QStringLiteral("demo"));
    return model;
}

} // namespace torka::test
