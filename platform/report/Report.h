// A band report (the stand-in for the graphical report packs): page set-up, bands and their
// items, the data the detail runs over, options, and BeforePrint with its "print this" flag.
//
// Preparing lays the bands out on pages:
//   page header (on the first page only with FirstPageHeader), title (first page), column
//   header (every page); for every row: group footers and headers of the groups whose field
//   changed, the detail, the sub-details; then the last group footers and the summary. The page
//   footer closes every page at the bottom margin (the last page only with LastPageFooter).
//   A band that does not fit above the footer moves to a new page. Without rows and without
//   PrintIfEmpty there are no pages.
//
// Output goes through Print with a request that names its device (screen, printer or PDF file)
// for that print alone: the report keeps no device between prints, so a PDF export never sends
// the next print to the file.
#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportFrame.h"
#include "platform/report/ReportItems.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;

namespace torka::ui {
class PrintDialog;
}

namespace torka::report {

class DataPipeline;

enum class OutputDevice { Screen, Printer, PdfFile };

// One print: where it goes and how. A printer is asked for through the print dialog unless
// ShowPrintDialog is off; Printer hands over a printer already set up (its page layout is the
// report's).
struct PrintRequest {
    OutputDevice Device = OutputDevice::Printer;
    QString FileName;
    bool ShowPrintDialog = true;
    int Copies = 1;
    QString PrinterName;
    QPrinter* Printer = nullptr;
};

// The print a confirmed print dialog set up, without asking again: its printer and copies, or
// the PDF file it chose.
PrintRequest PrintRequestOf(const ui::PrintDialog& dialog);

struct ReportOptions {
    bool FirstPageHeader = true;
    bool LastPageFooter = true;
    // Copies laid out one under the other on every sheet (a receipt's "1ª Via" and "2ª Via"):
    // the paper is cut into this many equal strips, each with the page's margins, and the
    // report is laid out once per copy into its strip. CopyNumber tells the copy being laid
    // out, so a band's BeforePrint can name it.
    int CopiesOnPage = 1;
};

struct Group {
    QString Field;
    Band* Header = nullptr;
    Band* Footer = nullptr;
    // Every group after the first starts on a new page.
    bool NewPage = false;
};

// Title, Units, Page and Data are the report's frame (ReportFrame): what its bands and items read.
class Report : public ReportFrame {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString Name;
    ReportOptions Options;
    bool PrintIfEmpty = true;
    std::function<void(Report& report, bool& print)> BeforePrint;
    std::function<void(Report& report)> AfterPrint;

    // The device of Print() without a request. Unlike a request, these stay on the report
    // until they are set again (a report once printed to a file goes on printing there).
    OutputDevice DeviceType = OutputDevice::Printer;
    QString TextFileName;
    bool ShowPrintDialog = true;
    // Pages laid out elsewhere (a PDF file read back for the preview): when set, the report
    // produces these instead of running its bands.
    std::shared_ptr<const PreparedReport> FixedPages;
    // The PDF file the fixed pages were read from: printing and writing the report hand that
    // file over as it stands (its own vector pages, a boleto's bar code as sharp as it was
    // written); the pictures of it only show on the screen.
    QString FixedPagesFile;

    void SetOrientation(Orientation orientation) { Page.PageOrientation = orientation; }
    Orientation PageOrientation() const { return Page.PageOrientation; }
    Band* AddBand(BandKind kind, const QString& name, double height);
    // A group over field: its header band, and a footer band when footerHeight is above 0.
    Group& AddGroup(const QString& field, const QString& headerName, double headerHeight,
                    const QString& footerName = {}, double footerHeight = 0);
    // A group over field of bands the report already has (a layout's group bands); either
    // may be nullptr.
    Group& AddGroup(const QString& field, Band* header, Band* footer);
    const std::vector<std::unique_ptr<Band>>& Bands() const { return bands_; }
    Band* FindBand(const QString& name) const;
    // Puts the band after every other band: among the bands of its kind it prints last.
    void MoveBandToEnd(Band* band);
    Item* FindItem(const QString& name) const;
    // Makes this report the one it was made as (a slip layout filled and run, given again for
    // the next title): the settings, bands and items of the report it was a copy of, never
    // run, taken place by place. False when they do not take (another number of bands or
    // items, an item of another type somewhere, groups, or a kind of item that takes no
    // settings): the report is then left partly set, to be freed.
    bool TakeLayout(const Report& from);
    template <class T>
    T* FindItem(const QString& name) const { return dynamic_cast<T*>(FindItem(name)); }

    // Runs the report (BeforePrint, the data, the bands) into pages.
    PreparedReport Prepare();
    // While preparing: the number of the page being filled (1-based).
    int PageNumber() const { return pageNumber_; }
    // While preparing: the copy of the sheet being laid out (1-based; see CopiesOnPage).
    int CopyNumber() const { return copyNumber_; }
    // The groups, in the order they were added (outermost first).
    const std::vector<Group>& Groups() const { return groups_; }

    // Produces the report on the request's device; false when the user cancelled the print
    // dialog or BeforePrint refused the report. Errors of the data or of the file raise.
    bool Print(const PrintRequest& request);
    // Produces the report on its own device (DeviceType, TextFileName, ShowPrintDialog).
    bool Print();
    // Shortcut for a PDF file with no dialog.
    void ExportPdf(const QString& fileName);

private:
    friend class ReportEngine;
    // BeforePrint, the pages, AfterPrint; nothing when BeforePrint refused the report.
    std::optional<PreparedReport> run();
    void copyFixedPagesFile(const QString& fileName) const;
    std::vector<std::unique_ptr<Band>> bands_;
    std::vector<Group> groups_;
    int pageNumber_ = 0;
    int copyNumber_ = 1;
};

// Prepares every report and writes their pages, in order, into one PDF.
void MergeReportsToPdf(const std::vector<Report*>& reports, const QString& fileName);

// The screen device: shows a prepared report. The default shows the engine's own preview
// window; a host or a test may put another in place (nullptr: back to the default).
using PreviewHandler = std::function<void(Report& report)>;
PreviewHandler SetPreviewHandler(PreviewHandler handler);
void ShowPreview(Report& report);

} // namespace torka::report
