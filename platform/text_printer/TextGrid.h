// A text page as a grid of lines x columns characters, every line as wide as the page: what a
// pre-printed form's test compares, cell by cell, against the grid it expects. Differences
// names each cell that differs by its line and column (from 1), as the form's layout counts
// them, so a text one column off reads as such.
#pragma once

#include <QString>
#include <QStringList>

namespace torka::text_printer {

class TextGrid {
public:
    TextGrid() = default;
    // lines as given, each padded with blanks (or cut) to columns.
    TextGrid(const QStringList& lines, int columns);

    int Lines() const { return static_cast<int>(lines_.size()); }
    int Columns() const { return columns_; }
    // The character at line and column (from 1); a blank outside the grid.
    QChar At(int line, int column) const;
    // The text from line, column, length characters long.
    QString Text(int line, int column, int length) const;
    const QStringList& Rows() const { return lines_; }

    // "linha 3, coluna 37: 'V' em vez de ' '" for every cell that differs from expected (at
    // most limit of them, then "..."), and a line for a size that differs.
    QStringList Differences(const TextGrid& expected, int limit = 20) const;
    bool operator==(const TextGrid& other) const { return columns_ == other.columns_ && lines_ == other.lines_; }

private:
    QStringList lines_;
    int columns_ = 0;
};

} // namespace torka::text_printer
