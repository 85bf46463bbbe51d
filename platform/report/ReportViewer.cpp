#include "platform/report/ReportViewer.h"

#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"

#include <QPainter>
#include <QScrollBar>

namespace torka::report {

namespace {
constexpr double ScreenPxPerMm = 96.0 / 25.4;
constexpr int DeadSpace = 30;  // the grey border around the page, pixels
} // namespace

class ReportViewer::PageWidget : public QWidget {
public:
    explicit PageWidget(ReportViewer& viewer) : QWidget(&viewer), viewer_(viewer) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const PreparedReport& pages = viewer_.pages_;
        if (viewer_.page_ >= pages.PageCount())
            return;
        const double pxPerMm = ScreenPxPerMm * viewer_.Scale();
        const QSizeF size = pages.Pages[static_cast<size_t>(viewer_.page_)].Size * pxPerMm;
        const QRectF paper(DeadSpace, DeadSpace, size.width(), size.height());
        painter.fillRect(paper, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        pages.Paint(viewer_.page_, painter, pxPerMm, paper.topLeft());
    }

private:
    ReportViewer& viewer_;
};

ReportViewer::ReportViewer(QWidget* parent) : QScrollArea(parent), sheet_(new PageWidget(*this))
{
    setObjectName(QStringLiteral("ppViewer1"));
    setWidget(sheet_);
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Dark);
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::SetReport(Report* report)
{
    report_ = report;
    pages_ = PreparedReport{};
    generated_ = false;
    page_ = 0;
    relayout();
}

void ReportViewer::Generate()
{
    if (!report_)
        return;
    setStatus(tr("Gerando páginas..."));
    pages_ = report_->Prepare();
    generated_ = true;
    page_ = 0;
    relayout();
    setStatus(tr("Página %1 de %2").arg(AbsolutePageNo()).arg(PageCount()));
    emit PageChanged();
}

void ReportViewer::GotoPage(int pageNo)
{
    if (PageCount() == 0)
        return;
    const int target = std::clamp(pageNo, 1, PageCount()) - 1;
    if (target == page_)
        return;
    page_ = target;
    relayout();
    setStatus(tr("Página %1 de %2").arg(AbsolutePageNo()).arg(PageCount()));
    emit PageChanged();
}

void ReportViewer::SetZoomSetting(ZoomSetting zoom)
{
    zoom_ = zoom;
    relayout();
}

void ReportViewer::SetZoomPercentage(int percent)
{
    zoom_ = ZoomSetting::Percentage;
    percent_ = std::max(1, percent);
    relayout();
}

double ReportViewer::Scale() const
{
    QSizeF page(210, 297);
    if (page_ < pages_.PageCount())
        page = pages_.Pages[static_cast<size_t>(page_)].Size;
    const QSizeF pagePx = page * ScreenPxPerMm;
    const QSize room = viewport()->size() - QSize(2 * DeadSpace, 2 * DeadSpace);
    switch (zoom_) {
    case ZoomSetting::PageWidth:
        return std::max(0.05, room.width() / pagePx.width());
    case ZoomSetting::WholePage:
        return std::max(0.05, std::min(room.width() / pagePx.width(), room.height() / pagePx.height()));
    case ZoomSetting::Percentage:
        break;
    }
    return percent_ / 100.0;
}

void ReportViewer::Print()
{
    if (!report_)
        return;
    if (report_->DeviceType != OutputDevice::Screen) {
        report_->Print();
        return;
    }
    // A report drawn for the screen is already on it: printing from here goes to the
    // printer, through the print dialog, not to another preview.
    PrintRequest request;
    request.Device = OutputDevice::Printer;
    request.ShowPrintDialog = true;
    report_->Print(request);
}

void ReportViewer::SaveToPdf(const QString& fileName)
{
    if (!generated_)
        Generate();
    WritePdf(pages_, fileName);
}

bool ReportViewer::SaveAs()
{
    ui::SaveDialog dialog(this, QStringLiteral("SaveDialog1"));
    dialog.Filter = tr("Arquivo PDF (*.pdf)|*.pdf");
    dialog.DefaultExt = QStringLiteral("pdf");
    // The pages replace a file of that name: the dialog asks first.
    dialog.OverwritePrompt = true;
    dialog.FileName = report_ && !report_->Title.isEmpty() ? report_->Title + QStringLiteral(".pdf") : QString();
    if (!dialog.Execute() || dialog.FileName.isEmpty())
        return false;
    QString fileName = dialog.FileName;
    if (!fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".pdf");
    SaveToPdf(fileName);
    return true;
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    relayout();
}

void ReportViewer::relayout()
{
    QSizeF page(210, 297);
    if (page_ < pages_.PageCount())
        page = pages_.Pages[static_cast<size_t>(page_)].Size;
    const QSizeF size = page * ScreenPxPerMm * Scale();
    sheet_->resize(qCeil(size.width()) + 2 * DeadSpace, qCeil(size.height()) + 2 * DeadSpace);
    sheet_->update();
}

void ReportViewer::setStatus(const QString& status)
{
    status_ = status;
    emit StatusChanged();
}

} // namespace torka::report

#include "moc_ReportViewer.cpp"
