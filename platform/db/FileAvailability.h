// Whether a database error says the file itself could not be written: held locked by another
// process or connection, or open read only. Callers name the file in such messages.
#pragma once

namespace torka::db {

class DatabaseError;

bool IsFileUnavailable(const DatabaseError& error);

} // namespace torka::db
