// The owner's connection to a test's database file, opened at the fixture's first statement
// and kept for the rest of the test: each new connection reads the whole schema, which under
// the sanitizers costs more than most of the statements a fixture runs. Each statement
// commits by itself, so the kept connection holds no lock between them.
#pragma once

#include "platform/db/EngineSession.h"

#include <QString>

#include <memory>

namespace torka::test {

class ConexaoDono {
public:
    db::EngineSession& em(const QString& arquivo) { return *sessao(arquivo); }
    // The same connection, for a db::Database that borrows its handle.
    const std::shared_ptr<db::EngineSession>& sessao(const QString& arquivo)
    {
        if (!session_ || arquivo != arquivo_) {
            session_ = db::EngineSession::open(arquivo);
            arquivo_ = arquivo;
        }
        return session_;
    }
    void execute(const QString& arquivo, const QString& sql) { em(arquivo).execute(sql); }
    // Closes it (at the test's end, and after a failed transaction).
    void fecha() { session_.reset(); }

private:
    QString arquivo_;
    std::shared_ptr<db::EngineSession> session_;
};

} // namespace torka::test
