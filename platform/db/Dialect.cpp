#include "platform/db/Dialect.h"

namespace torka::db {

bool statementReturnsRows(const QString& statement)
{
    // The first word after leading blanks, comments and opening parentheses.
    qsizetype i = 0;
    const qsizetype n = statement.size();
    while (i < n) {
        const QChar c = statement[i];
        if (c.isSpace() || c == u'(') {
            ++i;
        } else if (c == u'-' && i + 1 < n && statement[i + 1] == u'-') {
            while (i < n && statement[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && statement[i + 1] == u'*') {
            const qsizetype end = statement.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && (statement[j].isLetter()))
        ++j;
    const QStringView word = QStringView(statement).mid(i, j - i);
    return word.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("WITH"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("VALUES"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("PRAGMA"), Qt::CaseInsensitive) == 0;
}

} // namespace torka::db
