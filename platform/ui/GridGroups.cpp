/*
 * Turns the rows of a source model into a list where group rows and record rows mix, and
 * translates row numbers both ways. Rebuild reads the source into runs of equal text, then Layout
 * derives the shown rows and the reverse map from those runs and the set of expanded keys;
 * Relayout repeats only the second step. The cell methods first ask SourceRow: a row number sends
 * the call on to the source, -1 leaves it to be answered for a group row. With no grouping column
 * the derived tables stay empty and row numbers pass straight through.
 */
#include "platform/ui/GridGroups.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace torka::ui {

GridGroupsModel::GridGroupsModel(DatasetModel* source, QObject* parent) : QAbstractTableModel(parent), source_(source) {
    // The runs hold plain source row numbers, which any insert, removal or reordering shifts, so
    // each of these signals rebuilds everything.
    connect(source, &QAbstractItemModel::modelReset, this, [this] { Rebuild(); });
    connect(source, &QAbstractItemModel::layoutChanged, this, [this] { Rebuild(); });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this] { Rebuild(); });
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this] { Rebuild(); });
    connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                // A changed group value moves its row to another group; a row repainted with
                // its value unchanged (the current record moving) keeps the layout.
                if (column_ >= topLeft.column() && column_ <= bottomRight.column())
                    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
                        const int group = GroupOfSource(row);
                        // A row that no run covers (-1) also means the runs are out of date. After
                        // Rebuild the reset has told the views everything, hence the return
                        // without further signals.
                        if (group < 0 || groups_[group].key != source_->Text(row, column_)) {
                            Rebuild();
                            return;
                        }
                    }
                // Signalled row by row, because neighbours in the source may have a group row
                // between them here; rows of collapsed groups are skipped.
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    if (const int shown = RowOfSource(row); shown >= 0)
                        emit dataChanged(index(shown, topLeft.column()), index(shown, bottomRight.column()));
            });
    Rebuild();
}

void GridGroupsModel::SetGroupColumn(int column) {
    column_ = column;
    Rebuild();
}

bool GridGroupsModel::Expanded(int group) const {
    // Looked up by text, so two separate runs with the same text open and close together.
    return group >= 0 && group < GroupCount() && expanded_.contains(groups_[group].key);
}

void GridGroupsModel::SetExpanded(int group, bool expanded) {
    // An unchanged state stops here, sparing the views a model reset.
    if (group < 0 || group >= GroupCount() || Expanded(group) == expanded) return;
    if (expanded)
        expanded_.insert(groups_[group].key);
    else
        expanded_.remove(groups_[group].key);
    Relayout();
}

void GridGroupsModel::FullExpand() {
    for (const Group& group : groups_) expanded_.insert(group.key);
    Relayout();
}

void GridGroupsModel::FullCollapse() {
    // Also forgets values that have no group at present; they come back collapsed.
    expanded_.clear();
    Relayout();
}

QString GridGroupsModel::GroupText(int group) const {
    if (group < 0 || group >= GroupCount()) return {};
    const QString caption = source_->headerData(column_, Qt::Horizontal, Qt::DisplayRole).toString();
    return QStringLiteral("%1 : %2 (%3)").arg(caption, groups_[group].text).arg(groups_[group].count);
}

int GridGroupsModel::GroupRowCount(int group) const { return group >= 0 && group < GroupCount() ? groups_[group].count : 0; }

int GridGroupsModel::SourceRow(int row) const {
    if (column_ < 0) return row >= 0 && row < source_->rowCount() ? row : -1;
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row].sourceRow : -1;
}

int GridGroupsModel::RowOfSource(int sourceRow) const {
    if (column_ < 0) return sourceRow;
    return sourceRow >= 0 && sourceRow < static_cast<int>(rowOfSource_.size()) ? rowOfSource_[sourceRow] : -1;
}

int GridGroupsModel::GroupOfRow(int row) const {
    if (column_ < 0 || row < 0 || row >= static_cast<int>(rows_.size())) return -1;
    return rows_[row].group;
}

int GridGroupsModel::GroupOfSource(int sourceRow) const {
    // Searches the runs, not the shown rows, so it also answers for collapsed groups. A run
    // starting at 3 with count 2 holds rows 3 and 4.
    for (int g = 0; g < GroupCount(); ++g)
        if (sourceRow >= groups_[g].sourceFirst && sourceRow < groups_[g].sourceFirst + groups_[g].count) return g;
    return -1;
}

int GridGroupsModel::RowOfGroup(int group) const {
    if (group < 0) return -1;
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row)
        if (rows_[row].group == group && rows_[row].sourceRow < 0) return row;
    return -1;
}

void GridGroupsModel::Rebuild() {
    beginResetModel();
    groups_.clear();
    if (column_ >= 0 && column_ < source_->columnCount()) {
        const int rows = source_->rowCount();
        for (int row = 0; row < rows; ++row) {
            const QString text = source_->Text(row, column_);
            // Source texts ANA, ANA and an empty one give two runs: first row 0 with count 2, and
            // first row 2 with count 1. The empty run keeps an empty key and only its shown text
            // is replaced, so it stays distinct from a value that really reads "(vazio)".
            if (groups_.empty() || groups_.back().key != text)
                groups_.push_back({text, text.isEmpty() ? QStringLiteral("(vazio)") : text, row, 0});
            ++groups_.back().count;
        }
    } else {
        // A column outside the source turns grouping off, so the other methods need only test for
        // a negative column.
        column_ = -1;
    }
    Layout();
    endResetModel();
    // Sent after the reset has ended, so receivers can already query the new rows.
    emit GroupsChanged(false);
}

// Reuses the runs as they are, so they must still match the source's rows: Layout indexes the
// reverse map with them.
void GridGroupsModel::Relayout() {
    beginResetModel();
    Layout();
    endResetModel();
    emit GroupsChanged(true);
}

// The rows shown for the groups as they are now (inside a reset of the model).
void GridGroupsModel::Layout() {
    rows_.clear();
    rowOfSource_.assign(column_ >= 0 ? source_->rowCount() : 0, -1);
    for (int g = 0; g < GroupCount(); ++g) {
        rows_.push_back({g, -1});
        if (!Expanded(g)) continue;
        for (int row = groups_[g].sourceFirst; row < groups_[g].sourceFirst + groups_[g].count; ++row) {
            // Taken before the push, the size is the index the record is about to get. With ANA
            // (rows 0 and 1) collapsed and the empty group (row 2) expanded, the shown rows are
            // two group rows and then source row 2, and the reverse map is -1, -1, 2.
            rowOfSource_[row] = static_cast<int>(rows_.size());
            rows_.push_back({g, row});
        }
    }
}

int GridGroupsModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return column_ < 0 ? source_->rowCount() : static_cast<int>(rows_.size());
}

int GridGroupsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : source_->columnCount(); }

QVariant GridGroupsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int sourceRow = SourceRow(index.row());
    if (sourceRow >= 0) return source_->data(source_->index(sourceRow, index.column()), role);
    const int group = GroupOfRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Every cell of the row has the text: the view shows the one its span starts at.
        return (Expanded(group) ? QStringLiteral("\u2212  ") : QStringLiteral("+  ")) + GroupText(group);
    case Qt::FontRole: {
        QFont font = QApplication::font();
        font.setBold(true);
        return font;
    }
    case Qt::BackgroundRole:
        return QApplication::palette().brush(QPalette::Button);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignLeft);
    default:
        return {};
    }
}

bool GridGroupsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int sourceRow = SourceRow(index.row());
    // Emits nothing itself: an edit reaches the views when the source signals it. In the grouping
    // column that can reset this model, so the index should not be used after the call.
    return sourceRow >= 0 && source_->setData(source_->index(sourceRow, index.column()), value, role);
}

QVariant GridGroupsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    return source_->headerData(section, orientation, role);
}

Qt::ItemFlags GridGroupsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const int sourceRow = SourceRow(index.row());
    return sourceRow >= 0 ? source_->flags(source_->index(sourceRow, index.column())) : Qt::ItemIsEnabled;
}

} // namespace torka::ui

#include "moc_GridGroups.cpp"
