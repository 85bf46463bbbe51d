#include "platform/db/dialect/OracleAccounts.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/DictionaryAccess.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/OracleSession.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <cstdio>
#include <cstring>

namespace torka::db::oracle {

std::string accountName(const QString& name) { return name.trimmed().toUpper().toStdString(); }

QString hashPassword(const QString& salt, const QString& password)
{
    // Salted and stretched, so that a copied file does not give the passwords away.
    // Each round hashes the previous digest followed by the salt; one hasher serves every
    // round, so a logon allocates nothing per round.
    const QByteArray saltBytes = salt.toUtf8();
    QByteArray digest = (salt + u':' + password).toUtf8();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int i = 0; i < 10000; ++i) {
        hash.reset();
        hash.addData(digest);
        hash.addData(saltBytes);
        const QByteArrayView round = hash.resultView();
        digest.resize(round.size());
        std::memcpy(digest.data(), round.data(), static_cast<std::size_t>(round.size()));
    }
    return QString::fromLatin1(digest.toHex());
}

QString newSalt()
{
    QByteArray bytes(16, '\0');
    for (char& b : bytes)
        b = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(bytes.toHex());
}

bool sameText(const QString& a, const QString& b)
{
    // Compares every character, so the time does not tell how much matched.
    if (a.size() != b.size())
        return false;
    int diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= a[i].unicode() ^ b[i].unicode();
    return diff == 0;
}

bool runDictionary(OracleSession& session, const char* sql, const std::vector<std::string>& args,
                   std::vector<std::string>* row)
{
    DictionaryAccess access(session);
    try {
        EngineStatement st(session.db, sql);
        for (size_t i = 0; i < args.size(); ++i)
            st.bind(static_cast<int>(i + 1), args[i]);
        if (!st.step())
            return false;
        if (row) {
            row->clear();
            for (int c = 0; c < st.columnCount(); ++c)
                row->push_back(st.text(c));
        }
        return true;
    } catch (const DatabaseError& e) {
        throw DatabaseError(oracleErrorText(e.Message()), e.engineCode());
    }
}

namespace {

// The dictionary of a session of the stand-in, for the administration road.
OracleSession& dictionaryOf(EngineSession& session)
{
    OracleSession* state = OracleDialect::stateOf(session);
    if (!state)
        throw DatabaseError(QStringLiteral("A sessão não é do dialeto Oracle: não tem usuários nem papéis"));
    return *state;
}

} // namespace

void createUser(EngineSession& session, const QString& user, const QString& password)
{
    const QString salt = newSalt();
    runDictionary(dictionaryOf(session),
                  "INSERT INTO ora_users (username, user_id, salt, password_hash) "
                  "VALUES (?1, (SELECT coalesce(max(user_id), 100) + 1 FROM ora_users), ?2, ?3) "
                  "ON CONFLICT (username) DO UPDATE SET salt = excluded.salt, password_hash = excluded.password_hash",
                  {accountName(user), salt.toStdString(), hashPassword(salt, password).toStdString()});
}

void createRole(EngineSession& session, const QString& role, const QString& password)
{
    const QString salt = newSalt();
    const std::string hash = password.isEmpty() ? std::string() : hashPassword(salt, password).toStdString();
    runDictionary(dictionaryOf(session),
                  "INSERT INTO ora_roles (role, role_id, salt, password_hash) "
                  "VALUES (?1, (SELECT coalesce(max(role_id), 1000) + 1 FROM ora_roles), ?2, nullif(?3, '')) "
                  "ON CONFLICT (role) DO UPDATE SET salt = excluded.salt, password_hash = excluded.password_hash",
                  {accountName(role), salt.toStdString(), hash});
}

void grantRole(EngineSession& session, const QString& user, const QString& role)
{
    runDictionary(dictionaryOf(session), "INSERT OR IGNORE INTO ora_role_grants (grantee, role) VALUES (?1, ?2)",
                  {accountName(user), accountName(role)});
}

void grantCompany(EngineSession& session, const QString& user, double company, int noInsert, int noUpdate,
                  int noDelete)
{
    char number[64];
    std::snprintf(number, sizeof number, "%.15g", company);
    runDictionary(dictionaryOf(session),
                  "INSERT OR REPLACE INTO ora_user_companies (username, codigo_empresa, no_insert, no_update, no_delete) "
                  "VALUES (?1, CAST(?2 AS NUMERIC), ?3, ?4, ?5)",
                  {accountName(user), number, std::to_string(noInsert), std::to_string(noUpdate), std::to_string(noDelete)});
}

} // namespace torka::db::oracle
