// TDBGrid: the data grid over a data source (DatasetModel.h reads the rows on demand).
//
// Columns are one per visible field, or the persistent columns set with SetColumns; a column is
// hidden by its field name; the title click, the double click and the custom cell drawing are
// handler properties as in the VCL. A jump to the end (the scroll bar's End, its thumb let go
// at the bottom, Ctrl+End) reads the rest of the rows at once and shows the last page, instead
// of a batch per scroll. A column may carry an ellipsis button on its current cell. The selected column (SelectedIndex/SelectedField) is the
// current cell's column; with MultiSelect, SelectedRows lists the records the user marked.
#pragma once

#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"

#include <QTableView>
#include <functional>

class QPainter;
class QStyleOptionViewItem;

namespace torka::ui {

// State of a cell being drawn.
enum GridDrawState : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };

// Draws a cell. Set handled to false to let the grid draw it (after any change of the
// painter's pen, brush or font, as DefaultDrawColumnCell would).
struct DrawCellArgs {
    QPainter* Painter;
    QRect Rect;
    int Row;          // view row
    int Column;       // column index
    db::Field* Field;
    QString Text;
    unsigned State;
    bool Handled = true;
};
using DrawCellEvent = std::function<void(QObject* sender, DrawCellArgs& args)>;
using ColumnEvent = std::function<void(QObject* sender, int column)>;
// A mouse button went down or up over a grid (OnMouseUp): x and y in the cells' coordinates.
using MouseEvent = std::function<void(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;

class DBGrid : public QTableView {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBGrid")
    Q_CLASSINFO("VclKinds", "TCustomDBGrid;TDBGrid")
public:
    explicit DBGrid(QWidget* parent = nullptr);

    db::DataSource* DataSource() const { return model_->DataSource(); }
    void SetDataSource(db::DataSource* source) { model_->SetDataSource(source); ApplyColumns(); }
    DatasetModel* Model() const { return model_; }

    void SetColumns(std::vector<GridColumn> columns);
    int ColumnCount() const { return model_->columnCount(); }
    GridColumn& Column(int index) { return model_->Column(index); }
    void SetColumnCaption(int column, const QString& caption);
    // Hides or shows the column of a field; false when no column shows it.
    bool SetColumnVisible(const QString& fieldName, bool visible);
    bool ColumnVisible(const QString& fieldName) const;

    bool ReadOnly() const { return model_->ReadOnly; }
    void SetReadOnly(bool readOnly);
    bool MultiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }
    void SetMultiSelect(bool multi);
    // The record numbers (1-based, RecNo) of the marked rows, in view order.
    QList<int> SelectedRows() const;

    int SelectedIndex() const;
    void SetSelectedIndex(int column);
    db::Field* SelectedField() const;

    ColumnEvent OnTitleClick;
    // The current cell left a column (the one left), before OnColEnter of the new one.
    ColumnEvent OnColExit;
    ColumnEvent OnColEnter;
    // A key pressed in the grid, before the grid takes it; a handler that sets it to 0 keeps it.
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    NotifyEvent OnDblClick;
    // The ellipsis button of the current cell was clicked (the cell's column).
    ColumnEvent OnEditButtonClick;
    // Where the ellipsis button of a cell is drawn (empty when its column has none).
    QRect EditButtonRect(const QModelIndex& index) const;
    MouseEvent OnMouseUp;
    DrawCellEvent OnDrawColumnCell;

    // Draws a cell as the grid would (for OnDrawColumnCell handlers).
    void DefaultDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class GridCellDelegate;
    void SeekToEnd();
    void ApplyColumns();
    void FollowDataset(int viewRow);
    DatasetModel* model_;
};

} // namespace torka::ui
