#include "platform/ui/DatasetModel.h"

#include "platform/db/Field.h"
#include "platform/values/Format.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

namespace torka::ui {

std::optional<NumberKind> NumberKindOf(const db::Field& field) {
    switch (field.DataType()) {
    case db::FieldType::Currency: return NumberKind::Amount;
    case db::FieldType::Integer: return NumberKind::Code;
    case db::FieldType::Float:
        if (field.Scale() == 2) return NumberKind::Amount;
        if (field.Scale() > 2) return NumberKind::Quantity;
        return std::nullopt;
    default: return std::nullopt;
    }
}

QString CellText(const db::Field& field, const Variant& value) {
    if (value.isNull()) return {};
    const QString& mask = field.DisplayFormat();
    switch (field.DataType()) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
        if (!mask.isEmpty()) return FormatFloat(mask, value.AsFloat());
        // An amount reads "1.052,50" wherever it is shown, not "625,5"; a code "99999".
        if (const auto kind = NumberKindOf(field); kind && field.DataType() == db::FieldType::Float)
            return FormatNumber(*kind, value.AsFloat());
        break;
    case db::FieldType::Currency:
        if (!mask.isEmpty()) return FormatCurr(mask, value.AsCurrency());
        return FormatNumber(NumberKind::Amount, value.AsCurrency());
    case db::FieldType::Date:
    case db::FieldType::Time:
    case db::FieldType::DateTime: {
        const DateTime when = value.AsDateTime();
        if (!mask.isEmpty()) return FormatDateTime(mask, when);
        if (field.DataType() == db::FieldType::Time) return TimeToStr(when);
        return when.timePart().days() == 0 ? DateToStr(when) : DateTimeToStr(when);
    }
    case db::FieldType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        break;
    }
    return value.AsString();
}

const CellImage* GridColumn::ImageOf(const QString& value) const {
    for (const CellImage& image : Images)
        if (image.Value == value) return &image;
    return nullptr;
}

namespace {
bool IsNumber(db::FieldType type) {
    return type == db::FieldType::Integer || type == db::FieldType::Float || type == db::FieldType::Currency;
}

// Null first, then numbers by value, dates by day, texts by their text.
int Compare(const Variant& a, const Variant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (a.isNumeric() && b.isNumeric()) {
        const double x = a.AsFloat(), y = b.AsFloat();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.type() == VarType::DateTime && b.type() == VarType::DateTime) {
        const double x = a.AsDateTime().days(), y = b.AsDateTime().days();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::localeAwareCompare(a.AsString(), b.AsString());
}
} // namespace

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}

DatasetModel::~DatasetModel() {
    if (link_.dataSource()) link_.dataSource()->removeLink(&link_);
}

void DatasetModel::SetDataSource(db::DataSource* source) {
    if (link_.dataSource() == source) return;
    if (link_.dataSource()) link_.dataSource()->removeLink(&link_);
    if (source) source->addLink(&link_);
    Reload();
}

db::Dataset* DatasetModel::DataSet() const {
    db::DataSource* source = link_.dataSource();
    if (!source || !source->Enabled() || !source->DataSet() || !source->DataSet()->Active()) return nullptr;
    return source->DataSet();
}

void DatasetModel::SetColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    persistent_ = !columns_.empty();
    if (!persistent_) DefaultColumns();
    endResetModel();
}

void DatasetModel::DefaultColumns() {
    columns_.clear();
    db::Dataset* dataset = DataSet();
    if (!dataset) return;
    for (int i = 0; i < dataset->FieldCount(); ++i) {
        const db::Field& field = dataset->Fields(i);
        if (!field.Visible()) continue;
        GridColumn column;
        column.FieldName = field.FieldName();
        columns_.push_back(column);
    }
}

int DatasetModel::ColumnOf(const QString& fieldName) const {
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i)
        if (columns_[i].FieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

db::Field* DatasetModel::FieldOf(int column) const {
    db::Dataset* dataset = DataSet();
    if (!dataset || column < 0 || column >= static_cast<int>(columns_.size())) return nullptr;
    return dataset->FindField(columns_[column].FieldName);
}

void DatasetModel::Reload() {
    beginResetModel();
    if (!persistent_) DefaultColumns();
    shownRows_ = 0;
    atEnd_ = false;
    order_.clear();
    db::Dataset* dataset = DataSet();
    inserting_ = dataset && dataset->State() == db::DataSetState::Insert;
    if (dataset) {
        // The first batch is read at once, so the first page paints without a round of events.
        while (dataset->FetchedCount() < BatchSize)
            if (!dataset->FetchMore()) {
                atEnd_ = true;
                break;
            }
        // At least what the dataset read already, and the row it stands on.
        shownRows_ = std::min(dataset->FetchedCount(), std::max(BatchSize, dataset->RecNo()));
        if (!sort_.empty()) {
            const auto sort = sort_;
            endResetModel();
            SetSortOrder(sort);
            return;
        }
    }
    endResetModel();
    emit CurrentRowChanged(CurrentViewRow());
}

void DatasetModel::StateChanged() {
    db::Dataset* dataset = DataSet();
    const bool inserting = dataset && dataset->State() == db::DataSetState::Insert;
    if (inserting != inserting_) {
        // The inserted record is an extra last row while it is new.
        if (inserting) {
            beginInsertRows({}, rowCount(), rowCount());
            inserting_ = true;
            endInsertRows();
        } else {
            // The views move their current cell off the removed row; that move is theirs, not a
            // scroll of the dataset, whose cursor stays on the posted (or the previous) record.
            moving_ = true;
            beginRemoveRows({}, rowCount() - 1, rowCount() - 1);
            inserting_ = false;
            endRemoveRows();
            // A posted record is a row of the dataset now, where the dataset put it.
            if (dataset && order_.empty() && dataset->State() == db::DataSetState::Browse
                && dataset->FetchedCount() > shownRows_) {
                const int at = dataset->RecNo() - 1;
                if (at >= 0 && at <= shownRows_) {
                    beginInsertRows({}, at, at);
                    ++shownRows_;
                    endInsertRows();
                }
            }
            moving_ = false;
        }
    }
    RowChanged();
}

void DatasetModel::RowChanged() {
    const int row = CurrentViewRow();
    if (row >= 0 && !columns_.empty()) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit CurrentRowChanged(row);
}

bool DatasetModel::InsertingRow(int viewRow) const { return inserting_ && viewRow == rowCount() - 1; }

int DatasetModel::DatasetRow(int viewRow) const {
    if (!order_.empty()) return viewRow >= 0 && viewRow < static_cast<int>(order_.size()) ? order_[viewRow] : -1;
    return viewRow;
}

int DatasetModel::ViewRow(int datasetRow) const {
    if (order_.empty()) return datasetRow;
    const auto at = std::find(order_.begin(), order_.end(), datasetRow);
    return at == order_.end() ? -1 : static_cast<int>(at - order_.begin());
}

int DatasetModel::CurrentViewRow() {
    db::Dataset* dataset = DataSet();
    if (!dataset) return -1;
    if (dataset->State() == db::DataSetState::Insert) return rowCount() - 1;
    const int recNo = dataset->RecNo();
    if (recNo <= 0) return -1;
    ShowUpTo(recNo - 1);
    return ViewRow(recNo - 1);
}

// Rows the dataset read on its own (Last, Locate) become known to the views.
void DatasetModel::ShowUpTo(int datasetRow) {
    if (!order_.empty() || datasetRow < shownRows_) return;
    db::Dataset* dataset = DataSet();
    const int last = std::min(datasetRow, dataset->FetchedCount() - 1);
    if (last < shownRows_) return;
    const int first = shownRows_ + (inserting_ ? 1 : 0);
    beginInsertRows({}, shownRows_, last);
    shownRows_ = last + 1;
    endInsertRows();
    (void)first;
}

void DatasetModel::SetCurrentViewRow(int viewRow) {
    db::Dataset* dataset = DataSet();
    if (!dataset || moving_ || InsertingRow(viewRow)) return;
    const int row = DatasetRow(viewRow);
    if (row < 0 || row + 1 == dataset->RecNo()) return;
    moving_ = true;
    try {
        dataset->SetRecNo(row + 1);
    } catch (...) {
        moving_ = false;
        emit CurrentRowChanged(CurrentViewRow());
        throw;
    }
    moving_ = false;
}

Variant DatasetModel::Value(int viewRow, int column) const {
    db::Field* field = FieldOf(column);
    if (!field) return {};
    db::Dataset& dataset = field->DataSet();
    const db::DataSetState state = dataset.State();
    if (InsertingRow(viewRow)) return field->Value();
    const int row = DatasetRow(viewRow);
    if (state == db::DataSetState::Edit && row + 1 == dataset.RecNo()) return field->Value();
    if (field->Calculated() && row + 1 == dataset.RecNo()) return field->Value();
    return dataset.RowValue(row, field->Index());
}

QString DatasetModel::Text(int viewRow, int column) const {
    db::Field* field = FieldOf(column);
    return field ? CellText(*field, Value(viewRow, column)) : QString();
}

void DatasetModel::ShowAll() {
    db::Dataset* dataset = DataSet();
    if (!dataset || !order_.empty()) return;
    ReadAll();
    ShowUpTo(dataset->FetchedCount() - 1);
}

void DatasetModel::ReadAll() {
    db::Dataset* dataset = DataSet();
    if (!dataset) return;
    while (dataset->FetchMore()) {
    }
    atEnd_ = true;
}

void DatasetModel::SetSortOrder(const std::vector<std::pair<int, SortOrder>>& order) {
    beginResetModel();
    sort_.clear();
    for (const auto& key : order)
        if (key.second != SortOrder::None && key.first >= 0 && key.first < columnCount()) sort_.push_back(key);
    order_.clear();
    db::Dataset* dataset = DataSet();
    if (dataset && !sort_.empty()) {
        ReadAll();
        shownRows_ = dataset->FetchedCount();
        order_.resize(shownRows_);
        for (int i = 0; i < shownRows_; ++i) order_[i] = i;
        std::vector<int> fieldIndex;
        for (const auto& key : sort_) {
            db::Field* field = FieldOf(key.first);
            fieldIndex.push_back(field ? field->Index() : -1);
        }
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            for (size_t k = 0; k < sort_.size(); ++k) {
                const int c = Compare(dataset->RowValue(a, fieldIndex[k]), dataset->RowValue(b, fieldIndex[k]));
                if (c != 0) return sort_[k].second == SortOrder::Ascending ? c < 0 : c > 0;
            }
            return false;
        });
    }
    endResetModel();
    emit CurrentRowChanged(CurrentViewRow());
}

void SummaryAccumulator::Add(const Variant& value) {
    ++rows_;
    if (value.isNull()) return;
    ++counted_;
    sum_ += value.AsFloat();
    if (min_.isNull() || Compare(value, min_) < 0) min_ = value;
    if (max_.isNull() || Compare(value, max_) > 0) max_ = value;
}

SummaryAccumulator SummaryAccumulator::Of(int rows, int counted, double sum, const Variant& min, const Variant& max) {
    SummaryAccumulator summary;
    summary.rows_ = rows;
    summary.counted_ = counted;
    summary.sum_ = sum;
    summary.min_ = min;
    summary.max_ = max;
    return summary;
}

Variant SummaryAccumulator::Result(SummaryKind kind) const {
    if (kind == SummaryKind::Count) return Variant(rows_);
    if (kind == SummaryKind::None || counted_ == 0) return {};
    if (kind == SummaryKind::Sum) return Variant(RoundHalfUp(sum_, 4));
    // The average is the sum as it is shown over the count: the same whatever order the
    // values were added in (a sorted grid, or the engine adding a list in its own order).
    if (kind == SummaryKind::Average) return Variant(RoundHalfUp(sum_, 4) / counted_);
    return kind == SummaryKind::Min ? min_ : max_;
}

Variant DatasetModel::Summary(int column, SummaryKind kind) {
    db::Dataset* dataset = DataSet();
    db::Field* field = FieldOf(column);
    if (!dataset || kind == SummaryKind::None) return {};
    ReadAll();
    ShowUpTo(dataset->FetchedCount() - 1);
    const int rows = dataset->FetchedCount();
    if (kind == SummaryKind::Count) return Variant(rows);
    if (!field) return {};
    SummaryAccumulator summary;
    for (int row = 0; row < rows; ++row)
        summary.Add(row + 1 == dataset->RecNo() ? field->Value() : dataset->RowValue(row, field->Index()));
    return summary.Result(kind);
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !DataSet()) return 0;
    return shownRows_ + (inserting_ ? 1 : 0);
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const {
    db::Dataset* dataset = DataSet();
    if (parent.isValid() || !dataset || !order_.empty()) return false;
    return shownRows_ < dataset->FetchedCount() || !atEnd_;
}

void DatasetModel::fetchMore(const QModelIndex& parent) {
    db::Dataset* dataset = DataSet();
    if (parent.isValid() || !dataset || !order_.empty()) return;
    const int wanted = shownRows_ + BatchSize;
    while (dataset->FetchedCount() < wanted)
        if (!dataset->FetchMore()) {
            atEnd_ = true;
            break;
        }
    const int last = std::min(wanted, dataset->FetchedCount()) - 1;
    if (last < shownRows_) return;
    beginInsertRows({}, shownRows_, last);
    shownRows_ = last + 1;
    endInsertRows();
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columnCount()) return {};
    const GridColumn& column = columns_[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        if (column.CheckBox) return {};
        if (!column.Images.empty()) {
            const CellImage* image = column.ImageOf(Value(index.row(), index.column()).AsString());
            return image ? image->Description : QString();
        }
        return Text(index.row(), index.column());
    case Qt::DecorationRole: {
        if (column.Images.empty()) return {};
        const CellImage* image = column.ImageOf(Value(index.row(), index.column()).AsString());
        return image ? QVariant(image->Icon) : QVariant();
    }
    case Qt::ForegroundRole:
        if (column.Hyperlink) return QGuiApplication::palette().brush(QPalette::Link);
        return {};
    case Qt::FontRole:
        if (column.Hyperlink) {
            QFont font = QGuiApplication::font();
            font.setUnderline(true);
            return font;
        }
        return {};
    case Qt::EditRole:
        return Value(index.row(), index.column()).AsString();
    case Qt::CheckStateRole:
        if (!column.CheckBox) return {};
        return Value(index.row(), index.column()).AsString() == column.ValueChecked ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
        if (column.Alignment) return QVariant::fromValue(column.Alignment);
        db::Field* field = FieldOf(index.column());
        return QVariant::fromValue(Qt::AlignVCenter | (field && IsNumber(field->DataType()) ? Qt::AlignRight : Qt::AlignLeft));
    }
    default:
        return {};
    }
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    db::Field* field = FieldOf(index.column());
    if (!field || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
    SetCurrentViewRow(index.row());
    db::Dataset& dataset = field->DataSet();
    if (dataset.State() == db::DataSetState::Browse) link_.dataSource()->Edit();
    if (dataset.State() != db::DataSetState::Edit && dataset.State() != db::DataSetState::Insert) return false;
    const GridColumn& column = columns_[index.column()];
    if (role == Qt::CheckStateRole)
        field->SetAsString(value.toInt() == Qt::Checked ? column.ValueChecked : column.ValueUnchecked);
    else if (role == Qt::EditRole)
        field->SetAsString(value.toString());
    else
        return false;
    emit dataChanged(index, index);
    return true;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical) return {};
    if (section < 0 || section >= columnCount()) return {};
    const GridColumn& column = columns_[section];
    if (!column.Caption.isEmpty()) return column.Caption;
    db::Field* field = FieldOf(section);
    return field ? field->DisplayLabel() : column.FieldName;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn& column = columns_[index.column()];
    db::Field* field = FieldOf(index.column());
    const bool editable = !ReadOnly && !column.ReadOnly && field && !field->ReadOnly() && !field->Calculated() &&
                          field->DataSet().CanModify();
    if (editable) flags |= column.CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

} // namespace torka::ui

#include "moc_DatasetModel.cpp"
