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
#include "platform/report/ReportBand.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;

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

struct ReportOptions {
    bool FirstPageHeader = true;
    bool LastPageFooter = true;
};

struct Group {
    QString Field;
    Band* Header = nullptr;
    Band* Footer = nullptr;
};

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString Name;
    QString Title;
    Unit Units = Unit::Millimeters;
    PageSetup Page;
    ReportOptions Options;
    bool PrintIfEmpty = true;
    DataPipeline* Data = nullptr;
    std::function<void(Report& report, bool& print)> BeforePrint;
    std::function<void(Report& report)> AfterPrint;

    void SetOrientation(Orientation orientation) { Page.PageOrientation = orientation; }
    Orientation PageOrientation() const { return Page.PageOrientation; }
    // The printable width, in the report's unit: the width of every band.
    double BandWidth() const;

    Band* AddBand(BandKind kind, const QString& name, double height);
    // A group over field: its header band, and a footer band when footerHeight is above 0.
    Group& AddGroup(const QString& field, const QString& headerName, double headerHeight,
                    const QString& footerName = {}, double footerHeight = 0);
    const std::vector<std::unique_ptr<Band>>& Bands() const { return bands_; }
    Band* FindBand(const QString& name) const;
    // Puts the band after every other band: among the bands of its kind it prints last.
    void MoveBandToEnd(Band* band);
    Item* FindItem(const QString& name) const;
    template <class T>
    T* FindItem(const QString& name) const { return dynamic_cast<T*>(FindItem(name)); }

    // Runs the report (BeforePrint, the data, the bands) into pages.
    PreparedReport Prepare();
    // While preparing: the number of the page being filled (1-based).
    int PageNumber() const { return pageNumber_; }

    // Produces the report on the request's device; false when the user cancelled the print
    // dialog or BeforePrint refused the report. Errors of the data or of the file raise.
    bool Print(const PrintRequest& request = {});
    // Shortcut for a PDF file with no dialog.
    void ExportPdf(const QString& fileName);

private:
    friend class ReportEngine;
    // BeforePrint, the pages, AfterPrint; nothing when BeforePrint refused the report.
    std::optional<PreparedReport> run();
    std::vector<std::unique_ptr<Band>> bands_;
    std::vector<Group> groups_;
    int pageNumber_ = 0;
};

// The screen device: shows a prepared report. The default shows the engine's own preview
// window; a host or a test may put another in place (nullptr: back to the default).
using PreviewHandler = std::function<void(Report& report)>;
PreviewHandler SetPreviewHandler(PreviewHandler handler);
void ShowPreview(Report& report);

} // namespace torka::report
