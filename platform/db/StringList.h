// A list of text lines, as the original's string lists: the SQL text of a query
// and the name=value parameter lines of a database. Every change calls OnChange,
// so the owner can react (a query closes and re-reads its parameters).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

namespace torka::db {

class StringList {
public:
    StringList() = default;
    StringList(std::initializer_list<QString> lines) : lines_(lines) {}

    int Count() const { return static_cast<int>(lines_.size()); }
    bool isEmpty() const { return lines_.isEmpty(); }
    const QString& operator[](int index) const { return lines_.at(index); }
    const QString& Strings(int index) const { return lines_.at(index); }
    const QStringList& lines() const { return lines_; }

    void Add(const QString& line);
    void Insert(int index, const QString& line);
    void Delete(int index);
    // Replaces line index (Strings[index] := line).
    void Replace(int index, const QString& line);
    void Clear();
    void Assign(const QStringList& lines);
    void Assign(const StringList& other) { Assign(other.lines_); }
    StringList& operator=(const QStringList& lines) { Assign(lines); return *this; }

    // The lines joined, each followed by a line break.
    QString Text() const;
    // Splits text into lines at "\r\n", "\n" or "\r"; a final line break adds no empty line.
    void SetText(const QString& text);

    int IndexOf(const QString& line) const;  // letter case ignored, -1 when missing
    // name=value lines: the first line whose name matches (letter case ignored).
    int IndexOfName(const QString& name) const;
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;
    QString Values(const QString& name) const;  // empty when there is no such line
    // Sets the value of the first line of that name, adds a line when there is
    // none, and deletes the line when value is empty.
    void SetValue(const QString& name, const QString& value);

    // Several changes as one: OnChange runs once at the outermost EndUpdate.
    void BeginUpdate() { ++updating_; }
    void EndUpdate();

    std::function<void()> OnChange;

private:
    void changed();

    QStringList lines_;
    int updating_ = 0;
    bool pending_ = false;
};

} // namespace torka::db
