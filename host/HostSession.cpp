#include "host/HostSession.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/DatabaseLinks.h"
#include "platform/db/PageMemory.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/system/EnvironmentSecret.h"
#include "platform/values/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

#include <utility>

namespace torka::host {

namespace {

// The installation's page memory of the database connections, in megabytes
// ([Banco] CachePaginasMB and MapaMemoriaMB); a missing or unreadable value keeps the default.
void applyPageMemorySetting()
{
    const QSettings settings(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("torka.ini")),
                             QSettings::IniFormat);
    db::PageMemory memory;
    auto megabytes = [&settings](const char* key, long long& bytes) {
        bool ok = false;
        const long long value = settings.value(QLatin1String(key)).toString().trimmed().toLongLong(&ok);
        if (ok && value >= 0 && value <= (1LL << 20))
            bytes = value << 20;
    };
    megabytes("Banco/CachePaginasMB", memory.cacheBytes);
    megabytes("Banco/MapaMemoriaMB", memory.mapBytes);
    db::SetPageMemory(memory);
}

// The installation's database links ([LinksBanco] NAME=file: the master database of the
// label transfer is MASTER), set before the session opens, which attaches them.
void applyDatabaseLinks()
{
    QSettings settings(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("torka.ini")),
                       QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("LinksBanco"));
    for (const QString& name : settings.childKeys())
        db::SetDatabaseLink(name, settings.value(name).toString().trimmed());
}

} // namespace

QString TakePasswordFromEnvironment() { return torka::system::TakeSecretFromEnvironment("TORKA_PASSWORD"); }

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
                                       "criado por %2).")
                            .arg(databasePath, QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                                                                   .filePath(QStringLiteral("../tools/torka-demo")))));
    QStringList parameters{
        QStringLiteral("SERVER NAME=") + databasePath,
        QStringLiteral("DEFAULT COMPANY=") + QString::number(login.company),
    };
    if (!login.user.isEmpty()) {
        parameters << QStringLiteral("USER NAME=") + login.user
                   << QStringLiteral("PASSWORD=") + login.password;
    }
    applyPageMemorySetting();
    applyDatabaseLinks();
    session_ = db::EngineSession::open(databasePath, parameters);
    // Needed only to log in.
    login_.password.clear();
    database_ = std::make_unique<db::Database>(kHostAlias);
    database_->SetHandle(session_);
    ensureSessionTable();

    // The host ERP's own session set-up: the library, attached to this session,
    // relies on it and does not repeat it.
    if (!login.user.isEmpty())
        enableApplicationRole();
    database_->Execute(QStringLiteral("BEGIN TORKA.SET_NLS_PARAMETERS; END;"));
    db::ParamList params;
    params.CreateParam(db::FieldType::Float, QStringLiteral("empresa")).SetAsFloat(login.company);
    try {
        database_->Execute(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(:empresa); END;"), &params);
    } catch (const db::DatabaseError& e) {
        // A company not granted to the user: the database's reason, with the file.
        throw Exception(QStringLiteral("%1 (banco de dados %2)").arg(e.Message(), databasePath));
    }
}

void HostSession::enableApplicationRole()
{
    // The application role's rights come with its password, an installation setting
    // ([Banco] SenhaPapel of torka.ini beside the host; without it the role is enabled
    // only when it has no password). It is never shown: a failure does not repeat it.
    const QSettings settings(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("torka.ini")),
                             QSettings::IniFormat);
    const QString password = settings.value(QStringLiteral("Banco/SenhaPapel")).toString();
    if (password.isEmpty())
        return;
    if (!std::all_of(password.begin(), password.end(), [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); }))
        throw Exception(QStringLiteral("A senha do papel TORKA_USER da configuração da instalação só pode ter letras e dígitos."));
    try {
        database_->Execute(QStringLiteral("SET ROLE TORKA_USER IDENTIFIED BY ") + password);
    } catch (const db::DatabaseError& e) {
        QString message = e.Message();
        message.replace(password, QStringLiteral("****"));
        throw Exception(QStringLiteral("%1 (banco de dados %2)").arg(message, path_));
    }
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
    // The rows go in as one unit: each statement committed by itself would sync the
    // database file once per row, before every job and every screen.
    db::EmUmaTransacao(*database_, [&] { insertHandshakeRows(parameters); });
}

void HostSession::insertHandshakeRows(const std::vector<std::pair<QString, QString>>& parameters)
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

void HostSession::requireSessionCompany(const QString& table, const QString& keyColumn, const QList<double>& keys,
                                        const QString& what)
{
    const double empresa = company().AsFloat();
    db::Query query(kHostAlias);
    query.SQL().SetText(QStringLiteral("SELECT CODIGO_EMPRESA FROM %1 WHERE %2 = :CHAVE").arg(table, keyColumn));
    QStringList outside;
    for (const double key : keys) {
        query.Close();
        query.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(key);
        query.Open();
        if (!query.IsEmpty() && !query.Fields(0).IsNull() && query.Fields(0).AsFloat() != empresa)
            outside << QStringLiteral("%1 (empresa %2)").arg(QString::number(key, 'f', 0), query.Fields(0).AsString());
    }
    if (!outside.isEmpty())
        throw Exception(QStringLiteral("%1 de outra empresa que a da sessão (%2): %3; escolha a empresa com --company.")
                            .arg(what, QString::number(empresa, 'f', 0), outside.join(QStringLiteral(", "))));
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
