#include "platform/db/dialect/OracleAccounts.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/EngineSession.h"
#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/DictionaryAccess.h"
#include "platform/db/dialect/OracleErrors.h"
#include "platform/db/dialect/OracleSession.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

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

} // namespace torka::db::oracle
