#include "platform/db/FileAvailability.h"

#include "platform/db/DatabaseError.h"

#include <sqlite3.h>

namespace torka::db {

bool IsFileUnavailable(const DatabaseError& error)
{
    const int primary = error.engineCode() & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_READONLY;
}

} // namespace torka::db
