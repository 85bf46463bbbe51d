// The user the screen benchmarks run as: JOAO, holding the application role and company 1,
// created by the owner's session, which is then closed; the database opened again as him.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/dialect/OracleDialect.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace torka::bench {

inline std::unique_ptr<db::Database> AbreComoJoao(std::shared_ptr<db::EngineSession> dono, const QString& arquivo)
{
    db::oracle::createUser(*dono, QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
    db::oracle::grantRole(*dono, QStringLiteral("JOAO"), QStringLiteral("TORKA_USER"));
    db::oracle::grantCompany(*dono, QStringLiteral("JOAO"), 1);
    dono.reset();
    auto database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, "USER NAME=JOAO",
                                          "PASSWORD=Segredo1"});
    database->Open();
    return database;
}

} // namespace torka::bench
