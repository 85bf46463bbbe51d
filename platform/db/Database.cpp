#include "platform/db/Database.h"

#include "platform/db/Dataset.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Params.h"

#include <algorithm>

namespace torka::db {

namespace {

std::vector<Database*>& registry()
{
    static std::vector<Database*> databases;
    return databases;
}

Database::Connector& connector()
{
    static Database::Connector current;
    return current;
}

std::shared_ptr<EngineSession> connectFromParameters(const Database& database)
{
    QString path;
    for (const char* name : {"PATH", "DATABASE NAME", "SERVER NAME"}) {
        path = database.Params().Values(QString::fromLatin1(name)).trimmed();
        if (!path.isEmpty())
            break;
    }
    if (path.isEmpty())
        throw DatabaseError(QStringLiteral("Banco de dados '%1': parâmetro SERVER NAME sem valor")
                                .arg(database.DatabaseName()));
    return EngineSession::open(path, database.Params().lines());
}

} // namespace

Database::Database(const QString& databaseName)
{
    if (!databaseName.isEmpty())
        SetDatabaseName(databaseName);
    else
        registry().push_back(this);
}

Database::~Database()
{
    try {
        CloseDataSets();
    } catch (...) {
        // A destructor must not throw; the datasets are gone with their database.
    }
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Database* Database::Find(const QString& databaseName)
{
    for (Database* database : registry())
        if (!database->name_.isEmpty() && database->name_.compare(databaseName, Qt::CaseInsensitive) == 0)
            return database;
    return nullptr;
}

Database& Database::ByName(const QString& databaseName)
{
    if (Database* database = Find(databaseName))
        return *database;
    throw DatabaseError(QStringLiteral("Banco de dados '%1' não encontrado").arg(databaseName));
}

void Database::SetDatabaseName(const QString& databaseName)
{
    Database* other = databaseName.isEmpty() ? nullptr : Find(databaseName);
    if (other && other != this)
        throw DatabaseError(QStringLiteral("Banco de dados '%1' já existe").arg(databaseName));
    if (Connected() && databaseName.compare(name_, Qt::CaseInsensitive) != 0)
        throw DatabaseError(QStringLiteral("Não é possível renomear o banco de dados '%1' conectado").arg(name_));
    name_ = databaseName;
    auto& all = registry();
    if (std::find(all.begin(), all.end(), this) == all.end())
        all.push_back(this);
}

void Database::Open()
{
    if (Connected())
        return;
    Connector& connect = connector();
    std::shared_ptr<EngineSession> session = connect ? connect(*this) : connectFromParameters(*this);
    if (!session)
        throw DatabaseError(QStringLiteral("Banco de dados '%1': conexão não estabelecida").arg(name_));
    session_ = std::move(session);
    ownSession_ = true;
    if (AfterConnect) {
        try {
            AfterConnect(*this);
        } catch (...) {
            CloseDataSets();
            session_.reset();
            ownSession_ = false;
            throw;
        }
    }
}

void Database::Close()
{
    CloseDataSets();
    session_.reset();
    ownSession_ = false;
}

void Database::SetHandle(std::shared_ptr<EngineSession> session)
{
    if (session == session_)
        return;
    CloseDataSets();
    session_ = std::move(session);
    ownSession_ = false;
}

EngineSession& Database::session()
{
    if (!session_)
        Open();
    return *session_;
}

QStringList Database::ConnectionParams() const
{
    StringList lines;
    if (session_ && !ownSession_)
        lines.Assign(session_->parameters());
    else
        lines.Assign(params_);
    if (session_) {
        for (const char* name : {"SERVER NAME", "PATH"})
            if (lines.Values(QString::fromLatin1(name)).trimmed().isEmpty())
                lines.SetValue(QString::fromLatin1(name), session_->path());
    }
    return lines.lines();
}

bool Database::InTransaction() const { return session_ && session_->inTransaction(); }

bool Database::AnyInTransaction()
{
    for (const Database* database : registry())
        if (database->InTransaction())
            return true;
    return false;
}

void Database::StartTransaction() { session().startTransaction(); }

void Database::Commit()
{
    if (session_)
        session_->commit();
}

void Database::Rollback()
{
    if (session_)
        session_->rollback();
}

long long Database::Execute(const QString& sql, ParamList* params)
{
    const ParsedStatement parsed = parseStatement(sql);
    ParameterValues values;
    if (params) {
        for (const QString& name : parsed.names)
            params->ParamByName(name);
        values = params->engineValues();
    } else if (!parsed.names.isEmpty()) {
        throw DatabaseError(QStringLiteral("Nenhum valor para o parâmetro '%1'").arg(parsed.names.first()));
    }
    const long long affected = session().execute(parsed.text, values);
    if (params)
        params->takeValues(values);
    return affected;
}

void Database::ApplyUpdates(const std::vector<Dataset*>& datasets)
{
    EngineSession& engine = session();
    const bool own = !engine.inTransaction();
    if (own)
        engine.startTransaction();
    try {
        for (Dataset* dataset : datasets)
            dataset->ApplyUpdates();
        if (own)
            engine.commit();
    } catch (...) {
        // A transaction the caller opened is the caller's to end.
        if (own && engine.inTransaction())
            engine.rollback();
        throw;
    }
    for (Dataset* dataset : datasets)
        dataset->CommitUpdates();
}

void Database::CloseDataSets()
{
    // Closing unregisters the dataset.
    while (!datasets_.empty()) {
        Dataset* dataset = datasets_.back();
        dataset->Close();
        unregisterDataSet(dataset);
    }
}

void Database::SetConnector(Connector connect) { connector() = std::move(connect); }

void Database::registerDataSet(Dataset* dataset)
{
    if (std::find(datasets_.begin(), datasets_.end(), dataset) == datasets_.end())
        datasets_.push_back(dataset);
}

void Database::unregisterDataSet(Dataset* dataset)
{
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), dataset), datasets_.end());
}

} // namespace torka::db
