// The pages a text printer collects, cell by cell with their style, and the two forms they
// leave in: plain text (the file and the preview) and the raw bytes of an ESC/P printer (the
// spooler). Both are Windows-1252, lines end in CR LF and pages are separated by a form feed.
#pragma once

#include "platform/text_printer/TextGrid.h"
#include "platform/text_printer/TextPrinter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace torka::text_printer {

class TextDocument {
public:
    void Start(int lines, int columns);
    void Put(int line, int column, const QString& text, const TextStyle& style);
    void NewPage();
    // 6 or 8 lines per inch (ESC 2 or ESC 0 after the reset of the ESC/P bytes); Start
    // returns to 6. Any other value raises torka::Exception.
    void SetLinesPerInch(int linesPerInch);
    int LinesPerInch() const { return linesPerInch_; }

    int Lines() const { return lines_; }
    int Columns() const { return columns_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // A page's lines, trailing blanks removed (the empty lines at the end kept, so the page
    // keeps its length on paper).
    QStringList PageLines(int page) const;
    QString PageText(int page) const { return PageLines(page).join(u'\n'); }
    // A page (0-based) as a grid, every line as wide as the page.
    TextGrid PageGrid(int page) const { return TextGrid(PageLines(page), columns_); }

    QByteArray PlainText() const;
    // The pages as UTF-8 text: every line as wide as the page and ended by a line feed, a form
    // feed between pages (the files of the pre-printed forms).
    QByteArray Utf8Text() const;
    QByteArray EscPBytes() const;

private:
    struct Cell {
        QChar ch = u' ';
        TextStyle style;
    };
    using Page = std::vector<Cell>;
    Page& current() { return pages_.back(); }
    const Cell& cell(const Page& page, int line, int column) const;

    int lines_ = 0;
    int columns_ = 0;
    int linesPerInch_ = 6;
    std::vector<Page> pages_;
};

} // namespace torka::text_printer
