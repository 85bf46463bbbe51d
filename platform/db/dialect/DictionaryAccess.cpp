#include "platform/db/dialect/DictionaryAccess.h"

#include "platform/db/dialect/OracleSession.h"

namespace torka::db::oracle {

DictionaryAccess::DictionaryAccess(OracleSession& session) : DictionaryAccess(&session) {}

DictionaryAccess::DictionaryAccess(OracleSession* session) : session_(session)
{
    if (session_)
        ++session_->dictionaryAccess;
}

DictionaryAccess::~DictionaryAccess()
{
    if (session_)
        --session_->dictionaryAccess;
}

} // namespace torka::db::oracle
