#include "platform/db/SqlText.h"

namespace torka::db {

qsizetype skipCommentOrLiteral(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    if (i >= n)
        return i;
    const QChar c = sql[i];
    if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
        const qsizetype end = sql.indexOf(u'\n', i);
        return end < 0 ? n : end;
    }
    if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    if (c == u'\'' || c == u'"') {
        qsizetype j = i + 1;
        while (j < n) {
            if (sql[j] == c) {
                if (j + 1 < n && sql[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    return i;
}

QString engineParameterName(const QString& name)
{
    const char16_t* const first = reinterpret_cast<const char16_t*>(name.constData());
    const char16_t* const last = first + name.size();
    const char16_t* c = first;
    for (; c != last; ++c) {
        if (*c >= 0x80)
            return name.toLower();
        if (*c >= u'A' && *c <= u'Z')
            break;
    }
    if (c == last)
        return name;
    for (const char16_t* d = c; d != last; ++d)
        if (*d >= 0x80)
            return name.toLower();
    QString lower = name;
    char16_t* const out = reinterpret_cast<char16_t*>(lower.data());
    for (qsizetype i = c - first; i < lower.size(); ++i)
        if (out[i] >= u'A' && out[i] <= u'Z')
            out[i] = static_cast<char16_t>(out[i] + (u'a' - u'A'));
    return lower;
}

} // namespace torka::db
