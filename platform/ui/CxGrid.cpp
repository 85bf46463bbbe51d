#include "platform/ui/CxGrid.h"

#include <algorithm>

#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridGroups.h"
#include "platform/values/Currency.h"
#include "platform/values/Format.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace torka::ui {

// --- the cell delegate ---------------------------------------------------------------------

class CxCellDelegate final : public QStyledItemDelegate {
public:
    explicit CxCellDelegate(CxGridDBTableView* view) : QStyledItemDelegate(view), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int sourceRow = view_->SourceRow(index.row());
        if (sourceRow < 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        if (view_->OnCustomDrawCell) {
            CustomDrawArgs args{painter, option.rect, index.row(), view_->columns_.at(index.column()),
                                view_->model_->Text(sourceRow, index.column()),
                                (option.state & QStyle::State_Selected) != 0};
            painter->save();
            Guard(view_, [&] { view_->OnCustomDrawCell(view_, args); });
            painter->restore();
            if (args.Done) return;
        }
        QStyleOptionViewItem styled = option;
        initStyleOption(&styled, index);
        // An icon without a description sits in the middle of its cell.
        if (!styled.icon.isNull() && styled.text.isEmpty()) {
            const QIcon icon = styled.icon;
            styled.icon = QIcon();
            styled.features &= ~QStyleOptionViewItem::HasDecoration;
            QStyle* style = view_->style();
            style->drawControl(QStyle::CE_ItemViewItem, &styled, painter, view_);
            const QSize size = styled.decorationSize;
            const QRect box(QPoint(option.rect.center().x() - size.width() / 2, option.rect.center().y() - size.height() / 2), size);
            icon.paint(painter, box);
            return;
        }
        view_->style()->drawControl(QStyle::CE_ItemViewItem, &styled, painter, view_);
    }

    // A check box the user toggles raises its column's OnEditValueChanged once the value is in
    // the record.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        const QVariant before = index.data(Qt::CheckStateRole);
        const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
        if (!handled || !before.isValid() || index.data(Qt::CheckStateRole) == before) return handled;
        if (index.column() < 0 || index.column() >= view_->ColumnCount()) return handled;
        CxGridColumn* column = view_->columns_.at(index.column());
        Guard(column, [&] {
            if (column->OnEditValueChanged) column->OnEditValueChanged(column);
        });
        return handled;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const int sourceRow = view_->SourceRow(index.row());
        if (sourceRow < 0 || !view_->OnGetContentStyle) return;
        const int datasetRow = view_->model_->DatasetRow(sourceRow);
        ContentStyleArgs args{view_, datasetRow + 1, view_->columns_.at(index.column()),
                              (option->state & QStyle::State_Selected) != 0, {}, {}};
        Guard(view_, [&] { view_->OnGetContentStyle(view_, args); });
        if (args.TextColor.isValid()) {
            option->palette.setColor(QPalette::Text, args.TextColor);
            option->palette.setColor(QPalette::HighlightedText, args.TextColor);
        }
        if (args.Color.isValid()) {
            if (args.Selected)
                option->palette.setColor(QPalette::Highlight, args.Color);
            else
                option->backgroundBrush = args.Color;
        }
        if (args.Bold) option->font.setBold(true);
    }

private:
    CxGridDBTableView* view_;
};

// --- CxGridDBTableView ---------------------------------------------------------------------

namespace {
// A summary's text: numbers by the format (the plain number without one), dates and texts as
// their cells show them.
QString SummaryText(const Variant& value, const QString& format, const db::Field* field) {
    if (!value.isNull() && !value.isNumeric() && field) return CellText(*field, value);
    const double number = value.isNull() ? 0 : value.AsFloat();
    return format.isEmpty() ? FloatToStr(number) : FormatFloat(format, number);
}
} // namespace

CxGridDBTableView::CxGridDBTableView(QWidget* parent)
    : QTableView(parent), model_(new DatasetModel(this)), groups_(new GridGroupsModel(model_, this)),
      footerPass_(new QTimer(this)) {
    footerPass_->setSingleShot(true);
    footerPass_->setInterval(0);
    ConnectHandler(footerPass_, &QTimer::timeout, this, [this] { ContinueFooter(); });
    setModel(model_);
    WatchSelection();
    setItemDelegate(new CxCellDelegate(this));
    setMouseTracking(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setHighlightSections(false);
    connect(model_, &DatasetModel::CurrentRowChanged, this, [this](int row) { FollowDataset(row); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        selectionOrder_.clear();
        paintedSinceReset_ = false;
        ApplyColumns();
        totalsDone_ = false;
        if (footerTotals_) footerTotals_->Restart();
        if (FooterPending()) footerPass_->start();
        if (OnFooterChanged) OnFooterChanged();
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] {
        if (footer_ && OnFooterChanged) OnFooterChanged();
    });
    connect(groups_, &GridGroupsModel::GroupsChanged, this, [this](bool onlyExpansion) { GroupsLaidOut(onlyExpansion); });
}

CxGridDBTableView::~CxGridDBTableView() = default;

void CxGridDBTableView::SetDataSource(db::DataSource* source) {
    model_->SetDataSource(source);
    ApplySort();
}

CxGridColumn* CxGridDBTableView::CreateColumn(const QString& name, const QString& fieldName, const QString& caption) {
    std::vector<GridColumn> columns = model_->Columns();
    if (!model_->HasPersistentColumns()) columns.clear();
    GridColumn column;
    column.FieldName = fieldName;
    column.Caption = caption;
    columns.push_back(column);
    model_->SetColumns(std::move(columns));
    auto* created = new CxGridColumn(this, static_cast<int>(columns_.size()));
    columns_.push_back(created);
    if (auto* form = qobject_cast<Form*>(window()))
        form->AddComponent(created, name);
    else
        created->setObjectName(name);
    ApplyColumns();
    return created;
}

CxGridColumn* CxGridDBTableView::ColumnByFieldName(const QString& fieldName) const {
    const int index = model_->ColumnOf(fieldName);
    return index >= 0 && index < ColumnCount() ? columns_[index] : nullptr;
}

// The grouping column leaves the column heads while the view is grouped by it.
void CxGridDBTableView::ApplyColumns() {
    for (int i = 0; i < model_->columnCount(); ++i) {
        const GridColumn& column = model_->Column(i);
        setColumnHidden(i, !column.Visible || i == groupColumn_);
        if (column.Width > 0) setColumnWidth(i, column.Width);
    }
}

// Grouped, the rows come sorted by the grouping column first, then by the columns' orders.
void CxGridDBTableView::ApplySort() {
    if (applying_) return;
    applying_ = true;
    std::vector<std::pair<int, SortOrder>> order;
    if (groupColumn_ >= 0) {
        const SortOrder groupOrder = columns_[groupColumn_]->GetSortOrder();
        order.emplace_back(groupColumn_, groupOrder == SortOrder::Descending ? groupOrder : SortOrder::Ascending);
    }
    for (CxGridColumn* column : SortedColumns())
        if (column->Index() != groupColumn_) order.emplace_back(column->Index(), column->GetSortOrder());
    // In grid mode the rows stay in the order they were read; the screen orders them.
    if (gridMode_) order.clear();
    try {
        if (!order.empty() || model_->ShownRows() > 0) model_->SetSortOrder(order);
    } catch (...) {
        applying_ = false;
        throw;
    }
    applying_ = false;
}

std::vector<CxGridColumn*> CxGridDBTableView::SortedColumns() const {
    std::vector<CxGridColumn*> sorted;
    for (int index : sortSequence_)
        if (index >= 0 && index < ColumnCount() && columns_[index]->GetSortOrder() != SortOrder::None)
            sorted.push_back(columns_[index]);
    return sorted;
}

void CxGridDBTableView::SetHeaderSorting(bool sorting) {
    disconnect(headerSorting_);
    horizontalHeader()->setSectionsClickable(sorting);
    if (sorting)
        headerSorting_ = connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
                                 [this](int column) { Guard(this, [&] { HeaderClicked(column); }); });
}

void CxGridDBTableView::SetGridMode(bool gridMode) {
    if (gridMode == gridMode_) return;
    gridMode_ = gridMode;
    ApplySort();
}

void CxGridDBTableView::HeaderClicked(int column) {
    if (column < 0 || column >= ColumnCount()) return;
    CxGridColumn* clicked = columns_[column];
    const Qt::KeyboardModifiers keys = QGuiApplication::keyboardModifiers();
    SortOrder next = clicked->GetSortOrder() == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
    if (keys & Qt::ControlModifier) {
        next = SortOrder::None;
    } else if (!(keys & Qt::ShiftModifier)) {
        for (CxGridColumn* other : columns_)
            if (other != clicked) other->sortOrder_ = SortOrder::None;
        sortSequence_.clear();
    }
    clicked->SetSortOrder(next);
    const std::vector<CxGridColumn*> sorted = SortedColumns();
    horizontalHeader()->setSortIndicatorShown(!sorted.empty());
    if (!sorted.empty())
        horizontalHeader()->setSortIndicator(sorted.front()->Index(), sorted.front()->GetSortOrder() == SortOrder::Ascending
                                                                         ? Qt::AscendingOrder
                                                                         : Qt::DescendingOrder);
    if (OnSortingChanged) OnSortingChanged(this);
}

void CxGridDBTableView::SetColumnAutoWidth(bool autoWidth) {
    horizontalHeader()->setSectionResizeMode(autoWidth ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void CxGridDBTableView::SetFooterVisible(bool visible) {
    footer_ = visible;
    if (FooterPending()) footerPass_->start();
    if (OnFooterChanged) OnFooterChanged();
}

void CxGridDBTableView::SetDeferredFooter(bool deferred) {
    deferredFooter_ = deferred;
    if (FooterPending()) footerPass_->start();
    if (OnFooterChanged) OnFooterChanged();
}

void CxGridDBTableView::SetFooterTotals(FooterTotals* totals) {
    footerTotals_ = totals;
    totalsDone_ = false;
    if (footerTotals_) footerTotals_->Restart();
    if (FooterPending()) footerPass_->start();
    if (OnFooterChanged) OnFooterChanged();
}

bool CxGridDBTableView::FooterPending() const {
    const db::Dataset* dataset = model_->DataSet();
    return deferredFooter_ && footer_ && dataset && !dataset->AllRowsRead() && !(footerTotals_ && totalsDone_);
}

// Batches for about 50 ms, so input and paints go on between them. A view shown whose rows
// were not painted yet paints them first.
void CxGridDBTableView::ContinueFooter() {
    if (!FooterPending()) return;
    if (isVisible() && !paintedSinceReset_ && !viewport()->visibleRegion().isEmpty()) {
        footerAfterPaint_ = true;
        return;
    }
    QElapsedTimer clock;
    clock.start();
    if (footerTotals_)
        totalsDone_ = footerTotals_->Continue(50);
    else
        do model_->fetchMore({});
        while (FooterPending() && clock.elapsed() < 50);
    if (FooterPending())
        footerPass_->start();
    else if (OnFooterChanged)
        OnFooterChanged();
}

QString CxGridDBTableView::FooterShownText(int column) { return FooterPending() ? QString() : FooterText(column); }

void CxGridDBTableView::selectAll() {
    if (deferredFooter_)
        while (model_->canFetchMore({})) model_->fetchMore({});
    QTableView::selectAll();
}

void CxGridDBTableView::SetFooterMultiLine(bool multiLine) {
    if (footerMultiLine_ == multiLine) return;
    footerMultiLine_ = multiLine;
    if (OnFooterChanged) OnFooterChanged();
}

Variant CxGridDBTableView::FooterValue(int column) {
    if (column < 0 || column >= ColumnCount()) return {};
    const db::Dataset* dataset = model_->DataSet();
    if (footerTotals_ && deferredFooter_ && dataset && !dataset->AllRowsRead()) {
        // Asked before the screen added up every row: it does so now.
        while (!totalsDone_) totalsDone_ = footerTotals_->Continue(50);
        return footerTotals_->Summary(model_->Column(column).FieldName, columns_[column]->FooterKind());
    }
    return model_->Summary(column, columns_[column]->FooterKind());
}

QString CxGridDBTableView::FooterText(int column) {
    if (column < 0 || column >= ColumnCount() || columns_[column]->FooterKind() == SummaryKind::None) return {};
    return SummaryText(FooterValue(column), columns_[column]->FooterFormat(), model_->FieldOf(column));
}

// Sums are accumulated as currency amounts (four decimals), so a long selection of amounts
// adds up to the cent as the totals a user checks by hand.
Variant CxGridDBTableView::SelectionFooterValue(int column) const {
    if (column < 0 || column >= ColumnCount()) return {};
    const SummaryKind kind = columns_[column]->SelectionKind();
    const QList<int> records = SelectedRecords();
    if (kind == SummaryKind::None || records.isEmpty()) return {};
    if (kind == SummaryKind::Count) return Variant(static_cast<int>(records.size()));
    const QString& fieldName = model_->Column(column).FieldName;
    Currency sum;
    double plainSum = 0;
    Variant extreme;
    int counted = 0;
    for (int recNo : records) {
        const Variant value = RecordValue(recNo, fieldName);
        if (value.isNull()) continue;
        ++counted;
        if (kind == SummaryKind::Sum || kind == SummaryKind::Average) {
            sum += Currency::fromDouble(value.AsFloat());
            plainSum += value.AsFloat();
        }
        if (kind == SummaryKind::Min && (extreme.isNull() || value.AsFloat() < extreme.AsFloat())) extreme = value;
        if (kind == SummaryKind::Max && (extreme.isNull() || value.AsFloat() > extreme.AsFloat())) extreme = value;
    }
    if (counted == 0) return {};
    if (kind == SummaryKind::Sum) return Variant(sum.toDouble());
    if (kind == SummaryKind::Average) return Variant(plainSum / counted);
    return extreme;
}

QString CxGridDBTableView::SelectionFooterText(int column) const {
    if (column < 0 || column >= ColumnCount()) return {};
    const CxGridColumn* item = columns_[column];
    if (SelectedRecords().isEmpty()) return {};
    if (!item->SelectionCaption().isEmpty()) return item->SelectionCaption();
    if (item->SelectionKind() == SummaryKind::None) return {};
    const Variant value = SelectionFooterValue(column);
    return value.isNull() ? QString() : SummaryText(value, item->SelectionFormat(), model_->FieldOf(column));
}

CxGridColumn* CxGridDBTableView::FocusedColumn() const {
    const int column = currentIndex().isValid() ? currentIndex().column() : -1;
    return column >= 0 && column < ColumnCount() ? columns_[column] : nullptr;
}

void CxGridDBTableView::SetFocusedColumn(CxGridColumn* column) {
    if (!column) return;
    const int row = currentIndex().isValid() ? currentIndex().row() : std::max(0, ViewRowOf(model_->CurrentViewRow()));
    setCurrentIndex(model()->index(row, column->Index()));
}

void CxGridDBTableView::SetMultiSelect(bool multi) {
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> CxGridDBTableView::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        const int row = model_->DatasetRow(SourceRow(index.row()));
        if (row >= 0) rows.push_back(row + 1);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The order kept by SelectionChanged, checked against what the selection holds now: a record
// the selection lost is dropped, one it gained unseen (a reset) joins at the end.
QList<int> CxGridDBTableView::SelectedRecords() const {
    const QList<int> selected = SelectedRows();
    const QSet<int> inSelection(selected.begin(), selected.end());
    QSet<int> taken;
    QList<int> records;
    records.reserve(selected.size());
    for (int row : selectionOrder_)
        if (inSelection.contains(row + 1) && !taken.contains(row + 1)) {
            taken.insert(row + 1);
            records.push_back(row + 1);
        }
    for (int recNo : selected)
        if (!taken.contains(recNo)) records.push_back(recNo);
    return records;
}

Variant CxGridDBTableView::RecordValue(int recNo, const QString& fieldName) const {
    db::Dataset* dataset = model_->DataSet();
    db::Field* field = dataset ? dataset->FindField(fieldName) : nullptr;
    if (!field || recNo < 1 || recNo > dataset->FetchedCount()) return {};
    const bool current = recNo == dataset->RecNo();
    if (current && (dataset->State() == db::DataSetState::Edit || field->Calculated())) return field->Value();
    return dataset->RowValue(recNo - 1, field->Index());
}

void CxGridDBTableView::WatchSelection() {
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) { SelectionChanged(selected, deselected); });
}

void CxGridDBTableView::SelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QSet<int> dropped;
    for (const QItemSelectionRange& range : deselected)
        for (int row = range.top(); row <= range.bottom(); ++row) dropped.insert(model_->DatasetRow(SourceRow(row)));
    if (!dropped.isEmpty())
        selectionOrder_.erase(std::remove_if(selectionOrder_.begin(), selectionOrder_.end(),
                                             [&](int datasetRow) { return dropped.contains(datasetRow); }),
                              selectionOrder_.end());
    QSet<int> known(selectionOrder_.begin(), selectionOrder_.end());
    for (const QItemSelectionRange& range : selected)
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const int datasetRow = model_->DatasetRow(SourceRow(row));
            if (datasetRow >= 0 && !known.contains(datasetRow)) {
                known.insert(datasetRow);
                selectionOrder_.push_back(datasetRow);
            }
        }
    if (footer_ && OnFooterChanged) OnFooterChanged();
    Guard(this, [&] {
        if (OnSelectionChanged) OnSelectionChanged(this);
    });
}

// --- grouping ------------------------------------------------------------------------------

int CxGridDBTableView::SourceRow(int viewRow) const { return groupColumn_ >= 0 ? groups_->SourceRow(viewRow) : viewRow; }
int CxGridDBTableView::ViewRowOf(int sourceRow) const { return groupColumn_ >= 0 ? groups_->RowOfSource(sourceRow) : sourceRow; }

void CxGridDBTableView::SetGroupColumn(int column) {
    if (column == groupColumn_) return;
    groupColumn_ = column;
    groups_->SetGroupColumn(column);
    QItemSelectionModel* old = selectionModel();
    setModel(column >= 0 ? static_cast<QAbstractItemModel*>(groups_) : model_);
    delete old;
    WatchSelection();
    selectionOrder_.clear();
    ApplyColumns();
    ApplySort();
    GroupsLaidOut();
}

// The group rows span the view from the first column shown; the current row follows the
// dataset again (onto its group row while the group is collapsed). A group opened or closed
// keeps the selection of the rows still shown, in its order; rows regrouped lose it.
void CxGridDBTableView::GroupsLaidOut(bool onlyExpansion) {
    clearSpans();
    if (groupColumn_ < 0) return;
    int first = 0;
    while (first < model_->columnCount() && isColumnHidden(first)) ++first;
    const int span = model_->columnCount() - first;
    for (int row = 0; row < groups_->rowCount() && span > 1; ++row)
        if (groups_->IsGroupRow(row)) setSpan(row, first, 1, span);
    std::vector<int> kept;
    if (onlyExpansion)
        for (int datasetRow : selectionOrder_)
            if (const int row = ViewRowOf(model_->ViewRow(datasetRow)); row >= 0) kept.push_back(datasetRow);
    selectionOrder_ = kept;
    for (int datasetRow : kept) {
        const QModelIndex index = model()->index(ViewRowOf(model_->ViewRow(datasetRow)), 0);
        selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    FollowDataset(model_->CurrentViewRow());
}

CxGridColumn* CxGridDBTableView::GroupColumn() const { return groupColumn_ >= 0 ? columns_[groupColumn_] : nullptr; }
int CxGridDBTableView::GroupCount() const { return groupColumn_ >= 0 ? groups_->GroupCount() : 0; }
bool CxGridDBTableView::GroupExpanded(int group) const { return groups_->Expanded(group); }
void CxGridDBTableView::SetGroupExpanded(int group, bool expanded) { groups_->SetExpanded(group, expanded); }
void CxGridDBTableView::FullExpand() { groups_->FullExpand(); }
void CxGridDBTableView::FullCollapse() { groups_->FullCollapse(); }

int CxGridDBTableView::RecNoAt(int viewRow) const {
    const int sourceRow = SourceRow(viewRow);
    return sourceRow < 0 ? 0 : model_->DatasetRow(sourceRow) + 1;
}

bool CxGridDBTableView::IsGroupRow(int viewRow) const { return groupColumn_ >= 0 && groups_->IsGroupRow(viewRow); }

QString CxGridDBTableView::GroupRowText(int viewRow) const {
    return IsGroupRow(viewRow) ? groups_->GroupText(groups_->GroupOfRow(viewRow)) : QString();
}

void CxGridDBTableView::ToggleGroupAt(int viewRow) {
    const int group = groups_->GroupOfRow(viewRow);
    if (group < 0) return;
    groups_->SetExpanded(group, !groups_->Expanded(group));
    const int row = groups_->RowOfGroup(group);
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
}

// --- current row and mouse -----------------------------------------------------------------

void CxGridDBTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!current.isValid()) return;
    const int sourceRow = SourceRow(current.row());
    if (sourceRow >= 0) Guard(this, [&] { model_->SetCurrentViewRow(sourceRow); });
}

void CxGridDBTableView::FollowDataset(int sourceRow) {
    if (sourceRow < 0 || model_->columnCount() == 0) return;
    int viewRow = ViewRowOf(sourceRow);
    if (viewRow < 0 && groupColumn_ >= 0) {
        // In a collapsed group: its group row stands for the record.
        viewRow = groups_->RowOfGroup(groups_->GroupOfSource(sourceRow));
    }
    if (viewRow < 0) return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() == viewRow) return;
    const QModelIndex target = model()->index(viewRow, current.isValid() ? current.column() : 0);
    selectionModel()->setCurrentIndex(target, selectionMode() == QAbstractItemView::ExtendedSelection || IsGroupRow(viewRow)
                                                  ? QItemSelectionModel::NoUpdate
                                                  : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
}

void CxGridDBTableView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    pressed_ = at;
    // The sign of a group row: the first few pixels of its span.
    if (at.isValid() && IsGroupRow(at.row()) && event->button() == Qt::LeftButton &&
        event->position().x() < visualRect(at).left() + fontMetrics().height() + 4) {
        ToggleGroupAt(at.row());
        return;
    }
    QTableView::mousePressEvent(event);
}

void CxGridDBTableView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    const bool onLink = event->button() == Qt::LeftButton && index.isValid() && index == pressed_ &&
                        SourceRow(index.row()) >= 0 && index.column() < ColumnCount() && columns_[index.column()]->Hyperlink();
    pressed_ = QPersistentModelIndex();
    if (onLink) {
        CxGridColumn* column = columns_[index.column()];
        Guard(column, [&] {
            if (column->OnStartClick) column->OnStartClick(column);
        });
    }
    Guard(this, [&] {
        if (OnMouseUp) OnMouseUp(this, event->button(), event->modifiers(), at.x(), at.y());
    });
}

// A hyperlink cell shows the pointing hand under the mouse.
void CxGridDBTableView::mouseMoveEvent(QMouseEvent* event) {
    QTableView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool onLink = index.isValid() && SourceRow(index.row()) >= 0 && index.column() < ColumnCount() &&
                        columns_[index.column()]->Hyperlink();
    viewport()->setCursor(onLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CxGridDBTableView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && IsGroupRow(at.row())) {
        ToggleGroupAt(at.row());
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
    Guard(this, [&] {
        if (OnDblClick) OnDblClick(this);
    });
}

void CxGridDBTableView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    paintedSinceReset_ = true;
    if (footerAfterPaint_) {
        footerAfterPaint_ = false;
        footerPass_->start();
    }
}

void CxGridDBTableView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if (current.isValid() && IsGroupRow(current.row())) {
        const int group = groups_->GroupOfRow(current.row());
        const int key = event->key();
        if (key == Qt::Key_Plus || key == Qt::Key_Right || key == Qt::Key_Minus || key == Qt::Key_Left) {
            const bool expand = key == Qt::Key_Plus || key == Qt::Key_Right;
            if (groups_->Expanded(group) != expand) ToggleGroupAt(current.row());
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// --- bands ---------------------------------------------------------------------------------

class BandHeaderWidget final : public QWidget {
public:
    explicit BandHeaderWidget(CxGridDBBandedTableView* view) : QWidget(view), view_(view) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        QHeaderView* header = view_->horizontalHeader();
        for (int band = 0; band < view_->BandCount(); ++band) {
            int left = -1, right = -1;
            for (int i = 0; i < view_->ColumnCount(); ++i) {
                if (view_->Columns(i)->Band != band || view_->isColumnHidden(i)) continue;
                const int x = header->sectionViewportPosition(i);
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x + header->sectionSize(i));
            }
            if (left < 0) continue;
            const QRect box(left + view_->viewport()->x(), 0, right - left, height() - 1);
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(box);
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(box, Qt::AlignCenter, view_->BandCaption(band));
        }
    }

private:
    CxGridDBBandedTableView* view_;
};

CxGridDBBandedTableView::CxGridDBBandedTableView(QWidget* parent)
    : CxGridDBTableView(parent), bandHeader_(new BandHeaderWidget(this)) {
    bandHeader_->setObjectName(QStringLiteral("Bands"));
    connect(horizontalHeader(), &QHeaderView::sectionResized, bandHeader_, qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, bandHeader_, qOverload<>(&QWidget::update));
}

int CxGridDBBandedTableView::AddBand(const QString& caption) {
    bands_.push_back(caption);
    PlaceBands();
    bandHeader_->update();
    return static_cast<int>(bands_.size()) - 1;
}

void CxGridDBBandedTableView::updateGeometries() {
    CxGridDBTableView::updateGeometries();
    PlaceBands();
}

// The viewport's top margin holds the bands' strip and the column heads, one above the other.
void CxGridDBBandedTableView::PlaceBands() {
    if (bands_.isEmpty()) {
        bandHeader_->hide();
        return;
    }
    if (placing_) return;
    placing_ = true;
    QHeaderView* header = horizontalHeader();
    const int strip = header->sizeHint().height();
    // The heads' height as the table gives it.
    const int heads = header->isHidden() ? 0 : std::min(std::max(header->minimumHeight(), strip), header->maximumHeight());
    const QMargins margins = viewportMargins();
    if (margins.top() != strip + heads)
        setViewportMargins(margins.left(), strip + heads, margins.right(), margins.bottom());
    const QRect frame = contentsRect();
    const QRect rows = viewport()->geometry();
    if (!header->isHidden()) header->setGeometry(rows.left(), rows.top() - heads, rows.width(), heads);
    bandHeader_->setGeometry(frame.x(), rows.top() - heads - strip, frame.width(), strip);
    bandHeader_->show();
    bandHeader_->raise();
    placing_ = false;
}

// --- CxGrid --------------------------------------------------------------------------------

namespace {
// The footer under the view: one line of summaries, and the selected rows' line below it when
// the view asks for a multi-line footer.
class FooterWidget final : public QWidget {
public:
    explicit FooterWidget(CxGrid* grid) : QWidget(grid), grid_(grid) {
        Fit();
        hide();
    }
    int LineHeight() const { return fontMetrics().height() + 8; }
    void Fit() {
        CxGridDBTableView* view = grid_->ActiveView();
        setFixedHeight(LineHeight() * (view && view->FooterMultiLine() ? 2 : 1));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        CxGridDBTableView* view = grid_->ActiveView();
        if (!view) return;
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        QHeaderView* header = view->horizontalHeader();
        const int offset = view->viewport()->mapTo(grid_, QPoint(0, 0)).x() - x();
        const int line = LineHeight();
        for (int i = 0; i < view->ColumnCount(); ++i) {
            if (view->isColumnHidden(i)) continue;
            const int left = offset + header->sectionViewportPosition(i);
            const int width = header->sectionSize(i);
            if (view->Columns(i)->FooterKind() != SummaryKind::None) {
                const QRect box(left, 1, width, line - 2);
                painter.setPen(palette().color(QPalette::Mid));
                painter.drawRect(box.adjusted(1, 1, -2, -1));
                painter.setPen(palette().color(QPalette::ButtonText));
                painter.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignRight, view->FooterShownText(i));
            }
            if (!view->FooterMultiLine()) continue;
            const CxGridColumn* column = view->Columns(i);
            if (column->SelectionKind() == SummaryKind::None && column->SelectionCaption().isEmpty()) continue;
            const QRect box(left, line + 1, width, line - 2);
            const QString text = view->SelectionFooterText(i);
            painter.setPen(palette().color(QPalette::ButtonText));
            if (!column->SelectionCaption().isEmpty()) {
                // The caption may run over the cells beside it, as a label of the line.
                QFont bold = font();
                bold.setBold(true);
                painter.setFont(bold);
                painter.drawText(QRect(left + 4, line + 2, this->width() - left - 4, line - 4),
                                 Qt::AlignTop | Qt::AlignLeft, text);
                painter.setFont(font());
                continue;
            }
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(box.adjusted(1, 1, -2, -1));
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignRight, text);
        }
    }

private:
    CxGrid* grid_;
};
} // namespace

CxGrid::CxGrid(QWidget* parent) : QWidget(parent), footer_(new FooterWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(footer_);
}

void CxGrid::Install(CxGridDBTableView* view, const QString& name) {
    if (view_) delete view_;
    view_ = view;
    if (auto* form = qobject_cast<Form*>(window()))
        form->AddComponent(view, name);
    else
        view->setObjectName(name);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, view, 1);
    view->OnFooterChanged = [this] {
        static_cast<FooterWidget*>(footer_)->Fit();
        footer_->setVisible(view_ && view_->FooterVisible());
        footer_->update();
    };
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, footer_, qOverload<>(&QWidget::update));
}

CxGridDBTableView* CxGrid::CreateTableView(const QString& name) {
    auto* view = new CxGridDBTableView(this);
    Install(view, name);
    return view;
}

CxGridDBBandedTableView* CxGrid::CreateBandedView(const QString& name) {
    auto* view = new CxGridDBBandedTableView(this);
    Install(view, name);
    return view;
}

} // namespace torka::ui

#include "moc_CxGrid.cpp"
