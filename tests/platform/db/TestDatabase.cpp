#include "platform/db/TestDatabase.h"

#include "platform/db/DatabaseModel.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"

namespace torka::test {

TestDatabase::TestDatabase(const QString& alias, bool withSchema)
{
    // The schema files run once per process; each database is a private copy of the result.
    session_ = withSchema ? seedModel().openInMemory() : db::EngineSession::open(QStringLiteral(":memory:"));
    database_ = std::make_unique<db::Database>(alias);
    database_->SetHandle(session_);
}

TestDatabase::TestDatabase(DatabaseModel& model, const QString& alias)
{
    session_ = model.openInMemory();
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

QString LinhasDono(const QString& arquivo, const QString& sql)
{
    auto dono = db::EngineSession::open(arquivo);
    db::Database base(QStringLiteral("Dono"));
    base.SetHandle(dono);
    QStringList linhas;
    {
        db::Query q(QStringLiteral("Dono"));
        q.SQL().SetText(sql);
        for (q.Open(); !q.Eof(); q.Next()) {
            QStringList colunas;
            for (int i = 0; i < q.FieldCount(); ++i)
                colunas << (q.Fields(i).IsNull() ? QString() : q.Fields(i).AsString());
            linhas << colunas.join(u' ');
        }
    }
    base.SetHandle(nullptr);
    return linhas.join(u';');
}

} // namespace torka::test
