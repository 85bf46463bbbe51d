/*
 * Turns a report's bands and data into prepared pages and sends those to the preview, a PDF or a
 * printer. A run builds one engine per copy on the sheet; the engine opens a page, walks the rows,
 * and hands its bands to printBand, which places them at y_ and moves y_ down. When a body band
 * does not fit, printBand calls newPage, which prints the page's own bands through printBand
 * again. Sub-reports run inside the same engine, so they share y_, firstFree_ and the outer
 * report's page number. Pipelines are begun before the first row is read and ended when their
 * scope closes.
 */
#include "platform/report/Report.h"

#include "platform/report/DataPipeline.h"
#include "platform/report/ProduceContext.h"
#include "platform/report/ReportCalc.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "platform/values/FormatInto.h"
#include "platform/values/SameName.h"

#include <QHash>
#include <QImage>
#include <QPrinter>
#include <QVarLengthArray>
#include <algorithm>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstring>
#include <new>
#include <optional>

namespace torka::report {

// Carries over what the user chose in a dialog that has already been shown, so the request is
// marked not to ask again. A file name given in the dialog wins over the printer and turns the
// request into a PDF one.
PrintRequest PrintRequestOf(const ui::PrintDialog& dialog)
{
    PrintRequest pedido;
    pedido.ShowPrintDialog = false;
    pedido.Copies = dialog.Copies;
    pedido.PrinterName = dialog.PrinterName;
    if (!dialog.OutputFileName.isEmpty()) {
        pedido.Device = OutputDevice::PdfFile;
        pedido.FileName = dialog.OutputFileName;
    }
    return pedido;
}

// ---- page set-up -------------------------------------------------------------------------

QSizeF PageSetup::PortraitSize() const
{
    // Millimetres, short side first for the named papers. Custom leaves the switch and takes its
    // own width and height as they were set.
    switch (Paper) {
    case PaperSize::A4: return {210.0, 297.0};
    case PaperSize::Letter: return {215.9, 279.4};
    case PaperSize::Legal: return {215.9, 355.6};
    case PaperSize::Custom: break;
    }
    return {CustomWidth, CustomHeight};
}

// The size as the page is laid out: a landscape A4 gives 297 by 210. A custom paper is turned the
// same way.
QSizeF PageSetup::Size() const
{
    const QSizeF portrait = PortraitSize();
    return PageOrientation == Orientation::Landscape ? portrait.transposed() : portrait;
}

namespace {

// Counts engines, not reports: each copy on a sheet gets a number of its own, since each fills a
// separate style table and a style index kept from one is meaningless in another.
std::atomic<int> g_generation{0};

} // namespace

// ---- the engine -------------------------------------------------------------------------------

class ReportEngine {
public:
    ReportEngine(Report& report, double sheetHeight)
        : report_(report), context_(report, out_, ++g_generation), sheetHeight_(sheetHeight)
    {
    }

    PreparedReport Run();

private:
    // The enabled bands of a kind, in order. Every row asks for its detail bands: they are
    // gathered on the stack, not in a vector of their own.
    using BandList = QVarLengthArray<Band*, 16>;
    BandList bandsOf(const Report& source, BandKind kind) const;
    double footerHeight() const;
    double bandHeight(Band& band);
    void printBand(Band& band);
    void printBands(const Report& source, BandKind kind);
    void newPage();
    void finishPage(bool last);
    // The rows of source's data with its groups, details and sub-details, then its summary.
    void runBody(Report& source);
    void runSubDetails(Report& source, const std::vector<CalculatedItem*>& calcs);
    void runSubReport(NestedReport& sub);
    std::vector<Variant> groupValues(const Report& source);
    double pageBottom() const { return sheetHeight_ - report_.Page.BottomMargin; }

    Report& report_;
    // Declared before context_, which holds a reference to it: members are built in this order and
    // destroyed in reverse.
    PreparedReport out_;
    ProduceContext context_;
    double sheetHeight_;  // the height of the strip a page is laid out in (the paper, or a copy's share)
    double y_ = 0;  // next free place on the page, millimetres from the paper's top
    double firstFree_ = 0;  // where the page's own bands (header, title, column header) end
    // Set by newPage and cleared by finishPage; it tells newPage whether there is an earlier page
    // whose footers are still to be printed.
    bool pageOpen_ = false;
};

namespace {

// The calcs of a report's own bands (those of its sub-reports run with them).
std::vector<CalculatedItem*> CalcsOf(const Report& source)
{
    // Disabled bands and items are not left out here, so their calcs go on taking rows although
    // nothing of them is printed.
    std::vector<CalculatedItem*> calcs;
    for (const auto& band : source.Bands())
        for (const auto& item : band->Items())
            if (item->ItemType() == Item::Type::Calculated)
                calcs.push_back(static_cast<CalculatedItem*>(item.get()));
    return calcs;
}

// Gives the current row of one pipeline to the calcs that follow that pipeline. Nothing is taken
// without a pipeline or past its last row. Callers do this before printing the row's band, so a
// running total shown there includes the row itself.
void Take(const std::vector<CalculatedItem*>& calcs, DataPipeline* rows)
{
    if (!rows || rows->Eof())
        return;
    for (CalculatedItem* calc : calcs)
        if (calc->RowsOf() == rows)
            calc->Take(*rows);
}

// Begins the pipelines once each and ends them, last first, on every way out.
class PipelineScope {
public:
    ~PipelineScope()
    {
        for (auto it = begun_.rbegin(); it != begun_.rend(); ++it)
            (*it)->End();
    }
    // A null pipeline is passed over, and one already begun is not begun again, as when a
    // sub-detail band reads the report's own data. It is listed only after Begin returns, so one
    // whose Begin throws gets no End.
    void Begin(DataPipeline* pipeline)
    {
        if (pipeline && std::find(begun_.begin(), begun_.end(), pipeline) == begun_.end()) {
            pipeline->Begin();
            begun_.push_back(pipeline);
        }
    }
    // Sub-detail bands count even when disabled. Nested reports are not reached from here:
    // runSubReport opens a scope for the child each time its band is printed.
    void BeginAll(const Report& source)
    {
        Begin(source.Data);
        for (const auto& band : source.Bands())
            if (band->Kind == BandKind::SubDetail)
                Begin(band->Data);
    }

private:
    std::vector<DataPipeline*> begun_;
};

} // namespace

// The list is settled when it is gathered: a band enabled by an event while the list is being
// printed waits for the next call, while one disabled meanwhile is stopped by printBand's own
// check.
ReportEngine::BandList ReportEngine::bandsOf(const Report& source, BandKind kind) const
{
    BandList bands;
    for (const auto& band : source.Bands())
        if (band->Kind == kind && band->Enabled)
            bands.push_back(band.get());
    return bands;
}

// The space kept free at the foot of the page, from the set heights of the enabled footers:
// footers of 10 and 5 mm keep 15. It is worked out again for each body band, so a footer switched
// on or off during the run counts from the next one.
double ReportEngine::footerHeight() const
{
    double height = 0;
    for (const auto& band : report_.Bands())
        if (band->Kind == BandKind::PageFooter && band->Enabled)
            height += context_.Mm(band->Height);
    return height;
}

// The band's set height is the least it takes; an enabled item that needs more stretches it. With
// a height of 5 and items needing 4 and 8, the band takes 8. The comparison is in the report's
// units, and only the result is turned into millimetres.
double ReportEngine::bandHeight(Band& band)
{
    double height = band.Height;
    for (const auto& item : band.Items())
        if (item->Enabled)
            height = std::max(height, item->NeededHeight(context_));
    return context_.Mm(height);
}

// Places one band on the current page and moves y_ below it, turning the page first if needed. A
// page must be open already. A band that BeforePrint cancels takes no space and gets no
// AfterPrint.
void ReportEngine::printBand(Band& band)
{
    if (!band.Enabled)
        return;
    bool print = true;
    if (band.BeforePrint)
        band.BeforePrint(band, print);
    if (!print)
        return;
    // Measured after BeforePrint, which may have changed the texts or the height.
    const double height = bandHeight(band);
    // These bands are printed by newPage and finishPage themselves; letting them turn the page
    // would call newPage from within itself.
    const bool pageBand = band.Kind == BandKind::PageHeader || band.Kind == BandKind::PageFooter ||
                          band.Kind == BandKind::ColumnHeader;
    if (!pageBand) {
        // On a 297 mm sheet with a 10 mm margin and 15 mm of footers the limit is 272: a band of 8
        // mm at 265 would end at 273 and goes to a new page. The 1e-9 below absorbs rounding, so a
        // band ending exactly on the limit stays.
        const double limit = pageBottom() - footerHeight();
        // A band that does not fit on a page that holds nothing but its page bands stays where it
        // is: a new page would not hold it either.
        if (y_ + height > limit + 1e-9 && y_ > firstFree_ + 1e-9)
            newPage();
    }
    // Read only now, since newPage may have moved y_. The context is filled in after it too,
    // because the new page's headers went through this method and left their own values there.
    const double top = y_;
    context_.OriginX = report_.Page.LeftMargin;
    context_.OriginY = top;
    context_.BandWidthMm = report_.Page.PrintableWidth();
    context_.PageNumber = report_.pageNumber_;
    // Looked up for each band: adding a page can move the others in the vector, so a pointer kept
    // from an earlier band could dangle.
    PreparedPage& page = out_.Pages.back();
    context_.Page = &page;
    // No colour, white and full transparency all mean no fill. The fill is emitted ahead of the
    // items, so it comes before them in the page's list.
    if (band.Color.isValid() && band.Color != ColorWhite && band.Color.alpha() > 0) {
        PreparedStyle style;
        style.Background = band.Color;
        PreparedItem fill;
        fill.ItemKind = PreparedItem::Kind::Fill;
        fill.Style = context_.AddStyle(style);
        fill.Rect = QRectF(context_.OriginX, top, context_.BandWidthMm, height);
        fill.Name = band.Name;
        context_.Emit(std::move(fill));
    }
    // Nested reports wait until the band's other items are produced, because running one moves y_
    // and may turn the page under them.
    std::vector<NestedReport*> subReports;
    for (const auto& item : band.Items())
        if (item->Enabled) {
            item->Produce(context_, height);
            if (item->ItemType() == Item::Type::SubReport)
                subReports.push_back(static_cast<NestedReport*>(item.get()));
        }
    y_ = top + height;
    // While the page stays the same, each nested report starts at its own Top within the band, so
    // several can stand side by side, and y_ ends below the longest. With a band at 50, 20 high,
    // and two children at Top 5, the first may run from 55 to 120 and the second from 55 to 90; y_
    // is then 120. Once a page has turned, the band's top no longer applies and the next child
    // follows where the last one ended.
    const int pageOfBand = report_.pageNumber_;
    for (NestedReport* sub : subReports) {
        const double bottom = y_;
        if (report_.pageNumber_ == pageOfBand)
            y_ = top + context_.Mm(sub->Top);
        runSubReport(*sub);
        if (report_.pageNumber_ == pageOfBand)
            y_ = std::max(y_, bottom);
    }
    if (band.AfterPrint)
        band.AfterPrint(band);
}

void ReportEngine::printBands(const Report& source, BandKind kind)
{
    for (Band* band : bandsOf(source, kind))
        printBand(*band);
}

void ReportEngine::newPage()
{
    // The old page's footers go first, while that page is still the last in the list, which is
    // where printBand writes.
    if (pageOpen_)
        finishPage(false);
    const PageSetup& setup = report_.Page;
    PreparedPage page;
    page.Size = setup.Size();
    page.PageOrientation = setup.PageOrientation;
    page.Paper = setup.Paper;
    // Pages of a report hold about as many boxes as the one before: room for them is made once.
    // The first page makes room for one box per item of the report (a slip's page holds a
    // few less), instead of growing box by box.
    if (!out_.Pages.empty()) {
        page.Items.reserve(out_.Pages.back().Items.size());
    } else {
        size_t items = 0;
        for (const auto& band : report_.Bands())
            items += band->Items().size();
        page.Items.reserve(items);
    }
    out_.Pages.push_back(std::move(page));
    pageOpen_ = true;
    // Counted before the headers are printed, so that they show the new page's number.
    ++report_.pageNumber_;
    y_ = setup.TopMargin;
    // No y_ exceeds this, so the fit check in printBand cannot ask for another page while the top
    // of this one is being laid out. The title needs it, as it is not among the bands exempt from
    // that check.
    firstFree_ = 1e18;
    if (report_.pageNumber_ > 1 || report_.Options.FirstPageHeader)
        printBands(report_, BandKind::PageHeader);
    // The title comes once, between the page header and the column header of the first page.
    if (report_.pageNumber_ == 1)
        printBands(report_, BandKind::Title);
    printBands(report_, BandKind::ColumnHeader);
    // From here on, y_ above this value means the page holds something of the body, which is what
    // the page-break checks ask.
    firstFree_ = y_;
}

// Prints the footers against the bottom margin. It overwrites y_, so body bands can follow only
// after newPage has set it again. The option to leave out the footer concerns the last page alone.
void ReportEngine::finishPage(bool last)
{
    pageOpen_ = false;
    if (last && !report_.Options.LastPageFooter)
        return;
    y_ = pageBottom() - footerHeight();
    printBands(report_, BandKind::PageFooter);
}

// Prints the sub-detail bands belonging to the current row. A band without data prints once; one
// with data is rewound and prints once per row, so its pipeline is read through again for each row
// of the outer data.
void ReportEngine::runSubDetails(Report& source, const std::vector<CalculatedItem*>& calcs)
{
    for (Band* band : bandsOf(source, BandKind::SubDetail)) {
        if (!band->Data) {
            printBand(*band);
            continue;
        }
        for (band->Data->First(); !band->Data->Eof(); band->Data->Next()) {
            Take(calcs, band->Data);
            printBand(*band);
        }
    }
}

// Runs a child report within the page flow of the outer one: it borrows the parent's units and
// page set-up, and page breaks go on printing the outer report's headers and footers.
void ReportEngine::runSubReport(NestedReport& sub)
{
    Report& child = sub.Child();
    child.Units = report_.Units;
    child.Page = report_.Page;
    // BeforePrint comes first: it may fill or position the child's data for this row.
    bool print = true;
    if (child.BeforePrint)
        child.BeforePrint(child, print);
    if (!print)
        return;
    PipelineScope pipelines;
    pipelines.BeginAll(child);
    if (child.Data)
        child.Data->First();
    // Leaves without printing anything or calling AfterPrint; the scope above still ends the
    // pipelines.
    if (child.Data && child.Data->Eof() && !child.PrintIfEmpty)
        return;
    // A page with nothing below its own bands is used as it is, so no blank page is left behind.
    if (sub.NewPage && y_ > firstFree_ + 1e-9)
        newPage();
    child.pageNumber_ = report_.pageNumber_;
    child.copyNumber_ = report_.copyNumber_;
    // Title and column header are printed here once for the child; newPage repeats only the outer
    // report's bands.
    printBands(child, BandKind::Title);
    printBands(child, BandKind::ColumnHeader);
    runBody(child);
    if (child.AfterPrint)
        child.AfterPrint(child);
}

// One value per group, in the order of groups_, so that two rows can be compared by index. Without
// a current row the values are empty Variants, which keeps the count the same.
std::vector<Variant> ReportEngine::groupValues(const Report& source)
{
    std::vector<Variant> values;
    for (const Group& group : source.groups_) {
        DataPipeline* data = source.Data;
        values.push_back(data && !data->Eof() ? data->Value(data->FieldIndex(group.Field)) : Variant());
    }
    return values;
}

void ReportEngine::runBody(Report& source)
{
    DataPipeline* data = source.Data;
    const std::vector<CalculatedItem*> calcs = CalcsOf(source);
    // A nested report comes through here once per printing of its band, so its totals start afresh
    // each time.
    for (CalculatedItem* calc : calcs)
        calc->Reset();
    // Resets the calcs tied to the group at from or to one inside it. With groups customer and
    // order, a new order (from 1) clears the order totals and keeps the customer's; a new customer
    // (from 0) clears both.
    auto resetGroups = [&](size_t from) {
        for (CalculatedItem* calc : calcs) {
            const QString field = calc->ResetField();
            if (field.isEmpty())
                continue;
            for (size_t g = from; g < source.groups_.size(); ++g)
                if (source.groups_[g].Field.compare(field, Qt::CaseInsensitive) == 0)
                    calc->Reset();
        }
    };
    const size_t groups = source.groups_.size();
    std::vector<Variant> last;
    bool firstRow = true;
    auto detail = [&] {
        Take(calcs, data);
        printBands(source, BandKind::Detail);
        runSubDetails(source, calcs);
    };
    // A report without data still prints its detail bands once.
    if (!data) {
        detail();
    } else {
        for (data->First(); !data->Eof(); data->Next()) {
            const std::vector<Variant> values = groups ? groupValues(source) : std::vector<Variant>();
            // Equal to the number of groups when none changed, which makes the loops below do
            // nothing. The first row counts as a change of them all, and last, still empty, is not
            // read.
            size_t changed = groups;  // the outermost group whose value changed
            if (firstRow) {
                changed = 0;
            } else {
                for (size_t g = 0; g < groups; ++g)
                    if (!(values[g] == last[g])) {
                        // The groups inside the changed one are closed and opened with it, even if
                        // their own values are the same: order 1 of another customer is another
                        // group.
                        changed = g;
                        break;
                    }
            }
            // Footers close from the innermost outwards, and before resetGroups, while the calcs
            // still hold the totals of the group that ended.
            if (!firstRow)
                for (size_t g = groups; g-- > changed;)
                    if (Band* footer = source.groups_[g].Footer)
                        printBand(*footer);
            if (changed < groups) {
                resetGroups(changed);
                if (!firstRow) {
                    // One page break serves all the groups that changed together. The first row
                    // asks for none, as its page has just been opened.
                    bool breakPage = false;
                    for (size_t g = changed; g < groups; ++g)
                        breakPage = breakPage || source.groups_[g].NewPage;
                    if (breakPage && y_ > firstFree_ + 1e-9)
                        newPage();
                }
            }
            // Headers open from the outermost inwards, after the reset and any page break, so they
            // stand on the same page as the rows' start where there is room.
            for (size_t g = changed; g < groups; ++g)
                if (Band* header = source.groups_[g].Header)
                    printBand(*header);
            last = values;
            firstRow = false;
            detail();
        }
        // The last row has no following one to close its groups, so they are closed here; without
        // rows none was opened.
        if (!firstRow)
            for (size_t g = groups; g-- > 0;)
                if (Band* footer = source.groups_[g].Footer)
                    printBand(*footer);
    }
    // Printed even when the data had no rows.
    printBands(source, BandKind::Summary);
}

// Good for one call per engine, since the pages are moved out of it. The explicit move is needed
// because out_ is a member, which a return would otherwise copy.
PreparedReport ReportEngine::Run()
{
    out_.Title = report_.Title;
    // Each copy on a sheet numbers its pages from 1 again, as newPage adds one before printing.
    report_.pageNumber_ = 0;
    DataPipeline* data = report_.Data;
    PipelineScope pipelines;
    pipelines.BeginAll(report_);
    if (data)
        data->First();
    const bool empty = data && data->Eof();
    // The result then has a title but no pages, which differs from a run cancelled by BeforePrint,
    // where run returns nothing.
    if (empty && !report_.PrintIfEmpty)
        return std::move(out_);

    newPage();
    runBody(report_);
    finishPage(true);
    return std::move(out_);
}

namespace {

// Lays copy pages over each other: page i of copy k is moved down by k strips into page i of
// the first copy, its styles following the first copy's.
PreparedReport JoinCopies(std::vector<PreparedReport>& copies, double strip)
{
    // The first copy becomes the sheet, so there must be at least one; run lays out no fewer.
    PreparedReport sheets = std::move(copies.front());
    for (size_t k = 1; k < copies.size(); ++k) {
        PreparedReport& copy = copies[k];
        // Taken before the copy's styles are appended. If the sheet has 12 styles, the copy's
        // style 3 becomes 15. With strips of 99 mm, the third copy's boxes move down by 198.
        const int styleBase = static_cast<int>(sheets.Styles.size());
        for (PreparedStyle& style : copy.Styles)
            sheets.Styles.push_back(std::move(style));
        const double offset = strip * static_cast<double>(k);
        for (size_t page = 0; page < copy.Pages.size() && page < sheets.Pages.size(); ++page)
            for (PreparedItem& item : copy.Pages[page].Items) {
                item.Style += styleBase;
                item.Rect.translate(0, offset);
                sheets.Pages[page].Items.push_back(std::move(item));
            }
    }
    return sheets;
}

} // namespace

// ---- the report -------------------------------------------------------------------------------

Report::Report() : ReportFrame(*this) {}
Report::~Report() = default;

// The report owns the band. The pointer returned stays good while the list grows or is reordered,
// since only the owning pointers move.
Band* Report::AddBand(BandKind kind, const QString& name, double height)
{
    bands_.push_back(std::make_unique<Band>(*this, kind, name, height));
    return bands_.back().get();
}

// Puts this report's settings, bands and items back to those of another with the same layout.
// Reports with groups are refused. The bands are paired by position once both lists are in the
// same order. A false from TakeItems comes after part has been copied. A setting added to Report
// or Band is carried over only if it is also listed here.
bool Report::TakeLayout(const Report& from)
{
    // A band moved (a slip's registration copy sent after the compensation slip) goes back
    // to its place.
    if (!groups_.empty() || !from.groups_.empty() || !PutBackInOrderOf(bands_, from.bands_))
        return false;
    Title = from.Title;
    Units = from.Units;
    Page = from.Page;
    Data = from.Data;
    Name = from.Name;
    Options = from.Options;
    PrintIfEmpty = from.PrintIfEmpty;
    BeforePrint = from.BeforePrint;
    AfterPrint = from.AfterPrint;
    DeviceType = from.DeviceType;
    TextFileName = from.TextFileName;
    ShowPrintDialog = from.ShowPrintDialog;
    FixedPages = from.FixedPages;
    FixedPagesFile = from.FixedPagesFile;
    pageNumber_ = from.pageNumber_;
    copyNumber_ = from.copyNumber_;
    for (size_t b = 0; b < bands_.size(); ++b) {
        Band& band = *bands_[b];
        const Band& other = *from.bands_[b];
        band.Name = other.Name;
        band.Kind = other.Kind;
        band.Height = other.Height;
        band.Enabled = other.Enabled;
        band.Color = other.Color;
        band.Data = other.Data;
        band.GroupField = other.GroupField;
        band.BeforePrint = other.BeforePrint;
        band.AfterPrint = other.AfterPrint;
        if (!band.TakeItems(other))
            return false;
    }
    return true;
}

// The order of the calls is the nesting: the first group added is the outermost. A footer height
// of zero or less makes a group without a footer band.
Group& Report::AddGroup(const QString& field, const QString& headerName, double headerHeight,
                        const QString& footerName, double footerHeight)
{
    Group group;
    group.Field = field;
    group.Header = AddBand(BandKind::GroupHeader, headerName, headerHeight);
    group.Header->GroupField = field;
    if (footerHeight > 0) {
        group.Footer = AddBand(BandKind::GroupFooter, footerName, footerHeight);
        group.Footer->GroupField = field;
    }
    groups_.push_back(group);
    return groups_.back();
}

// Groups bands that exist already. Either may be null, and runBody then skips that part of the
// group.
Group& Report::AddGroup(const QString& field, Band* header, Band* footer)
{
    Group group;
    group.Field = field;
    group.Header = header;
    group.Footer = footer;
    for (Band* band : {header, footer})
        if (band)
            band->GroupField = field;
    groups_.push_back(group);
    return groups_.back();
}

Band* Report::FindBand(const QString& name) const
{
    for (const auto& band : bands_)
        if (SameName(band->Name, name))
            return band.get();
    return nullptr;
}

// Bands of a kind print in list order, so this makes the band the last of its kind. The others
// keep their order: moving B in A, B, C, D gives A, C, D, B. A band the report does not hold
// changes nothing.
void Report::MoveBandToEnd(Band* band)
{
    auto it = std::find_if(bands_.begin(), bands_.end(), [band](const std::unique_ptr<Band>& held) { return held.get() == band; });
    if (it != bands_.end())
        std::rotate(it, it + 1, bands_.end());
}

Item* Report::FindItem(const QString& name) const
{
    for (const auto& band : bands_)
        if (Item* item = band->Find(name))
            return item;
    return nullptr;
}

// Gives nothing when BeforePrint cancels. Otherwise AfterPrint is called once, after all the
// copies are laid out and joined.
std::optional<PreparedReport> Report::run()
{
    bool print = true;
    if (BeforePrint)
        BeforePrint(*this, print);
    if (!print)
        return std::nullopt;
    // Pages made beforehand are copied out without an engine; the events still run around them.
    if (FixedPages) {
        PreparedReport fixed = *FixedPages;
        if (AfterPrint)
            AfterPrint(*this);
        return fixed;
    }
    const int copies = std::max(1, Options.CopiesOnPage);
    // Each copy is laid out as if its strip were the whole paper: three copies on an upright A4
    // get 99 mm each, margins included.
    const double strip = Page.Size().height() / copies;
    std::vector<PreparedReport> laid;
    // The whole report runs again for each copy, reading its data anew. The member itself is the
    // counter, so it holds the copy's number while the bands print.
    for (copyNumber_ = 1; copyNumber_ <= copies; ++copyNumber_)
        laid.push_back(ReportEngine(*this, strip).Run());
    // The loop leaves it one past the last copy.
    copyNumber_ = 1;
    PreparedReport prepared = copies == 1 ? std::move(laid.front()) : JoinCopies(laid, strip);
    if (AfterPrint)
        AfterPrint(*this);
    return prepared;
}

// A cancelled run gives a report without pages here.
PreparedReport Report::Prepare()
{
    std::optional<PreparedReport> prepared = run();
    return prepared ? std::move(*prepared) : PreparedReport{};
}

// False means that BeforePrint cancelled the run or the user closed the dialog; failures are
// thrown.
bool Report::Print(const PrintRequest& request)
{
    switch (request.Device) {
    case OutputDevice::Screen:
        ShowPreview(*this);
        return true;
    case OutputDevice::PdfFile: {
        if (request.FileName.isEmpty())
            throw Exception(QStringLiteral("Não foi informado o arquivo PDF do relatório."));
        // A ready file is copied as it stands: run is not called, so neither are the report's
        // events.
        if (!FixedPagesFile.isEmpty()) {
            copyFixedPagesFile(request.FileName);
            return true;
        }
        const std::optional<PreparedReport> prepared = run();
        if (!prepared)
            return false;
        WritePdf(*prepared, request.FileName);
        return true;
    }
    case OutputDevice::Printer:
        break;
    }
    int copies = std::max(1, request.Copies);
    QString printerName = request.PrinterName;
    QString outputFile;
    if (request.ShowPrintDialog) {
        ui::PrintDialog dialog;
        dialog.Copies = copies;
        dialog.PrinterName = printerName;
        if (!dialog.Execute())
            return false;
        copies = std::max(1, dialog.Copies);
        // An empty name from the dialog keeps the printer that was asked for.
        if (!dialog.PrinterName.isEmpty())
            printerName = dialog.PrinterName;
        outputFile = dialog.OutputFileName;
    }
    // A ready file goes to the spooler whole. With a QPrinter supplied by the caller the pages
    // have to be painted on it, so that case goes on to run.
    if (!FixedPagesFile.isEmpty() && !request.Printer) {
        if (!outputFile.isEmpty())
            copyFixedPagesFile(outputFile);
        else
            SpoolPdfFile(FixedPagesFile, printerName, copies, Title);
        return true;
    }
    const std::optional<PreparedReport> prepared = run();
    if (!prepared)
        return false;
    if (!outputFile.isEmpty()) {
        // The dialog's "print to file": the pages go to that PDF, whatever printer it showed.
        WritePdf(*prepared, outputFile);
    } else if (request.Printer) {
        request.Printer->setCopyCount(copies);
        PrintPrepared(*prepared, *request.Printer);
    } else {
        SpoolPrepared(*prepared, printerName, copies);
    }
    return true;
}

// The early return for the same path matters: the removal below would otherwise delete the very
// file to be copied.
void Report::copyFixedPagesFile(const QString& fileName) const
{
    // The target is replaced, as a written report replaces it.
    if (QFileInfo(fileName).absoluteFilePath() == QFileInfo(FixedPagesFile).absoluteFilePath())
        return;
    // QFile::copy does not overwrite an existing file.
    QFile::remove(fileName);
    QFile source(FixedPagesFile);
    if (!source.copy(fileName))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(fileName, source.errorString()));
}

bool Report::Print()
{
    PrintRequest request;
    request.Device = DeviceType;
    request.FileName = TextFileName;
    request.ShowPrintDialog = ShowPrintDialog;
    return Print(request);
}

// A report cancelled by its BeforePrint writes no file.
void Report::ExportPdf(const QString& fileName)
{
    PrintRequest request;
    request.Device = OutputDevice::PdfFile;
    request.FileName = fileName;
    request.ShowPrintDialog = false;
    Print(request);
}

void MergeReportsToPdf(const std::vector<Report*>& reports, const QString& fileName)
{
    std::vector<PreparedReport> prepared;
    prepared.reserve(reports.size());
    for (Report* report : reports)
        prepared.push_back(report->Prepare());
    // The addresses are taken only once the vector is filled, so they hold until the file is
    // written. A cancelled report takes part with no pages.
    std::vector<const PreparedReport*> pages;
    for (const PreparedReport& report : prepared)
        pages.push_back(&report);
    WritePdf(pages, fileName);
}

} // namespace torka::report
