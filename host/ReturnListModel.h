// The return screen's grid and the return job's listing: the host's view of
// the return list `Q_Retorno` that the library fills. The model reads the
// dataset's rows where they are; it keeps no copy of its own.
#pragma once

#include "library/ReturnForm.h"
#include "platform/db/FieldType.h"

#include <QAbstractTableModel>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace torka {
class Variant;
}
namespace torka::db {
class Dataset;
}

namespace torka::host {

// A value of the list as text: numbers plain, amounts with two decimals and
// the comma, dates dd/mm/yyyy, Null empty.
QString ReturnListText(db::FieldType type, const Variant& value);
// The same texts as the job prints them, cells of its listing (PrintedListCell), in UTF-8 at
// the end of a line: a return of a million rows is printed without a text made per cell, and
// a column's number, amount or date that is the same as the row before's (a return's bank,
// dates and kinds repeat from row to row), or an amount the same as the one just before it in
// the row, is not laid out again.
class PrintedReturnCells {
public:
    // A row of cells as the job prints it, ';' between the cells and a line break after the
    // last, written from `out` on, which has room for `room` bytes; gives where it ends, or
    // nullptr (with a part written) when the row may not fit. RowBound bytes always do.
    // A cell prints as the list's text of its value (ReturnListText) as a printed cell.
    char* WriteRow(char* out, std::size_t room, const library::ReturnCell* cells, int count);
    static std::size_t RowBound(const library::ReturnCell* cells, int count);

private:
    // The value a column printed last and, once it came twice in a row, its text.
    struct LastCell {
        std::int64_t value = 0;
        std::int32_t kind = -1;  // a ReturnCell::Kind, or none
        std::int32_t size = -1;  // the bytes of text, or none held
        char text[24] = {};
    };
    template <typename Write>
    static char* writeRepeated(char* out, LastCell& last, const library::ReturnCell& cell, Write write);

    std::vector<LastCell> last_;
    int lastCount_ = 0;  // the cells of last_
};
// A text in UTF-8 as QString::toUtf8 gives it (the job's notices), written from `out` on,
// which has room for three bytes a character and sixteen more; gives where it ends.
char* WriteUtf8(char* out, QStringView text);
// The column title a clerk reads for a column of the list ("Agência" for
// AGENCIA); a column the table does not know keeps its name.
QString ReturnListTitle(const QString& field);

class ReturnListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReturnListModel(db::Dataset& dataset, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Called when the dataset was filled again (after a run of the export).
    void Refresh();
    // The text of row (0-based) in the column named field; empty when there is none.
    QString Text(int row, const QString& field) const;

private:
    db::Dataset& dataset_;
};

} // namespace torka::host
