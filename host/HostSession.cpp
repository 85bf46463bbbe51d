#include "host/HostSession.h"

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace torka::host {

namespace {

// The host's own database object; the library's is "Data_Base".
const QString kHostAlias = QStringLiteral("Host_Base");

} // namespace

namespace {

// Where the environment the process started with lies (what /proc/PID/environ
// shows): the fields env_start and env_end of /proc/self/stat. {0, 0} when
// they cannot be read.
std::pair<quintptr, quintptr> initialEnvironmentBlock()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {0, 0};
    const QByteArray text = stat.readAll();
    // The fields after the program's name, which may hold blanks and parentheses; the first is field 3.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    constexpr int envStart = 50 - 3, envEnd = 51 - 3;
    if (fields.size() <= envEnd)
        return {0, 0};
    return {fields[envStart].toULongLong(), fields[envEnd].toULongLong()};
}

} // namespace

QString TakePasswordFromEnvironment()
{
    static const char name[] = "TORKA_PASSWORD";
    char* value = std::getenv(name);
    if (!value)
        return {};
    const QString password = QString::fromLocal8Bit(value);
    char* entry = value - sizeof name;  // "TORKA_PASSWORD=" just before the value
    const size_t length = sizeof name + std::strlen(value);
    // Unsetting drops only the pointer to the "NAME=value" text, so that the
    // programs started later do not inherit it; when the text is in the block
    // the process started with, /proc/PID/environ would go on showing it, so
    // it is wiped there once nothing points to it. (A text the process set
    // itself lives in memory the C library keeps and reuses: left alone.)
    const auto [start, end] = initialEnvironmentBlock();
    const auto at = reinterpret_cast<quintptr>(entry);
    qunsetenv(name);
    if (at >= start && at + length <= end)
        explicit_bzero(entry, length);
    return password;
}

QString defaultDatabasePath()
{
    // Where torka-demo writes the demo database: demo/ beside bin/ and tools/.
    const QString demo =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../demo/torka.db"));
    return QFileInfo(demo).absoluteFilePath();
}

HostSession::HostSession(const QString& databasePath, const HostLogin& login)
    : path_(databasePath), login_(login)
{
    // The host opens an existing database; it never makes an empty one up.
    if (!QFileInfo::exists(databasePath))
        throw Exception(QStringLiteral("O banco de dados %1 não existe (o banco de demonstração é "
                                       "criado por tools/torka-demo).")
                            .arg(databasePath));
    QStringList parameters{
        QStringLiteral("SERVER NAME=") + databasePath,
        QStringLiteral("DEFAULT COMPANY=") + QString::number(login.company),
    };
    if (!login.user.isEmpty()) {
        parameters << QStringLiteral("USER NAME=") + login.user
                   << QStringLiteral("PASSWORD=") + login.password;
    }
    session_ = db::EngineSession::open(databasePath, parameters);
    // Needed only to log in.
    login_.password.clear();
    database_ = std::make_unique<db::Database>(kHostAlias);
    database_->SetHandle(session_);
    ensureSessionTable();

    // The host ERP's own session set-up: the library, attached to this session,
    // relies on it and does not repeat it.
    database_->Execute(QStringLiteral("BEGIN TORKA.SET_NLS_PARAMETERS; END;"));
    db::ParamList params;
    params.CreateParam(db::FieldType::Float, QStringLiteral("empresa")).SetAsFloat(login.company);
    database_->Execute(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(:empresa); END;"), &params);
}

HostSession::~HostSession()
{
    if (database_)
        database_->SetHandle(nullptr);
}

void HostSession::ensureSessionTable()
{
    try {
        value(QStringLiteral("select count(*) from torka.torka_session"));
    } catch (const std::exception&) {
        database_->Execute(QStringLiteral(
            "create table torka.torka_session (name varchar2(100), c_value varchar2(400), "
            "n_value number)"));
    }
}

std::vector<std::pair<QString, QString>> HostSession::handshakeParameters()
{
    // No password: the library works on this session (the handle), and a
    // second connection of the library opens the same database file.
    return {
        {QStringLiteral("SERVER NAME"), path_},
        {QStringLiteral("USER NAME"), databaseUser()},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(login_.company)},
        {QStringLiteral("LANGUAGE"), QString::number(login_.language)},
    };
}

void HostSession::writeHandshake(const std::vector<std::pair<QString, QString>>& parameters)
{
    int order = 0;
    for (const auto& [name, value] : parameters) {
        db::ParamList params;
        params.CreateParam(db::FieldType::String, QStringLiteral("name")).SetAsString(QStringLiteral("*BDE*") + name);
        params.CreateParam(db::FieldType::String, QStringLiteral("c_value")).SetAsString(value);
        params.CreateParam(db::FieldType::Integer, QStringLiteral("n_value")).SetAsInteger(++order);
        database_->Execute(QStringLiteral("insert into torka.torka_session (name, c_value, n_value) "
                                          "values (:name, :c_value, :n_value)"),
                           &params);
    }
}

Variant HostSession::value(const QString& statement)
{
    db::Query query(kHostAlias);
    query.SQL().SetText(statement);
    query.Open();
    return query.IsEmpty() ? Variant() : query.Fields(0).Value();
}

QString HostSession::databaseUser()
{
    return value(QStringLiteral("select user from dual")).AsString();
}

Variant HostSession::company()
{
    return value(QStringLiteral("select TORKA.PKG_TORKA.Get_Empresa from dual"));
}

} // namespace torka::host
