// Errors of the database layer: a failing statement, a missing field or
// parameter, an operation the dataset's state does not allow. The message is the
// engine's own text where the engine raised it, so callers and the error dialog
// show what the database said.
#pragma once

#include "platform/values/Exceptions.h"

#include <QString>

namespace torka::db {

class DatabaseError : public torka::Exception {
public:
    explicit DatabaseError(QString message, int engineCode = 0)
        : Exception(std::move(message)), engineCode_(engineCode) {}
    // The engine's result code (SQLite's extended code), 0 when the dataset layer raised it.
    int engineCode() const noexcept { return engineCode_; }

private:
    int engineCode_;
};

// A save found that the row it was to change or delete is no longer as it was read:
// another workstation changed or deleted it meanwhile. Nothing of the save was written.
class RecordChangedError : public DatabaseError {
public:
    explicit RecordChangedError(QString message) : DatabaseError(std::move(message)) {}
};

// The text of a RecordChangedError for the dataset named.
QString recordChangedMessage(const QString& datasetName);

// Raises a DatabaseError with a message of the dataset layer.
[[noreturn]] void DatabaseErrorRaise(const QString& message);

} // namespace torka::db
