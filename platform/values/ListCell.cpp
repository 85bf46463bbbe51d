/*
 * Makes a text fit one column of a ';' line: a"b comes out as "a""b", and plain text stays
 * unquoted.
 */
#include "platform/values/ListCell.h"

namespace torka {

QString PrintedListCell(QString text)
{
    bool quote = false;
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
        quote = quote || c == u';' || c == u'"';
    }
    if (!quote)
        return text;
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace torka
