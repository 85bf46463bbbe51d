// The host ERP's own database session: it opens the embedded database, sets up
// its session as the host ERP does (role, national-language parameters,
// company), and writes the handshake rows that DBSync reads.
//
// The handshake carries the login parameters except the password: the library
// works on the host's own session (the handle), and a second connection of the
// library opens the same database from the session's path, so no password is
// ever written into a table.
#pragma once

#include "platform/values/Variant.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace torka::db {
class Database;
class EngineSession;
}

namespace torka::host {

// The host's own database object; the library's is "Data_Base".
inline const QString kHostAlias = QStringLiteral("Host_Base");

// Who the host logs in as. Without a user the session is the database's
// owner; a user logs in with the password of the environment variable
// TORKA_PASSWORD (never a command-line argument, which other users can read).
struct HostLogin {
    QString user;
    QString password;  // from TakePasswordFromEnvironment, never from the command line; HostSession keeps it only to log in
    int company = 1;
    int language = 1;  // 1 Portuguese, 2 Spanish, 3 English
};

// The user's password from the environment variable TORKA_PASSWORD, which is
// then removed from the environment, so that the programs the host and the
// library start (xdg-open, lp, ...) do not inherit it, and its text wiped from
// the process's environment block (what /proc/PID/environ shows). Empty when it
// is not set.
QString TakePasswordFromEnvironment();

// The demo database the host opens when no file is given.
QString defaultDatabasePath();

class HostSession {
public:
    // Opens the database file (created when missing) and sets the session up.
    HostSession(const QString& databasePath, const HostLogin& login);
    ~HostSession();

    // The handle DBSync receives: the host's engine session.
    db::EngineSession* handle() const { return session_.get(); }
    const QString& databasePath() const { return path_; }
    const HostLogin& login() const { return login_; }

    // The handshake parameters of this login, in the order they are written:
    // SERVER NAME, USER NAME, DEFAULT COMPANY, LANGUAGE.
    std::vector<std::pair<QString, QString>> handshakeParameters();
    // Writes one torka.torka_session row per parameter ("*BDE*" + name,
    // value, n_value 1, 2, ...) as one unit: its own transaction, or a savepoint of the
    // caller's when one is open.
    void writeHandshake(const std::vector<std::pair<QString, QString>>& parameters);
    void writeHandshake() { writeHandshake(handshakeParameters()); }

    // What the session says of itself.
    QString databaseUser();
    Variant company();
    // The first column of the first row of a statement, Null without a row.
    Variant value(const QString& statement);
    // A job acts only on rows of the session's company: raises torka::Exception naming
    // the keys (of keyColumn in table, both the job's own names) whose row is of another.
    void requireSessionCompany(const QString& table, const QString& keyColumn, const QList<double>& keys,
                               const QString& what);

private:
    void ensureSessionTable();
    void enableApplicationRole();
    void insertHandshakeRows(const std::vector<std::pair<QString, QString>>& parameters);

    QString path_;
    HostLogin login_;
    std::shared_ptr<db::EngineSession> session_;
    std::unique_ptr<db::Database> database_;
};

} // namespace torka::host
