#include "platform/text_printer/TextGrid.h"

namespace torka::text_printer {

TextGrid::TextGrid(const QStringList& lines, int columns) : columns_(columns)
{
    for (const QString& line : lines)
        lines_ << line.left(columns).leftJustified(columns, u' ');
}

QChar TextGrid::At(int line, int column) const
{
    if (line < 1 || line > Lines() || column < 1 || column > columns_)
        return u' ';
    return lines_[line - 1][column - 1];
}

QString TextGrid::Text(int line, int column, int length) const
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += At(line, column + i);
    return text;
}

QStringList TextGrid::Differences(const TextGrid& expected, int limit) const
{
    QStringList found;
    if (Lines() != expected.Lines() || columns_ != expected.columns_)
        found << QStringLiteral("página de %1 x %2 em vez de %3 x %4").arg(Lines()).arg(columns_).arg(expected.Lines()).arg(expected.columns_);
    const int lines = std::max(Lines(), expected.Lines());
    const int columns = std::max(columns_, expected.columns_);
    int cells = 0;
    for (int line = 1; line <= lines; ++line)
        for (int column = 1; column <= columns; ++column) {
            const QChar got = At(line, column);
            const QChar want = expected.At(line, column);
            if (got == want)
                continue;
            if (++cells > limit) {
                found << QStringLiteral("...");
                return found;
            }
            found << QStringLiteral("linha %1, coluna %2: '%3' em vez de '%4'").arg(line).arg(column).arg(got).arg(want);
        }
    return found;
}

} // namespace torka::text_printer
