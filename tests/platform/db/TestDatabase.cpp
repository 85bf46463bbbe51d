#include "platform/db/TestDatabase.h"

#include "platform/db/Query.h"
#include "platform/db/Schema.h"

#include <QDir>

namespace torka::test {

TestDatabase::TestDatabase(const QString& alias, bool withSchema)
{
    session_ = db::EngineSession::open(QStringLiteral(":memory:"));
    if (withSchema)
        db::createSchemas(*session_, QDir(sourceDir()).filePath(QStringLiteral("db/schema")));
    database_ = std::make_unique<db::Database>(alias);
    database_->SetHandle(session_);
}

TestDatabase::~TestDatabase() = default;

void TestDatabase::exec(const QString& script) { db::runScript(*session_, script); }

Variant TestDatabase::value(const QString& sql)
{
    db::Query query(database_->DatabaseName());
    query.SQL().SetText(sql);
    query.Open();
    return query.IsEmpty() ? Variant() : query.Fields(0).Value();
}

} // namespace torka::test
