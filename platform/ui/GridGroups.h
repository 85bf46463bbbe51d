// The group rows of a grid view grouped by a column (the grid pack's group-by): a table model
// over the view's DatasetModel that puts a group row before the rows of each value of the
// grouping column and leaves out the rows of a collapsed group.
//
// The rows must come sorted by the grouping column (the view sorts by it first), so a group is
// a run of equal values. A group row spans the view and shows "Caption : value (n rows)"; it is
// not selectable and belongs to no record. Which groups are expanded is kept by value, so a
// reload keeps them; a new value's group starts collapsed, as in the grid pack.
#pragma once

#include "platform/ui/DatasetModel.h"

#include <QAbstractTableModel>
#include <QSet>
#include <vector>

namespace torka::ui {

class GridGroupsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridGroupsModel(DatasetModel* source, QObject* parent = nullptr);

    DatasetModel* Source() const { return source_; }
    // The grouping column of the source (-1: none; the rows are then shown one to one).
    int GroupColumn() const { return column_; }
    void SetGroupColumn(int column);

    int GroupCount() const { return static_cast<int>(groups_.size()); }
    bool Expanded(int group) const;
    void SetExpanded(int group, bool expanded);
    void FullExpand();
    void FullCollapse();
    // The text of a group row: "Nome : ANA (2)".
    QString GroupText(int group) const;
    int GroupRowCount(int group) const;

    // The source row shown at a row of this model (-1 for a group row).
    int SourceRow(int row) const;
    // The row showing a source row (-1 while its group is collapsed).
    int RowOfSource(int sourceRow) const;
    // The group a row belongs to (its own for a group row), -1 when none.
    int GroupOfRow(int row) const;
    bool IsGroupRow(int row) const { return SourceRow(row) < 0 && GroupOfRow(row) >= 0; }
    // The group of a source row, -1 when none.
    int GroupOfSource(int sourceRow) const;
    // The row of a group's own group row.
    int RowOfGroup(int group) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The rows were laid out again (the view renews the spans of the group rows): regrouped
    // from the source's rows, or only a group opened or closed (expanded true).
    void GroupsChanged(bool onlyExpansion);

private:
    struct Group {
        QString key;      // the value's text, the key of the expanded state
        QString text;     // as the cell shows it
        int sourceFirst;  // first source row of the run
        int count;
    };
    struct Row {
        int group;
        int sourceRow;  // -1: the group row
    };
    void Rebuild();
    void Relayout();
    void Layout();

    DatasetModel* source_;
    int column_ = -1;
    std::vector<Group> groups_;
    std::vector<Row> rows_;
    std::vector<int> rowOfSource_;
    QSet<QString> expanded_;
};

} // namespace torka::ui
