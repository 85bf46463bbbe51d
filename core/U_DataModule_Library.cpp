#include "core/U_DataModule_Library.h"

#include "core/ConfiguracaoInstalacao.h"
#include "platform/db/Query.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/values/Format.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace torka {

TDataModule_Library* DataModule_Library = nullptr;

bool TextLocalizer::LoadFromFile(const QString& path)
{
    texts_.clear();
    if (!QFileInfo::exists(path))
        return false;
    QSettings file(path, QSettings::IniFormat);
    for (const QString& key : file.allKeys())
        texts_[key] = file.value(key).toString();
    return true;
}

QString TextLocalizer::Text(const QString& key) const
{
    const auto it = texts_.find(key);
    return it == texts_.end() ? QString() : it->second;
}

TDataModule_Library::TDataModule_Library(QObject* owner) : ui::DataModule(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    OnCreate = [this](QObject* sender) { DataModuleCreate(sender); };
    Database1.SetDatabaseName(QStringLiteral("Data_Base"));
    Database1.Params().Assign(ParametrosProjeto());
    Database1.AfterConnect = [this](db::Database&) { Database1AfterConnect(this); };
}

TDataModule_Library::~TDataModule_Library() = default;

ui::LanguageDispatcher& TDataModule_Library::siLangDispatcher_Main()
{
    return ui::LanguageDispatcher::Instance();
}

QStringList TDataModule_Library::ParametrosProjeto()
{
    return {
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("DEFAULT COMPANY=1"),
        // The login values are installation settings the host supplies.
        QStringLiteral("SERVER NAME="),
        QStringLiteral("USER NAME="),
        QStringLiteral("PASSWORD="),
    };
}

void TDataModule_Library::DataModuleCreate(QObject* /*Sender*/)
{
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("traducaodevexpress.ini"));
    if (!cxLocalizer.LoadFromFile(path))
        return;
    // The file's second language (counted from 0); the localizer clamps it.
    cxLocalizer.SetLanguageIndex(1);
    cxLocalizer.SetActive(true);
}

void TDataModule_Library::Database1AfterConnect(QObject* /*Sender*/)
{
    db::Query query;
    query.SetDatabaseName(QStringLiteral("Data_Base"));

    // The role's password is a secret: a failure is reported without the
    // statement, which holds it.
    const QString senha = SenhaPapelTorkaUser();
    query.SQL().SetText(senha.isEmpty() ? QStringLiteral("SET ROLE TORKA_USER")
                                      : QStringLiteral("SET ROLE TORKA_USER IDENTIFIED BY ") + senha);
    try {
        query.ExecSQL();
    } catch (const db::DatabaseError& error) {
        QString message = error.Message();
        if (!senha.isEmpty())
            message.replace(senha, QStringLiteral("****"));
        throw db::DatabaseError(message, error.engineCode());
    }
    query.SQL().Clear();

    query.SQL().SetText(QStringLiteral("BEGIN TORKA.SET_NLS_PARAMETERS; END;"));
    query.ExecSQL();

    const double empresa =
        StrToFloatDef(Database1.Params().Values(QStringLiteral("DEFAULT COMPANY")), 1);
    query.SQL().SetText(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(:empresa); END;"));
    query.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    query.ExecSQL();
}

void TDataModule_Library::SetEmpresa(double CodigoEmpresa)
{
    db::Query query;
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().SetText(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(:empresa); END;"));
    query.ParamByName(QStringLiteral("empresa")).SetAsFloat(CodigoEmpresa);
    query.ExecSQL();
}

} // namespace torka

#include "moc_U_DataModule_Library.cpp"
