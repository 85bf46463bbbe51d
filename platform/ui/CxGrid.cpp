#include "platform/ui/CxGrid.h"

#include "platform/ui/Application.h"
#include "platform/values/Format.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace torka::ui {

// --- CxGridColumn --------------------------------------------------------------------------

CxGridColumn::CxGridColumn(CxGridDBTableView* view, int index) : QObject(view), view_(view), index_(index) {}

GridColumn& CxGridColumn::Data() const { return view_->model_->Column(index_); }
const QString& CxGridColumn::FieldName() const { return Data().FieldName; }

QString CxGridColumn::Caption() const {
    return view_->model_->headerData(index_, Qt::Horizontal, Qt::DisplayRole).toString();
}

void CxGridColumn::SetCaption(const QString& caption) {
    Data().Caption = caption;
    emit view_->model_->headerDataChanged(Qt::Horizontal, index_, index_);
}

bool CxGridColumn::Visible() const { return Data().Visible; }

void CxGridColumn::SetVisible(bool visible) {
    Data().Visible = visible;
    view_->setColumnHidden(index_, !visible);
}

int CxGridColumn::Width() const { return view_->columnWidth(index_); }

void CxGridColumn::SetWidth(int width) {
    Data().Width = width;
    view_->setColumnWidth(index_, width);
}

void CxGridColumn::SetSortOrder(SortOrder order) {
    sortOrder_ = order;
    view_->ApplySort();
}

void CxGridColumn::SetCheckBox(bool checkBox, const QString& checked, const QString& unchecked) {
    GridColumn& data = Data();
    data.CheckBox = checkBox;
    data.ValueChecked = checked;
    data.ValueUnchecked = unchecked;
    view_->viewport()->update();
}

void CxGridColumn::SetReadOnly(bool readOnly) { Data().ReadOnly = readOnly; }

void CxGridColumn::SetFooterSummary(SummaryKind kind, const QString& format) {
    summary_ = kind;
    summaryFormat_ = format;
    if (view_->OnFooterChanged) view_->OnFooterChanged();
}

// --- the cell delegate ---------------------------------------------------------------------

class CxCellDelegate final : public QStyledItemDelegate {
public:
    explicit CxCellDelegate(CxGridDBTableView* view) : QStyledItemDelegate(view), view_(view) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!view_->OnCustomDrawCell) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        CustomDrawArgs args{painter, option.rect, index.row(), view_->columns_.at(index.column()),
                            view_->model_->Text(index.row(), index.column()),
                            (option.state & QStyle::State_Selected) != 0};
        painter->save();
        Guard(view_, [&] { view_->OnCustomDrawCell(view_, args); });
        painter->restore();
        if (!args.Done) QStyledItemDelegate::paint(painter, option, index);
    }

private:
    CxGridDBTableView* view_;
};

// --- CxGridDBTableView ---------------------------------------------------------------------

CxGridDBTableView::CxGridDBTableView(QWidget* parent) : QTableView(parent), model_(new DatasetModel(this)) {
    setModel(model_);
    setItemDelegate(new CxCellDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setHighlightSections(false);
    connect(model_, &DatasetModel::CurrentRowChanged, this, [this](int row) { FollowDataset(row); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        ApplyColumns();
        if (OnFooterChanged) OnFooterChanged();
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] {
        if (footer_ && OnFooterChanged) OnFooterChanged();
    });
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

void CxGridDBTableView::ApplyColumns() {
    for (int i = 0; i < model_->columnCount(); ++i) {
        const GridColumn& column = model_->Column(i);
        setColumnHidden(i, !column.Visible);
        if (column.Width > 0) setColumnWidth(i, column.Width);
    }
}

void CxGridDBTableView::ApplySort() {
    if (applying_) return;
    applying_ = true;
    std::vector<std::pair<int, SortOrder>> order;
    for (CxGridColumn* column : columns_)
        if (column->GetSortOrder() != SortOrder::None) order.emplace_back(column->Index(), column->GetSortOrder());
    if (!order.empty() || model_->ShownRows() > 0) model_->SetSortOrder(order);
    applying_ = false;
}

void CxGridDBTableView::SetColumnAutoWidth(bool autoWidth) {
    horizontalHeader()->setSectionResizeMode(autoWidth ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void CxGridDBTableView::SetFooterVisible(bool visible) {
    footer_ = visible;
    if (OnFooterChanged) OnFooterChanged();
}

Variant CxGridDBTableView::FooterValue(int column) {
    if (column < 0 || column >= ColumnCount()) return {};
    return model_->Summary(column, columns_[column]->FooterKind());
}

QString CxGridDBTableView::FooterText(int column) {
    if (column < 0 || column >= ColumnCount() || columns_[column]->FooterKind() == SummaryKind::None) return {};
    const Variant value = FooterValue(column);
    const double number = value.isNull() ? 0 : value.AsFloat();
    const QString& format = columns_[column]->FooterFormat();
    return format.isEmpty() ? FloatToStr(number) : FormatFloat(format, number);
}

CxGridColumn* CxGridDBTableView::FocusedColumn() const {
    const int column = currentIndex().isValid() ? currentIndex().column() : -1;
    return column >= 0 && column < ColumnCount() ? columns_[column] : nullptr;
}

void CxGridDBTableView::SetFocusedColumn(CxGridColumn* column) {
    if (!column) return;
    const int row = currentIndex().isValid() ? currentIndex().row() : std::max(0, model_->CurrentViewRow());
    setCurrentIndex(model_->index(row, column->Index()));
}

void CxGridDBTableView::SetMultiSelect(bool multi) {
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> CxGridDBTableView::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        const int row = model_->DatasetRow(index.row());
        if (row >= 0) rows.push_back(row + 1);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CxGridDBTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid()) Guard(this, [&] { model_->SetCurrentViewRow(current.row()); });
}

void CxGridDBTableView::FollowDataset(int viewRow) {
    if (viewRow < 0 || model_->columnCount() == 0) return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() == viewRow) return;
    const QModelIndex target = model_->index(viewRow, current.isValid() ? current.column() : 0);
    selectionModel()->setCurrentIndex(target, selectionMode() == QAbstractItemView::ExtendedSelection
                                                  ? QItemSelectionModel::NoUpdate
                                                  : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
}

void CxGridDBTableView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    Guard(this, [&] {
        if (OnDblClick) OnDblClick(this);
    });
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
    const int height = horizontalHeader()->sizeHint().height();
    setViewportMargins(0, height, 0, 0);
    bandHeader_->update();
    return static_cast<int>(bands_.size()) - 1;
}

// The band strip sits above the column heads, which move down by its height.
void CxGridDBBandedTableView::resizeEvent(QResizeEvent* event) {
    CxGridDBTableView::resizeEvent(event);
    if (bands_.isEmpty()) {
        bandHeader_->hide();
        return;
    }
    const int height = horizontalHeader()->sizeHint().height();
    const QRect frame = contentsRect();
    bandHeader_->setGeometry(frame.x(), frame.y(), frame.width(), height);
    horizontalHeader()->setGeometry(frame.x() + viewport()->x() - frame.x(), frame.y() + height,
                                    viewport()->width(), height);
    bandHeader_->show();
    bandHeader_->raise();
}

// --- CxGrid --------------------------------------------------------------------------------

namespace {
class FooterWidget final : public QWidget {
public:
    explicit FooterWidget(CxGrid* grid) : QWidget(grid), grid_(grid) {
        setFixedHeight(fontMetrics().height() + 8);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        CxGridDBTableView* view = grid_->ActiveView();
        if (!view) return;
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        QHeaderView* header = view->horizontalHeader();
        const int offset = view->viewport()->mapTo(grid_, QPoint(0, 0)).x() - x();
        for (int i = 0; i < view->ColumnCount(); ++i) {
            if (view->isColumnHidden(i) || view->Columns(i)->FooterKind() == SummaryKind::None) continue;
            const QRect box(offset + header->sectionViewportPosition(i), 1, header->sectionSize(i), height() - 2);
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(box.adjusted(1, 1, -2, -1));
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignRight, view->FooterText(i));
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
