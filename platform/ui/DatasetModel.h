// The one table model of every grid: the rows of a data source's dataset, read on demand.
//
// The model never copies rows: a cell is the dataset's own value (Dataset::RowValue). Rows are
// made known to the view in batches as it scrolls (canFetchMore/fetchMore, Qt's "Fetch More"
// shape), so a statement of 100,000 rows shows at once; a row the dataset read for another
// reason (Last, Locate) joins the view when the view's current row follows the dataset's.
//
// The current record and the view's current row follow each other. While the dataset edits a
// row its cells show the edit buffer; an inserted record shows as an extra last row until it is
// posted, then in the row where the dataset put it, which stays the current one. Sorting and the footer summaries need every row: they read the dataset to its end,
// and sorting keeps an order of row numbers, never a copy of the rows.
#pragma once

#include "platform/values/Format.h"

#include <optional>

#include "platform/db/DataSource.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <vector>

namespace torka::ui {

// A picture a column shows for one value of its field (the grid pack's image combo items).
struct CellImage {
    QString Value;
    QIcon Icon;
    QString Description;  // shown beside the icon; empty: the icon alone, centred
};

// How a column shows its field.
struct GridColumn {
    QString FieldName;
    QString Caption;      // empty: the field's DisplayLabel
    bool Visible = true;
    int Width = 0;        // pixels; 0: the view decides
    // A check-box column: the field holds ValueChecked / ValueUnchecked.
    bool CheckBox = false;
    QString ValueChecked = QStringLiteral("1");
    QString ValueUnchecked = QStringLiteral("0");
    bool ReadOnly = false;
    Qt::Alignment Alignment = {};  // none: numbers right, the rest left
    // An image column: the icon of the cell's value (a value without one shows nothing).
    std::vector<CellImage> Images;
    // A hyperlink column: the text in the link colour, underlined; the grid reports its clicks.
    bool Hyperlink = false;
    // An ellipsis button at the right of the current cell of the column: a click on it is the
    // grid's OnEditButtonClick.
    bool EllipsisButton = false;

    // The image of a value, nullptr when the column has none for it.
    const CellImage* ImageOf(const QString& value) const;

    // A field's column with its caption and width in pixels: most column lists are only these.
    static GridColumn Of(const char* fieldName, const char* caption, int width)
    {
        GridColumn c;
        c.FieldName = QLatin1String(fieldName);
        c.Caption = QString::fromUtf8(caption);
        c.Width = width;
        return c;
    }
};

enum class SortOrder { None, Ascending, Descending };
enum class SummaryKind { None, Count, Sum, Min, Max, Average };

// A footer summary added up value by value, in the list's order: Null values are skipped,
// sums are kept to four decimals. The model's own summaries and those a screen computes
// from its statement (FooterTotals) give the same figures for the same rows.
class SummaryAccumulator {
public:
    void Add(const Variant& value);
    // The summary of values added up elsewhere (an aggregate statement): the rows, the values
    // that are not null, their sum, least and greatest.
    static SummaryAccumulator Of(int rows, int counted, double sum, const Variant& min, const Variant& max);
    // A row that has no value for the column (it counts for Count only).
    void AddRow() { ++rows_; }
    // Null for a summary of no values (Count: the rows added).
    Variant Result(SummaryKind kind) const;

private:
    int rows_ = 0;
    int counted_ = 0;
    double sum_ = 0;
    Variant min_, max_;
};

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(QObject* parent = nullptr);
    ~DatasetModel() override;

    db::DataSource* DataSource() const { return link_.dataSource(); }
    void SetDataSource(db::DataSource* source);
    db::Dataset* DataSet() const;

    // Persistent columns; with none, one column per visible field of the open dataset.
    void SetColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& Columns() const { return columns_; }
    bool HasPersistentColumns() const { return persistent_; }
    GridColumn& Column(int index) { return columns_.at(index); }
    // Column index of a field name (letter case ignored), -1 when none.
    int ColumnOf(const QString& fieldName) const;
    // The field of a column, nullptr when closed or missing.
    db::Field* FieldOf(int column) const;
    // Rows per fetchMore.
    int BatchSize = 200;
    bool ReadOnly = false;

    // The dataset's row (navigation order, 0-based) shown at a view row.
    int DatasetRow(int viewRow) const;
    int ViewRow(int datasetRow) const;
    // The view row of the current record, -1 when none.
    int CurrentViewRow();
    // Makes the record at a view row current (the dataset scrolls).
    void SetCurrentViewRow(int viewRow);
    // The value of a column at a view row (the edit buffer for the record being edited).
    Variant Value(int viewRow, int column) const;
    QString Text(int viewRow, int column) const;

    // Sorts by columns in order (reads every row); an empty list restores the dataset's order.
    void SetSortOrder(const std::vector<std::pair<int, SortOrder>>& order);
    // A summary over every row of the dataset (reads them all); Null for an empty set.
    Variant Summary(int column, SummaryKind kind);
    // Rows the model made known to views so far.
    int ShownRows() const { return shownRows_; }
    // Reads the dataset to its end and makes every row known at once (a jump to the end).
    void ShowAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // The dataset's current record moved (view row, -1 when none).
    void CurrentRowChanged(int viewRow);

private:
    class Link final : public db::DataLink {
    public:
        explicit Link(DatasetModel& model) : model_(model) {}
        void activeChanged() override { model_.Reload(); }
        void dataSetChanged() override { model_.Reload(); }
        void dataSetScrolled() override { model_.RowChanged(); }
        void recordChanged(db::Field*) override { model_.RowChanged(); }
        void editingChanged() override { model_.StateChanged(); }

    private:
        DatasetModel& model_;
    };
    void Reload();
    void RowChanged();
    void StateChanged();
    void ShowUpTo(int datasetRow);
    void ReadAll();
    bool InsertingRow(int viewRow) const;
    void DefaultColumns();

    Link link_{*this};
    std::vector<GridColumn> columns_;
    std::vector<int> order_;  // sorted: view row -> dataset row
    std::vector<std::pair<int, SortOrder>> sort_;
    bool persistent_ = false;
    int shownRows_ = 0;
    bool atEnd_ = false;
    bool inserting_ = false;
    bool moving_ = false;
};

// The kind of number a field holds (Format.h), by its type and its declared decimals: a currency
// or a column of two decimals is an amount, one of three or more a quantity, an integer a code;
// none for other fields and for numbers of undeclared decimals.
std::optional<NumberKind> NumberKindOf(const db::Field& field);

// The text a field's value shows as in a grid cell, a label or a read-only edit: the field's
// DisplayFormat, else the look of its kind of number; dates as "dd/mm/yyyy" (with the time when
// it has one).
QString CellText(const db::Field& field, const Variant& value);

} // namespace torka::ui
