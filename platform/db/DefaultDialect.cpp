// The dialect new engine sessions get: the one installed (the Oracle stand-in), or statements
// passed to the engine as written.
#include "platform/db/Dialect.h"

#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"

namespace torka::db {

namespace {

// Statements go to the engine as written; only tells whether they return rows.
class PassThroughDialect final : public Dialect {
public:
    void attach(EngineSession&) override {}
    // Without a dialect, schema-qualified names are SQLite database names: each
    // schema is a database of its own attached beside the main one.
    void createSchema(EngineSession& session, const QString& schema) override
    {
        const std::string name = schema.toLower().toStdString();
        EngineStatement check(session, "SELECT 1 FROM pragma_database_list WHERE name = ?1");
        if (check.bindAll(name).step())
            return;
        const QString main = session.path();
        const bool memory = main.isEmpty() || main == QLatin1String(":memory:") || main.contains(QLatin1String("mode=memory"));
        const QString file = memory ? QStringLiteral(":memory:") : main + u'-' + schema.toLower() + QStringLiteral(".db");
        session.exec("ATTACH DATABASE '" + QString(file).replace(u'\'', QLatin1String("''")).toStdString() + "' AS \"" + name + "\"");
    }
    std::shared_ptr<const Translation> translate(const QString& statement) override
    {
        auto translation = std::make_shared<Translation>();
        translation->sqliteText = statement.toStdString();
        translation->returnsRows = statementReturnsRows(statement);
        return translation;
    }
};

std::function<std::shared_ptr<Dialect>()>& defaultFactory()
{
    static std::function<std::shared_ptr<Dialect>()> factory;
    return factory;
}

} // namespace

void setDefaultDialectFactory(std::function<std::shared_ptr<Dialect>()> factory)
{
    defaultFactory() = std::move(factory);
}

std::shared_ptr<Dialect> makeDefaultDialect()
{
    if (auto& factory = defaultFactory())
        return factory();
    return std::make_shared<PassThroughDialect>();
}

} // namespace torka::db
