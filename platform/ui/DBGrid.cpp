/*
 * Shows a DatasetModel as an editable table and keeps the current cell and the dataset's current
 * record in step. A cell move reaches the model through currentChanged; a dataset move comes back
 * through CurrentRowChanged to FollowDataset, which stops when the row already matches, so the two
 * do not chase each other. GridCellDelegate paints and edits the cells and shares EditButtonRect
 * with mousePressEvent, so the button is drawn where it is clicked. Rows are read on demand, so a
 * jump to the end loads the rest first.
 */
#include "platform/ui/DBGrid.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

#include <memory>
#include <utility>

namespace torka::ui {

// Hands the drawing of each cell to the grid's OnDrawColumnCell.
class GridCellDelegate final : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // The button is painted after the cell so that it lies on top, also when OnDrawColumnCell drew
    // the cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        paintCell(painter, option, index);
        const QRect button = grid_->EditButtonRect(index);
        if (button.isEmpty()) return;
        QStyleOptionButton look;
        look.rect = button;
        look.text = QStringLiteral("...");
        look.state = QStyle::State_Enabled | QStyle::State_Raised;
        grid_->style()->drawControl(QStyle::CE_PushButton, &look, painter, grid_);
    }

    // A lookup column is edited through a drop-down of the results of its lookup rows: the
    // clerk picks a description, the field keeps its row's key.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const db::Field* field = grid_->model_->FieldOf(index.column());
        // Without a lookup dataset and a result field there is nothing to list, so the ordinary
        // editor is used.
        if (!field || !field->Lookup() || !field->LookupDataSet || field->LookupResultField.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* choices = new QComboBox(parent);
        // The name is the mark by which setEditorData and setModelData tell this box from an
        // editor of the base delegate.
        choices->setObjectName(QStringLiteral("LookupChoices"));
        // The list is read afresh for each editor. The walk moves the lookup dataset's own cursor
        // to its end and leaves the dataset open if it was closed.
        Guard(grid_, [&] {
            db::Dataset& rows = *field->LookupDataSet;
            if (!rows.Active()) rows.Open();
            for (rows.First(); !rows.Eof(); rows.Next())
                choices->addItem(rows.FieldByName(field->LookupResultField).AsString());
        });
        return choices;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* choices = qobject_cast<QComboBox*>(editor); choices && choices->objectName() == u"LookupChoices") {
            // A text that is not in the list gives index -1, which shows no choice; setModelData
            // then leaves the field as it is.
            choices->setCurrentIndex(choices->findText(index.data(Qt::DisplayRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* choices = qobject_cast<QComboBox*>(editor); choices && choices->objectName() == u"LookupChoices") {
            if (choices->currentIndex() >= 0) model->setData(index, choices->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    // The in-place editor leaves the ellipsis button visible beside it.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        const QRect button = grid_->EditButtonRect(index);
        // Only the right edge moves: in a cell 100 wide and 20 high the button takes 18 pixels and
        // an editor filling the cell keeps 82.
        if (!button.isEmpty()) editor->setGeometry(editor->geometry().adjusted(0, 0, -button.width(), 0));
    }

private:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        if (!grid_->OnDrawColumnCell) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        DrawCellArgs args{painter, option.rect, index.row(), index.column(),
                          grid_->model_->FieldOf(index.column()), grid_->model_->Text(index.row(), index.column()), 0};
        if (option.state & QStyle::State_Selected) args.State |= gdSelected;
        if (option.state & QStyle::State_HasFocus) args.State |= gdFocused;
        // Saving the painter keeps a pen, font or clip set by the handler from leaking into the
        // cells painted next.
        painter->save();
        Guard(grid_, [&] { grid_->OnDrawColumnCell(grid_, args); });
        painter->restore();
        // Handled is read after the handler has run; when it is false the standard painting
        // follows, over whatever the handler drew.
        if (!args.Handled) QStyledItemDelegate::paint(painter, option, index);
    }

    DBGrid* grid_;
};

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DatasetModel(this)) {
    setModel(model_);
    setItemDelegate(new GridCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // The row height follows the font, so a font 16 pixels high gives rows of 22; Fixed keeps the
    // user from dragging them.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(12);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        Guard(this, [&] {
            if (OnTitleClick) OnTitleClick(this, column);
        });
    });
    connect(model_, &DatasetModel::CurrentRowChanged, this, [this](int row) { FollowDataset(row); });
    // Reaching the end by a jump seeks there; scrolling by lines or pages reads a batch at a time.
    QScrollBar* bar = verticalScrollBar();
    // Qt emits actionTriggered after moving the slider position but before applying it as the
    // value, so the position set in here is the one that takes effect.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar](int action) {
        if (action != QAbstractSlider::SliderToMaximum) return;
        SeekToEnd();
        bar->setSliderPosition(bar->maximum());  // the action's own position is the old end
    });
    // The thumb dragged to the bottom: the batch its arrival read moves the bottom on (and the
    // bar reports the thumb again where it stands), so the seek waits for the thumb to be let go,
    // unless it was dragged up meanwhile.
    struct Thumb {
        bool atEnd = false;
        int position = 0;
    };
    // The three handlers below share this one state, which lives as long as their connections.
    auto thumb = std::make_shared<Thumb>();
    connect(bar, &QAbstractSlider::sliderPressed, this, [bar, thumb] { *thumb = Thumb{false, bar->sliderPosition()}; });
    connect(bar, &QAbstractSlider::sliderMoved, this, [bar, thumb](int position) {
        // With a maximum of 100, reaching 100 sets atEnd. If the batch read then raises the
        // maximum to 300 and the bar reports 100 again, neither branch applies and the mark stays;
        // a move up to 90 clears it.
        if (position >= bar->maximum())
            thumb->atEnd = true;
        else if (position < thumb->position)
            thumb->atEnd = false;
        thumb->position = position;
    });
    connect(bar, &QAbstractSlider::sliderReleased, this, [this, thumb] {
        // The mark is cleared before the seek, so one drag to the bottom seeks once.
        if (std::exchange(thumb->atEnd, false)) SeekToEnd();
    });
    // Connected after setModel, so the view's own reset handling has run before the widths and
    // hidden columns are applied again.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { ApplyColumns(); });
}

void DBGrid::SetColumns(std::vector<GridColumn> columns) {
    model_->SetColumns(std::move(columns));
    ApplyColumns();
}

void DBGrid::ApplyColumns() {
    for (int i = 0; i < model_->columnCount(); ++i) {
        const GridColumn& column = model_->Column(i);
        setColumnHidden(i, !column.Visible);
        // A width of zero or less means none was given, and the section keeps the width it has.
        if (column.Width > 0) setColumnWidth(i, column.Width);
    }
}

void DBGrid::SetColumnCaption(int column, const QString& caption) {
    model_->Column(column).Caption = caption;
    emit model_->headerDataChanged(Qt::Horizontal, column, column);
}

bool DBGrid::SetColumnVisible(const QString& fieldName, bool visible) {
    const int column = model_->ColumnOf(fieldName);
    if (column < 0) return false;
    model_->Column(column).Visible = visible;
    setColumnHidden(column, !visible);
    return true;
}

// Asks the view rather than the column's record; a field without a column counts as not visible.
bool DBGrid::ColumnVisible(const QString& fieldName) const {
    const int column = model_->ColumnOf(fieldName);
    return column >= 0 && !isColumnHidden(column);
}

// Two things change together: the triggers stop the user from opening an editor, and the model's
// flag also makes EditButtonRect empty, which removes the ellipsis button.
void DBGrid::SetReadOnly(bool readOnly) {
    model_->ReadOnly = readOnly;
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

// Multi-select needs whole rows, because Qt's selectedRows(), which SelectedRows relies on,
// reports only rows selected in every column.
void DBGrid::SetMultiSelect(bool multi) {
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setSelectionBehavior(multi ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

QList<int> DBGrid::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        const int row = model_->DatasetRow(index.row());
        // View rows without a dataset row are left out. Dataset rows count from 0 and the result
        // from 1, so dataset row 4 is returned as 5.
        if (row >= 0) rows.push_back(row + 1);
    }
    // The selection model promises no row order, so the result is sorted by record.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int DBGrid::SelectedIndex() const { return currentIndex().isValid() ? currentIndex().column() : 0; }

void DBGrid::SetSelectedIndex(int column) {
    // Without a current cell the dataset's row is used, or row 0 when the model reports a negative
    // one.
    const int row = currentIndex().isValid() ? currentIndex().row() : std::max(0, model_->CurrentViewRow());
    setCurrentIndex(model_->index(row, column));
}

db::Field* DBGrid::SelectedField() const { return model_->FieldOf(SelectedIndex()); }

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!current.isValid()) return;
    // The dataset moves before the column events are raised, so their handlers already see the new
    // record.
    Guard(this, [&] { model_->SetCurrentViewRow(current.row()); });
    // An invalid previous index has column -1, so the first cell entered raises OnColEnter without
    // an OnColExit.
    if (current.column() != previous.column())
        Guard(this, [&] {
            if (OnColExit && previous.isValid()) OnColExit(this, previous.column());
            if (OnColEnter) OnColEnter(this, current.column());
        });
}

// The dataset moved: the current cell follows it, keeping its column.
void DBGrid::FollowDataset(int viewRow) {
    if (viewRow < 0 || model_->columnCount() == 0) return;
    const QModelIndex current = currentIndex();
    // Ends the round trip: a move that began in the grid comes back here with the row already
    // current.
    if (current.isValid() && current.row() == viewRow) return;
    const int column = current.isValid() ? current.column() : 0;
    const QModelIndex target = model_->index(viewRow, column);
    // With multi-select the selection holds the user's marked rows, which a move of the dataset
    // must not clear; otherwise the selection goes along with the current cell.
    selectionModel()->setCurrentIndex(target, MultiSelect() ? QItemSelectionModel::NoUpdate
                                                            : QItemSelectionModel::ClearAndSelect);
    scrollTo(target);
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    Guard(this, [&] {
        if (OnDblClick) OnDblClick(this);
    });
}

// Empty unless the cell is current, its column has the button, and neither grid nor column is
// read-only.
QRect DBGrid::EditButtonRect(const QModelIndex& index) const {
    if (!index.isValid() || index != currentIndex() || model_->ReadOnly) return {};
    const GridColumn& column = model_->Column(index.column());
    if (!column.EllipsisButton || column.ReadOnly) return {};
    const QRect cell = visualRect(index);
    const int width = std::min(cell.height(), 18);
    // right() is the last pixel inside the cell, hence the + 1: a cell from 0 to 99 with an 18
    // pixel button gives 82 to 99.
    return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
}

void DBGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // The rectangle is empty for a cell that is not current, so the first click on another cell
    // only selects it. A click on the button skips Qt's handling and so changes no selection and
    // opens no editor.
    if (event->button() == Qt::LeftButton && EditButtonRect(index).contains(at)) {
        event->accept();
        Guard(this, [&] {
            if (OnEditButtonClick) OnEditButtonClick(this, index.column());
        });
        return;
    }
    QTableView::mousePressEvent(event);
}

void DBGrid::mouseReleaseEvent(QMouseEvent* event) {
    // Qt finishes its own handling first, so the handler sees the selection the click has left.
    QTableView::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    Guard(this, [&] {
        if (OnMouseUp) OnMouseUp(this, event->button(), event->modifiers(), at.x(), at.y());
    });
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    if (OnKeyDown) {
        int key = event->key();
        Guard(this, [&] { OnKeyDown(this, key, event->modifiers()); });
        // A handler swallows the key by setting it to 0. Another value has no effect, since the
        // code below goes by the event's own key.
        if (key == 0) {
            event->accept();
            return;
        }
    }
    // The remaining rows are read before Qt handles Ctrl+End, so it lands on the last row of the
    // dataset rather than the last one read so far.
    if (event->key() == Qt::Key_End && (event->modifiers() & Qt::ControlModifier))
        Guard(this, [&] { model_->ShowAll(); });
    QTableView::keyPressEvent(event);
}

void DBGrid::SeekToEnd() {
    // With every row read already, the ordinary scrolling is enough.
    if (!model_->canFetchMore({})) return;
    Guard(this, [&] { model_->ShowAll(); });
    // Brings the scroll bar's range up to date with the new rows at once; scrollToBottom would
    // otherwise go to the old maximum.
    updateGeometries();
    scrollToBottom();
}

void DBGrid::DefaultDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The qualified call bypasses GridCellDelegate::paint, which would call OnDrawColumnCell again
    // and recurse without end when a handler draws through this method. The cast requires that a
    // delegate set in place of the grid's own also derives from QStyledItemDelegate.
    static_cast<QStyledItemDelegate*>(itemDelegate())->QStyledItemDelegate::paint(painter, option, index);
}

} // namespace torka::ui

#include "moc_DBGrid.cpp"
