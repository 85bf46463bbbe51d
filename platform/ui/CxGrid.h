// The grid pack's grid (TcxGrid) with its table view and banded table view, over the same
// table model as the data grid (DatasetModel.h: rows read on demand).
//
// A view's columns are components of their own (TcxGridDBColumn, found by name) bound to
// fields: caption, visible, width, sort order, a check-box column with the values "1"/"0", an
// image column (an icon per value), a hyperlink column (OnStartClick), and a footer summary
// (count, sum, min, max or average, with its format: "Total:,0"). With multi-select the footer
// may carry a second line over the selected rows only (a caption, and sums accumulated as
// currency amounts). The footer, the sort order and grouping read every row; a view without
// them reads rows only as they are shown. A deferred footer (SetDeferredFooter) lets the first
// page paint first: the view reads the rows left a batch per turn of the event loop and the
// footer shows its summaries once every row is read.
//
// A view grouped by a column (SetGroupIndex) shows a group row before each value's rows
// (GridGroups.h); FullExpand and FullCollapse open and close them all, a click on the sign or
// a double click on a group row toggles it, as do "+" and "-". Cells are coloured by
// OnGetContentStyle, drawn by OnCustomDrawCell when set. The selected records are kept in the
// order the user selected them (SelectedRecords).
#pragma once

#include "platform/ui/DBGrid.h"

#include <QColor>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QWidget>

namespace torka::ui {

class CxGridDBTableView;
class GridGroupsModel;

class CxGridColumn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TcxGridDBColumn")
public:
    CxGridColumn(CxGridDBTableView* view, int index);
    CxGridDBTableView* GridView() const { return view_; }
    int Index() const { return index_; }
    const QString& FieldName() const;
    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Visible() const;
    void SetVisible(bool visible);
    int Width() const;
    void SetWidth(int width);
    SortOrder GetSortOrder() const { return sortOrder_; }
    void SetSortOrder(SortOrder order);
    // The column shows a check box for ValueChecked/ValueUnchecked ("1"/"0").
    void SetCheckBox(bool checkBox, const QString& checked = QStringLiteral("1"),
                     const QString& unchecked = QStringLiteral("0"));
    void SetReadOnly(bool readOnly);
    // The footer summary under the column.
    void SetFooterSummary(SummaryKind kind, const QString& format = {});
    SummaryKind FooterKind() const { return summary_; }
    const QString& FooterFormat() const { return summaryFormat_; }
    // The footer's second line under the column: a summary of the selected rows, or a fixed
    // caption shown while at least one row is selected (drawn bold).
    void SetSelectionSummary(SummaryKind kind, const QString& format = {});
    SummaryKind SelectionKind() const { return selectionSummary_; }
    const QString& SelectionFormat() const { return selectionFormat_; }
    void SetSelectionCaption(const QString& caption);
    const QString& SelectionCaption() const { return selectionCaption_; }
    // An icon for a value of the field (with a description shown beside it, or the icon alone).
    void AddImage(const QString& value, const QIcon& icon, const QString& description = {});
    // The cell shows its text as a link; a left click on it runs OnStartClick with the clicked
    // record current.
    void SetHyperlink(bool hyperlink);
    bool Hyperlink() const;
    NotifyEvent OnStartClick;
    // Properties.OnEditValueChanged: the user changed the cell's value in the grid (a check box
    // ticked or unticked with the mouse or the space bar), the record current and in edit.
    // Changes the dataset makes itself do not raise it.
    NotifyEvent OnEditValueChanged;
    // Groups the view by this column (0) or not (-1); one level of grouping.
    void SetGroupIndex(int groupIndex);
    int GroupIndex() const;
    // The band of a banded view (-1: none).
    int Band = -1;

private:
    friend class CxGridDBTableView;
    GridColumn& Data() const;
    CxGridDBTableView* view_;
    int index_;
    SortOrder sortOrder_ = SortOrder::None;
    SummaryKind summary_ = SummaryKind::None;
    QString summaryFormat_;
    SummaryKind selectionSummary_ = SummaryKind::None;
    QString selectionFormat_;
    QString selectionCaption_;
};

struct CustomDrawArgs {
    QPainter* Painter;
    QRect Rect;
    int Row;
    CxGridColumn* Column;
    QString Text;
    bool Selected;
    bool Done = true;  // false: the view draws the cell itself afterwards
};

// The colours of one data cell (Styles.OnGetContentStyle): the handler reads the record's
// values and sets what differs from the grid's own look. Selected cells are styled too.
struct ContentStyleArgs {
    const CxGridDBTableView* View;
    int RecNo;  // the cell's record (1-based)
    CxGridColumn* Column;
    bool Selected;
    QColor TextColor;  // invalid: the grid's
    QColor Color;      // background; invalid: the grid's
    bool Bold = false;
    // A field of the cell's record (also one no column shows).
    Variant Value(const QString& fieldName) const;
};
using ContentStyleEvent = std::function<void(QObject* sender, ContentStyleArgs& args)>;

// The summaries of a deferred footer that the screen adds up itself (an aggregate of the
// list's statement), for a list read a page at a time: the view then reads no rows for its
// footer. After each load the view calls Restart, then Continue once a turn of the event
// loop until it returns true; Summary gives each column's figure from then on. Once every
// row of the list is read (select all, a jump to the end) the view adds up its rows again.
class FooterTotals {
public:
    virtual ~FooterTotals() = default;
    virtual void Restart() = 0;
    // Adds up for about budgetMs milliseconds; true when every row is added.
    virtual bool Continue(int budgetMs) = 0;
    virtual Variant Summary(const QString& fieldName, SummaryKind kind) const = 0;
};

// TcxGridDBTableView. The widget is the grid's site (TcxGridSite), where the focus is.
class CxGridDBTableView : public QTableView {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TcxGridSite")
    Q_CLASSINFO("VclKinds", "TcxGridSite;TcxGridDBTableView")
public:
    explicit CxGridDBTableView(QWidget* parent = nullptr);
    ~CxGridDBTableView() override;

    void SetDataSource(db::DataSource* source);
    db::DataSource* DataSource() const { return model_->DataSource(); }
    DatasetModel* Model() const { return model_; }

    // Adds a column named name (a component of the form that owns the grid, when there is one).
    CxGridColumn* CreateColumn(const QString& name, const QString& fieldName, const QString& caption = {});
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    CxGridColumn* Columns(int index) const { return columns_.at(index); }
    CxGridColumn* ColumnByFieldName(const QString& fieldName) const;
    // Column widths follow the view's width (OptionsView.ColumnAutoWidth).
    void SetColumnAutoWidth(bool autoWidth);
    bool FooterVisible() const { return footer_; }
    void SetFooterVisible(bool visible);
    // The footer text under a column ("" without a summary); reads every row.
    QString FooterText(int column);
    Variant FooterValue(int column);
    // Deferred: after the rows are loaded (each open or refresh of the dataset) the view reads
    // the rows left a batch per turn of the event loop, and the footer paints its summaries,
    // blank until then, once all are read. Select all reads them first. Off by default: the
    // footer reads every row as it paints.
    void SetDeferredFooter(bool deferred);
    bool DeferredFooter() const { return deferredFooter_; }
    // A deferred footer's summaries from the screen (not owned; nullptr: the view's own).
    void SetFooterTotals(FooterTotals* totals);
    // A deferred footer still waiting for rows.
    bool FooterPending() const;
    // What the footer paints under a column: FooterText, blank while the footer is pending.
    QString FooterShownText(int column);
    void SetFocusedColumn(CxGridColumn* column);
    // The footer's second line (the selected rows' summaries and captions).
    bool FooterMultiLine() const { return footerMultiLine_; }
    void SetFooterMultiLine(bool multiLine);
    // The second line's text under a column: its caption while a row is selected, or the
    // summary of the selected rows ("" when none is selected).
    QString SelectionFooterText(int column) const;
    Variant SelectionFooterValue(int column) const;
    CxGridColumn* FocusedColumn() const;
    // Marked records (RecNo) when multi-select is on.
    void SetMultiSelect(bool multi);
    // The selected records (RecNo) in view order.
    QList<int> SelectedRows() const;
    // The selected records (RecNo) in the order the user selected them.
    QList<int> SelectedRecords() const;
    int SelectedCount() const { return static_cast<int>(SelectedRecords().size()); }
    // A field of a record, read without moving the dataset (Null when either is unknown).
    Variant RecordValue(int recNo, const QString& fieldName) const;

    // A click on a column head sorts by that column alone (ascending, then descending); with
    // Shift held it adds the column to the sort or turns its direction, with Ctrl it takes the
    // column out of the sort. Off by default.
    void SetHeaderSorting(bool sorting);
    // The sorted columns in sort order.
    std::vector<CxGridColumn*> SortedColumns() const;
    // Grid mode (the data controller's GridMode): rows are read as they are shown and the
    // view never sorts them itself; a sort only marks the column heads and raises
    // OnSortingChanged, so the screen reads the rows again in that order. Out of grid mode
    // the view sorts what it holds (reading every row).
    void SetGridMode(bool gridMode);
    bool GridMode() const { return gridMode_; }
    NotifyEvent OnSortingChanged;

    // In a deferred footer's view, selects every row, read first.
    void selectAll() override;

    // Grouping (a column's SetGroupIndex): the group rows of the view.
    CxGridColumn* GroupColumn() const;
    int GroupCount() const;
    bool GroupExpanded(int group) const;
    void SetGroupExpanded(int group, bool expanded);
    void FullExpand();
    void FullCollapse();
    // The record (RecNo) shown at a view row; 0 for a group row.
    int RecNoAt(int viewRow) const;
    bool IsGroupRow(int viewRow) const;
    QString GroupRowText(int viewRow) const;

    std::function<void(QObject* sender, CustomDrawArgs& args)> OnCustomDrawCell;
    ContentStyleEvent OnGetContentStyle;
    NotifyEvent OnDblClick;
    MouseEvent OnMouseUp;
    // The selected rows changed.
    NotifyEvent OnSelectionChanged;
    // The footer changed (the grid repaints it).
    std::function<void()> OnFooterChanged;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class CxGridColumn;
    friend class CxCellDelegate;
    void ApplyColumns();
    void ApplySort();
    void HeaderClicked(int column);
    void FollowDataset(int viewRow);
    void SetGroupColumn(int column);
    void GroupsLaidOut(bool onlyExpansion = false);
    void WatchSelection();
    void SelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    // The source (DatasetModel) row shown at a view row, -1 for a group row.
    int SourceRow(int viewRow) const;
    int ViewRowOf(int sourceRow) const;
    void ToggleGroupAt(int viewRow);
    // A turn of a deferred footer's reading; the footer repaints once all rows are read.
    void ContinueFooter();
    DatasetModel* model_;
    GridGroupsModel* groups_;
    std::vector<CxGridColumn*> columns_;
    std::vector<int> selectionOrder_;  // dataset rows (0-based) in the order selected
    std::vector<int> sortSequence_;    // sorted columns in the order their sort was set
    QPersistentModelIndex pressed_;
    int groupColumn_ = -1;
    bool footer_ = false;
    bool footerMultiLine_ = false;
    bool applying_ = false;
    bool gridMode_ = false;
    bool deferredFooter_ = false;
    FooterTotals* footerTotals_ = nullptr;
    bool totalsDone_ = false;  // footerTotals_ added up every row of the load
    bool paintedSinceReset_ = false;  // the rows loaded last were painted
    bool footerAfterPaint_ = false;   // the deferred footer's reading waits for that paint
    QTimer* footerPass_;
    QMetaObject::Connection headerSorting_;
};

// TcxGridDBBandedTableView: the table view with bands, captions spanning their columns above
// the column heads.
class CxGridDBBandedTableView : public CxGridDBTableView {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TcxGridSite")
    Q_CLASSINFO("VclKinds", "TcxGridSite;TcxGridDBBandedTableView")
public:
    explicit CxGridDBBandedTableView(QWidget* parent = nullptr);
    int AddBand(const QString& caption);
    int BandCount() const { return bands_.size(); }
    QString BandCaption(int band) const { return bands_.value(band); }
    // The header area of the bands (painted above the column heads).
    QWidget* BandHeader() const { return bandHeader_; }

protected:
    // The table's own layout puts the column heads right above the rows, at every change of
    // rows or sizes; the bands' strip then goes above the heads, which keep their place.
    void updateGeometries() override;

private:
    friend class BandHeaderWidget;
    void PlaceBands();
    QStringList bands_;
    QWidget* bandHeader_;
    bool placing_ = false;
};

// TcxGrid: holds one view (its level's) and the footer under it.
class CxGrid : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TcxGrid")
public:
    explicit CxGrid(QWidget* parent = nullptr);
    // Creates the grid's view (table or banded), named name.
    CxGridDBTableView* CreateTableView(const QString& name);
    CxGridDBBandedTableView* CreateBandedView(const QString& name);
    CxGridDBTableView* ActiveView() const { return view_; }
    QWidget* Footer() const { return footer_; }

private:
    void Install(CxGridDBTableView* view, const QString& name);
    QPointer<CxGridDBTableView> view_;
    QWidget* footer_;
};

} // namespace torka::ui
