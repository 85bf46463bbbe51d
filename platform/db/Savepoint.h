// A savepoint inside the open transaction of a database: what runs after it can be undone alone,
// leaving the work before it and the transaction itself (its commit or rollback) to whoever
// opened the transaction. A savepoint that is neither released nor rolled back when it goes
// out of scope is rolled back.
#pragma once

#include <QString>
#include <functional>

namespace torka::db {

class Database;

class Savepoint {
public:
    // Raises a DatabaseError when the database has no open transaction.
    explicit Savepoint(Database& database);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    // Keeps the work as part of the transaction.
    void Release();
    // Undoes the work done since the savepoint; the transaction stays open.
    void RollbackTo();

private:
    Database& database_;
    QString name_;
    bool open_ = true;
};

// Runs the work as one unit on the database: in its own transaction, committed at
// the end and rolled back on any error; when the caller already holds a transaction
// open, as a savepoint of it, undone alone on an error and never committed here.
void EmUmaTransacao(Database& database, const std::function<void()>& trabalho);

} // namespace torka::db
