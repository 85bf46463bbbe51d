// A statement of the library's SQL run for its first row again and again, as a reader of a
// file looks up each record: translated by the session's dialect at its first run, its prepared statement
// taken from the session's cache for each run and given back at once, its parameters bound
// by name. No dataset is made of a run and no cursor stays open between runs.
#pragma once

#include "platform/db/Dialect.h"
#include "platform/values/Variant.h"

#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace torka::db {

class EngineSession;

class FirstRowLookup {
public:
    explicit FirstRowLookup(QString statement) : statement_(std::move(statement)) {}

    // The first row's values (by storage class, as columnValue); nullopt without a row.
    // Raises a DatabaseError when the dialect does not take the statement, it gives no
    // rows, or the engine fails.
    std::optional<std::vector<Variant>> run(EngineSession& session, const ParameterValues& params);

private:
    QString statement_;
    std::string sqliteText_;  // the translation, once made
};

} // namespace torka::db
