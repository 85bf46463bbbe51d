// SYS_CONTEXT('USERENV', attribute): what the session tells about itself. The database's name
// is its file's name without the extension, in capitals; the server and the client are this
// machine; the operating-system user is the process's.
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

#include <QFileInfo>
#include <QSysInfo>

#include <sqlite3.h>

namespace torka::db::oracle {

namespace {

std::string nomeBanco(OracleSession& s)
{
    const char* arquivo = s.db ? sqlite3_db_filename(s.db, "main") : nullptr;
    return QFileInfo(QString::fromUtf8(arquivo ? arquivo : "")).completeBaseName().toUpper().toStdString();
}

} // namespace

void registerSysContext(PackageRegistry& r)
{
    r.define("SYS_CONTEXT",
             [](OracleSession& s, std::vector<SqlValue>& args) {
                 requireArgs(args, 2, "SYS_CONTEXT");
                 if (QString::fromStdString(args[0].toText()).toUpper() != u"USERENV")
                     return SqlValue::null();
                 const QString atributo = QString::fromStdString(args[1].toText()).toUpper();
                 if (atributo == u"DB_NAME")
                     return SqlValue::of(nomeBanco(s));
                 if (atributo == u"SESSION_USER")
                     return SqlValue::of(s.user);
                 if (atributo == u"SERVER_HOST" || atributo == u"HOST")
                     return SqlValue::of(QSysInfo::machineHostName().toStdString());
                 if (atributo == u"OS_USER")
                     return SqlValue::of(qEnvironmentVariable("USER").toStdString());
                 return SqlValue::null();
             },
             "the session's USERENV attributes DB_NAME, SESSION_USER, SERVER_HOST, HOST and OS_USER");
}

} // namespace torka::db::oracle
