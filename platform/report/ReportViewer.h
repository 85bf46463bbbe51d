// The screen device: a scroll box that shows one prepared page at a time, with page navigation,
// the zoom settings (page width, whole page, a percentage) and a status text. The preview
// windows are built around it; it produces the report's pages when told to (Generate).
#pragma once

#include "platform/report/PreparedReport.h"

#include <QScrollArea>

namespace torka::report {

class Report;

enum class ZoomSetting { PageWidth, WholePage, Percentage };

class ReportViewer : public QScrollArea {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void SetReport(Report* report);
    Report* TheReport() const { return report_; }
    // Prepares the report's pages (errors of the report propagate) and shows the first page.
    void Generate();
    bool Generated() const { return generated_; }
    const PreparedReport& Pages() const { return pages_; }

    int PageCount() const { return pages_.PageCount(); }
    int AbsolutePageNo() const { return page_ + 1; }
    // Pages count from 1; a number outside the report goes to the nearest page.
    void GotoPage(int pageNo);
    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(AbsolutePageNo() - 1); }
    void NextPage() { GotoPage(AbsolutePageNo() + 1); }
    void LastPage() { GotoPage(PageCount()); }

    ZoomSetting Zoom() const { return zoom_; }
    void SetZoomSetting(ZoomSetting zoom);
    void SetZoomPercentage(int percent);
    int ZoomPercentage() const { return percent_; }
    // The scale in use: 1.0 shows the page at its size on a 96-dpi screen.
    double Scale() const;
    QString Status() const { return status_; }

    // Prints the report on its own device; a report drawn for the screen goes to the
    // printer through the print dialog.
    void Print();
    // Writes the pages shown (produced first when they are not yet) to a PDF file.
    void SaveToPdf(const QString& fileName);
    // Asks for the file through the save dialog, PDF by default, and saves; false when the
    // user cancelled. A name without ".pdf" gets it.
    bool SaveAs();

signals:
    void PageChanged();
    void StatusChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class PageWidget;
    void relayout();
    void setStatus(const QString& status);

    Report* report_ = nullptr;
    PreparedReport pages_;
    PageWidget* sheet_;
    int page_ = 0;
    bool generated_ = false;
    ZoomSetting zoom_ = ZoomSetting::PageWidth;
    int percent_ = 100;
    QString status_;
};

} // namespace torka::report
