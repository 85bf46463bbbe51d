// The text printers: each collects its pages and hands them, when closed, to its output: a
// file (plain text), the print spooler (raw ESC/P bytes through "lp -o raw"), a preview
// that shows each page as text, or nothing (the memory printer of the tests).
#pragma once

#include "platform/text_printer/TextDocument.h"
#include "platform/text_printer/TextGrid.h"
#include "platform/text_printer/TextPrinter.h"

#include <QStringList>
#include <functional>

namespace torka::text_printer {

// The pages into the file a print dialog chose ("Imprimir para arquivo"): a name ending in
// ".pdf" gets a PDF of the pages in a fixed-pitch font, one PDF page each; any other name the
// pages as UTF-8 text (TextDocument::Utf8Text). Raises torka::Exception when it cannot be written.
void WriteDocumentFile(const TextDocument& document, const QString& fileName);

// Collects the pages; Close hands them to Deliver.
class BufferedTextPrinter : public TextPrinter {
public:
    void Open(int lines, int columns) override;
    void SetLinesPerInch(int linesPerInch) override { document_.SetLinesPerInch(linesPerInch); }
    void Print(int line, int column, const QString& text, const TextStyle& style) override;
    void NewPage() override;
    void Close() override;
    int Lines() const override { return document_.Lines(); }
    int Columns() const override { return document_.Columns(); }
    int PageNumber() const override { return document_.PageCount(); }

    const TextDocument& Document() const { return document_; }

protected:
    virtual void Deliver(const TextDocument& document) = 0;

private:
    TextDocument document_;
    bool open_ = false;
};

// Plain text into a file (replaced when it exists); raises torka::Exception when it cannot be
// written.
class FileTextPrinter : public BufferedTextPrinter {
public:
    explicit FileTextPrinter(QString fileName) : fileName_(std::move(fileName)) {}
    const QString& FileName() const { return fileName_; }

protected:
    void Deliver(const TextDocument& document) override;

private:
    QString fileName_;
};

// Raw ESC/P bytes to a print queue. The runner receives the program's arguments and the bytes
// for its standard input and answers whether the spooler took them; by default it runs "lp".
class SpoolerTextPrinter : public BufferedTextPrinter {
public:
    using Runner = std::function<bool(const QString& program, const QStringList& arguments, const QByteArray& input)>;
    // printer empty: the system's default queue.
    explicit SpoolerTextPrinter(QString printer = {}, Runner runner = {});
    static bool RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input);
    // The document's raw bytes to the queue (empty: the default one) through the runner;
    // raises torka::Exception when the spooler refuses them.
    static void SendToQueue(const QString& printer, const TextDocument& document, const Runner& runner = {});

protected:
    void Deliver(const TextDocument& document) override;

private:
    QString printer_;
    Runner runner_;
};

// Keeps the pages as text and, with ShowOnClose, shows them in the text preview window.
class PreviewTextPrinter : public BufferedTextPrinter {
public:
    bool ShowOnClose = true;
    QStringList Pages() const { return pages_; }

protected:
    void Deliver(const TextDocument& document) override;

private:
    QStringList pages_;
};

// Keeps the pages in memory and hands them nowhere: the page buffer a test reads back as
// grids (TextDocument::PageGrid of Document()), after Close as before it.
class MemoryTextPrinter : public BufferedTextPrinter {
public:
    // The page (0-based) as a grid.
    TextGrid Page(int page) const { return Document().PageGrid(page); }
    int PageCount() const { return Document().PageCount(); }

protected:
    void Deliver(const TextDocument&) override {}
};

// The preview window of text pages (modal, named "F_TextPreview").
void ShowTextPreview(const QStringList& pages);

} // namespace torka::text_printer
