// The grid pack's grid (TcxGrid) with its table view and banded table view, over the same
// table model as the data grid (DatasetModel.h: rows read on demand).
//
// A view's columns are components of their own (TcxGridDBColumn, found by name) bound to
// fields: caption, visible, width, sort order, a check-box column with the values "1"/"0", and
// a footer summary (count or sum, with its format: "Total:,0"). The footer and the sort order
// read every row; a view without them reads rows only as they are shown. Cells are drawn by
// OnCustomDrawCell when set.
#pragma once

#include "platform/ui/DBGrid.h"

#include <QPointer>
#include <QTableView>
#include <QWidget>

namespace torka::ui {

class CxGridDBTableView;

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
    // The band of a banded view (-1: none).
    int Band = -1;

private:
    GridColumn& Data() const;
    CxGridDBTableView* view_;
    int index_;
    SortOrder sortOrder_ = SortOrder::None;
    SummaryKind summary_ = SummaryKind::None;
    QString summaryFormat_;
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
    CxGridColumn* FocusedColumn() const;
    void SetFocusedColumn(CxGridColumn* column);
    // Marked records (RecNo) when multi-select is on.
    void SetMultiSelect(bool multi);
    QList<int> SelectedRows() const;

    std::function<void(QObject* sender, CustomDrawArgs& args)> OnCustomDrawCell;
    NotifyEvent OnDblClick;
    // The footer changed (the grid repaints it).
    std::function<void()> OnFooterChanged;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class CxGridColumn;
    friend class CxCellDelegate;
    void ApplyColumns();
    void ApplySort();
    void FollowDataset(int viewRow);
    DatasetModel* model_;
    std::vector<CxGridColumn*> columns_;
    std::vector<GridColumn> data_;
    bool footer_ = false;
    bool applying_ = false;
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
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class BandHeaderWidget;
    QStringList bands_;
    QWidget* bandHeader_;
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
