// The text-mode printer of the pre-printed forms (boletos, duplicatas, cheques, certificates):
// pages of a fixed number of lines by columns, text placed at a line and a column with a pitch,
// bold and condensed. The host hands its printer object to the boleto and duplicata exports;
// this interface is what they may ask of it.
#pragma once

#include <QString>

namespace torka::text_printer {

// Characters per inch.
enum class Pitch { Cpi10 = 10, Cpi12 = 12, Cpi15 = 15 };

struct TextStyle {
    Pitch CharacterPitch = Pitch::Cpi10;
    bool Bold = false;
    bool Condensed = false;
};

class TextPrinter {
public:
    virtual ~TextPrinter() = default;

    // Starts a document whose pages hold lines x columns characters.
    virtual void Open(int lines, int columns) = 0;
    // The line spacing of the open document: 6 (the default) or 8 lines per inch. A printer
    // that places no lines on paper of its own ignores it.
    virtual void SetLinesPerInch(int linesPerInch) { (void)linesPerInch; }
    // Puts text at line and column (both from 1) of the current page. Text past the last
    // column is cut there (the carriage ends); a line outside the page raises torka::Exception.
    virtual void Print(int line, int column, const QString& text, const TextStyle& style) = 0;
    // Ends the current page and starts the next one.
    virtual void NewPage() = 0;
    // Ends the document and hands it to its output (file, spooler, preview).
    virtual void Close() = 0;

    virtual int Lines() const = 0;
    virtual int Columns() const = 0;
    // The current page, from 1.
    virtual int PageNumber() const = 0;
};

} // namespace torka::text_printer
