// Whether two names (of fields, parameters, components) are the same in any letter case, as
// QString::compare(..., Qt::CaseInsensitive) == 0 tells it: the lists that find a name by
// another are searched on every open and every bind, so the usual names, plain ASCII, are
// compared here without Qt's case folding tables.
#pragma once

#include <QString>
#include <QStringView>

namespace torka {

inline bool SameName(QStringView a, QStringView b)
{
    // Case folds one character into one: names of another length never match.
    if (a.size() != b.size())
        return false;
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t p = x[i], q = y[i];
        if (p == q)
            continue;
        if ((p | q) >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        // Two ASCII characters differ only in case when both are the same letter.
        const char16_t folded = p | 0x20;
        if (folded != (q | 0x20) || static_cast<unsigned>(folded - u'a') > 25u)
            return false;
    }
    return true;
}

} // namespace torka
