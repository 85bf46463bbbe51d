#include "platform/text_printer/TextDocument.h"

#include "platform/values/Exceptions.h"
#include "platform/values/TextCodec.h"

namespace torka::text_printer {

void TextDocument::Start(int lines, int columns)
{
    if (lines <= 0 || columns <= 0)
        throw Exception(QStringLiteral("Página de texto inválida: %1 linhas e %2 colunas").arg(lines).arg(columns));
    lines_ = lines;
    columns_ = columns;
    linesPerInch_ = 6;
    pages_.clear();
    NewPage();
}

void TextDocument::SetLinesPerInch(int linesPerInch)
{
    if (linesPerInch != 6 && linesPerInch != 8)
        throw Exception(QStringLiteral("Espaçamento de %1 linhas por polegada não suportado").arg(linesPerInch));
    linesPerInch_ = linesPerInch;
}

void TextDocument::NewPage()
{
    pages_.emplace_back(static_cast<size_t>(lines_) * static_cast<size_t>(columns_));
}

void TextDocument::Put(int line, int column, const QString& text, const TextStyle& style)
{
    if (pages_.empty())
        throw Exception(QStringLiteral("A impressora de texto não foi aberta"));
    if (line < 1 || line > lines_)
        throw Exception(QStringLiteral("Linha %1 fora da página de %2 linhas").arg(line).arg(lines_));
    if (column < 1)
        throw Exception(QStringLiteral("Coluna %1 fora da página").arg(column));
    Page& page = current();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int c = column + static_cast<int>(i);
        if (c > columns_)
            break;  // the carriage ends at the last column
        QChar ch = text[i];
        if (ch == u'\r' || ch == u'\n' || ch == u'\f' || ch == u'\t')
            ch = u' ';
        page[static_cast<size_t>((line - 1) * columns_ + (c - 1))] = Cell{ch, style};
    }
}

const TextDocument::Cell& TextDocument::cell(const Page& page, int line, int column) const
{
    return page[static_cast<size_t>((line - 1) * columns_ + (column - 1))];
}

QStringList TextDocument::PageLines(int page) const
{
    const Page& p = pages_.at(static_cast<size_t>(page));
    QStringList lines;
    for (int line = 1; line <= lines_; ++line) {
        QString text(columns_, u' ');
        for (int column = 1; column <= columns_; ++column)
            text[column - 1] = cell(p, line, column).ch;
        while (text.endsWith(u' '))
            text.chop(1);
        lines << text;
    }
    return lines;
}

QByteArray TextDocument::PlainText() const
{
    QByteArray out;
    for (int page = 0; page < PageCount(); ++page) {
        if (page > 0)
            out += '\f';
        for (const QString& line : PageLines(page))
            out += ToWindows1252(line) + "\r\n";
    }
    return out;
}

QByteArray TextDocument::Utf8Text() const
{
    QByteArray out;
    for (int page = 0; page < PageCount(); ++page) {
        if (page > 0)
            out += '\f';
        const TextGrid grid = PageGrid(page);
        for (const QString& line : grid.Rows())
            out += line.toUtf8() + '\n';
    }
    return out;
}

namespace {

// ESC/P: bold ESC E / ESC F, condensed SI / DC2, pitch ESC P (10), ESC M (12), ESC g (15).
QByteArray StyleCodes(const TextStyle& from, const TextStyle& to)
{
    QByteArray codes;
    if (from.CharacterPitch != to.CharacterPitch) {
        switch (to.CharacterPitch) {
        case Pitch::Cpi10: codes += "\x1bP"; break;
        case Pitch::Cpi12: codes += "\x1bM"; break;
        case Pitch::Cpi15: codes += "\x1bg"; break;
        }
    }
    if (from.Condensed != to.Condensed)
        codes += to.Condensed ? "\x0f" : "\x12";
    if (from.Bold != to.Bold)
        codes += to.Bold ? "\x1b" "E" : "\x1b" "F";
    return codes;
}

} // namespace

QByteArray TextDocument::EscPBytes() const
{
    QByteArray out("\x1b@");  // printer reset: 10 cpi, no bold, no condensed, 1/6 inch lines
    if (linesPerInch_ == 8)
        out += "\x1b" "0";  // 1/8 inch line spacing
    TextStyle state;
    for (int page = 0; page < PageCount(); ++page) {
        if (page > 0)
            out += '\f';
        const Page& p = pages_[static_cast<size_t>(page)];
        for (int line = 1; line <= lines_; ++line) {
            int last = columns_;
            while (last > 0 && cell(p, line, last).ch == u' ')
                --last;
            for (int column = 1; column <= last; ++column) {
                const Cell& c = cell(p, line, column);
                out += StyleCodes(state, c.style);
                state = c.style;
                out += ToWindows1252(QString(c.ch));
            }
            out += "\r\n";
        }
    }
    out += StyleCodes(state, TextStyle{});
    out += '\f';
    return out;
}

} // namespace torka::text_printer
