// A database connection by alias, as the original's TDatabase: queries name it
// by its alias in any letter case ("Data_Base"). It either connects by itself
// from its parameter lines (running AfterConnect) or is attached to the engine
// session a host hands over (then AfterConnect does not run: the host's session
// already carries its set-up). Every dataset of the database runs on that one
// session and shares its one transaction; outside StartTransaction each
// statement commits by itself.
#pragma once

#include "platform/db/StringList.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace torka::db {

class Dataset;
class EngineSession;
class ParamList;

class Database {
public:
    explicit Database(const QString& databaseName = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The database registered under an alias (letter case ignored); nullptr / a
    // DatabaseError when there is none.
    static Database* Find(const QString& databaseName);
    static Database& ByName(const QString& databaseName);

    const QString& DatabaseName() const { return name_; }
    // Raises a DatabaseError when another database has the alias.
    void SetDatabaseName(const QString& databaseName);

    // name=value lines ("SERVER NAME=...", "USER NAME=...", "DEFAULT COMPANY=1");
    // Params().Values(name) finds the first line of a name; the list may be replaced whole.
    StringList& Params() { return params_; }
    const StringList& Params() const { return params_; }

    bool Connected() const { return session_ != nullptr; }
    // Connects by itself from the parameters unless connected or attached.
    void Open();
    // Closes every dataset, then drops the session (an attached one stays the host's).
    void Close();
    void SetConnected(bool connected) { connected ? Open() : Close(); }

    // The session in use (nullptr when not connected). SetHandle attaches a host's
    // session (closing this database's datasets first when it changes); nullptr detaches.
    const std::shared_ptr<EngineSession>& Handle() const { return session_; }
    void SetHandle(std::shared_ptr<EngineSession> session);
    // The session, connecting by itself first when needed.
    EngineSession& session();
    // The parameter lines with which a second connection reaches the same database
    // (the password re-confirmation opens one with another user name and password):
    // the lines of a database that connected by itself; for one attached to a host's
    // session, that session's lines (which never keep a password) with its file as
    // "SERVER NAME" and "PATH" where they lack it. Empty when not connected and
    // without lines of its own.
    QStringList ConnectionParams() const;

    // Runs once after the database connected by itself, before Open returns; an
    // exception ends the connect (the session is dropped and the error raised).
    std::function<void(Database&)> AfterConnect;

    bool InTransaction() const;
    // Whether a transaction is open on any database of the process.
    static bool AnyInTransaction();
    void StartTransaction();
    void Commit();
    void Rollback();

    // Runs a statement that returns no rows (parameters ":name" from params).
    long long Execute(const QString& sql, ParamList* params = nullptr);
    // Applies the cached updates of the datasets in one transaction and, only
    // when all succeeded and the commit went through, clears their caches. On
    // error rolls back and raises; the caches stay as they were.
    void ApplyUpdates(const std::vector<Dataset*>& datasets);

    // The open datasets of this database.
    int DataSetCount() const { return static_cast<int>(datasets_.size()); }
    Dataset& DataSets(int index) const { return *datasets_.at(index); }
    void CloseDataSets();

    // How a database connects by itself: the default opens the SQLite file named
    // by the parameter "PATH", else "DATABASE NAME", else "SERVER NAME".
    using Connector = std::function<std::shared_ptr<EngineSession>(const Database&)>;
    static void SetConnector(Connector connector);

    // Used by datasets while they are open.
    void registerDataSet(Dataset* dataset);
    void unregisterDataSet(Dataset* dataset);

private:
    QString name_;
    StringList params_;
    std::shared_ptr<EngineSession> session_;
    bool ownSession_ = false;
    std::vector<Dataset*> datasets_;
};

} // namespace torka::db
