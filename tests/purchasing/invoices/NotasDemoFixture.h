// The demo database in memory (or, for the tests that read it from a second process, as a
// file), with the main connection "Data_Base" on it as the schema owner: the purchase invoices
// with special items and their summaries of db/demo (73008 free-description, 73020 cattle,
// 73021 customer return).
#pragma once

#include "platform/db/DatabaseModel.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace torka::purchasing::testing {

class NotasDemo {
public:
    // In memory; with a path, a file there.
    explicit NotasDemo(const QString& caminho = {})
    {
        session = caminho.isEmpty() ? test::demoSeedModel().openInMemory() : test::demoSeedModel().openCopy(caminho);
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->SetHandle(session);
    }
    ~NotasDemo() { database.reset(); }

    Variant Valor(const QString& sql) const
    {
        db::Query q;
        q.SQL().SetText(sql);
        q.Open();
        return q.Eof() ? Variant() : q.Fields(0).Value();
    }
    void Executa(const QString& sql) const { session->execute(sql); }

    std::shared_ptr<db::EngineSession> session;
    std::unique_ptr<db::Database> database;
};

} // namespace torka::purchasing::testing
