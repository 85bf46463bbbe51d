#include "platform/db/DatabaseModel.h"

#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "platform/values/Exceptions.h"
#include "SourceDir.h"

#include <QFile>
#include <cstring>
#include <map>
#include <new>
#include <sqlite3.h>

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

} // namespace

DatabaseModel::DatabaseModel(Fill fill) : fill_(std::move(fill)) {}

const QByteArray& DatabaseModel::image()
{
    if (!image_.isEmpty())
        return image_;
    // Made in memory: the same pages as a new file, without a sync per seed.
    auto owner = db::createDatabase(QStringLiteral(":memory:"), sourcePath(QStringLiteral("db/schema")));
    if (fill_)
        fill_(*owner);
    if (owner->inTransaction())
        throw Exception(QStringLiteral("O modelo do banco de teste ficou com uma transação aberta."));
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(owner->handle(), "main", &size, 0);
    if (!bytes)
        throw std::bad_alloc();
    image_ = QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    sqlite3_free(bytes);
    return image_;
}

void DatabaseModel::copyTo(const QString& path)
{
    const QByteArray& bytes = image();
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
    return models
        .try_emplace(seeds,
                     [seeds](db::EngineSession& owner) {
                         for (const QString& seed : seeds) {
                             owner.startTransaction();
                             db::runScriptFile(owner, sourcePath(seed));
                             owner.commit();
                         }
                     })
        .first->second;
}

DatabaseModel& demoSeedModel()
{
    static DatabaseModel model(
        [](db::EngineSession& owner) { db::runSeedScripts(owner, sourcePath(QStringLiteral("db/demo"))); });
    return model;
}

} // namespace torka::test
