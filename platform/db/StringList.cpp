#include "platform/db/StringList.h"

#include "platform/db/DatabaseError.h"

namespace torka::db {

namespace {
void checkIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw DatabaseError(QStringLiteral("Índice de lista fora dos limites (%1)").arg(index));
}
} // namespace

void StringList::Add(const QString& line)
{
    lines_.append(line);
    changed();
}

void StringList::Insert(int index, const QString& line)
{
    if (index < 0 || index > Count())
        checkIndex(index, Count());
    lines_.insert(index, line);
    changed();
}

void StringList::Delete(int index)
{
    checkIndex(index, Count());
    lines_.removeAt(index);
    changed();
}

void StringList::Replace(int index, const QString& line)
{
    checkIndex(index, Count());
    lines_[index] = line;
    changed();
}

void StringList::Clear()
{
    lines_.clear();
    changed();
}

void StringList::Assign(const QStringList& lines)
{
    lines_ = lines;
    changed();
}

QString StringList::Text() const
{
    QString text;
    for (const QString& line : lines_) {
        text += line;
        text += u'\n';
    }
    return text;
}

void StringList::SetText(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\n' || c == u'\r') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    Assign(lines);
}

int StringList::IndexOf(const QString& line) const
{
    for (int i = 0; i < Count(); ++i)
        if (lines_[i].compare(line, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int StringList::IndexOfName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const qsizetype eq = lines_[i].indexOf(u'=');
        if (eq >= 0 && QStringView(lines_[i]).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString StringList::Names(int index) const
{
    checkIndex(index, Count());
    const qsizetype eq = lines_[index].indexOf(u'=');
    return eq < 0 ? QString() : lines_[index].left(eq);
}

QString StringList::ValueFromIndex(int index) const
{
    checkIndex(index, Count());
    const qsizetype eq = lines_[index].indexOf(u'=');
    return eq < 0 ? QString() : lines_[index].mid(eq + 1);
}

QString StringList::Values(const QString& name) const
{
    const int index = IndexOfName(name);
    return index < 0 ? QString() : ValueFromIndex(index);
}

void StringList::SetValue(const QString& name, const QString& value)
{
    const int index = IndexOfName(name);
    if (value.isEmpty()) {
        if (index >= 0)
            Delete(index);
    } else if (index >= 0) {
        Replace(index, name + u'=' + value);
    } else {
        Add(name + u'=' + value);
    }
}

void StringList::EndUpdate()
{
    if (updating_ > 0 && --updating_ == 0 && pending_) {
        pending_ = false;
        if (OnChange)
            OnChange();
    }
}

void StringList::changed()
{
    if (updating_ > 0) {
        pending_ = true;
        return;
    }
    if (OnChange)
        OnChange();
}

} // namespace torka::db
