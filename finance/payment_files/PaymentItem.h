// One item of a payment batch as the writers read it: a row of `Q_Arquivo`
// (or of `Q_Lote`, `Q_Parametro`, `Q_Pagamento`) taken over once, its columns
// found by name without regard to case. The rows of one statement share their
// column index and one block of values.
#pragma once

#include "platform/values/Currency.h"
#include "platform/values/Variant.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace torka::db {
class Dataset;
}

namespace torka::payments {

class PaymentItem {
public:
    using Columns = QHash<QString, int>;  // upper-case name -> index

    // The rows of one statement: the column index and every row's values, row
    // after row in blocks of a fixed number of rows (a block never grows, so
    // no value is moved twice).
    struct Rows {
        static constexpr std::size_t kBlockRows = 64;
        Columns columns;
        std::size_t width = 0;  // values per row
        std::size_t count = 0;  // rows
        std::vector<std::vector<Variant>> blocks;
        void append(std::vector<Variant>& values);  // moves the values of a row in
        const Variant& at(std::size_t row, std::size_t column) const
        {
            return blocks[row / kBlockRows][(row % kBlockRows) * width + column];
        }
    };

    PaymentItem() = default;
    PaymentItem(std::shared_ptr<const Rows> rows, std::size_t row) : rows_(std::move(rows)), row_(row) {}
    // A row of its own.
    PaymentItem(std::shared_ptr<const Columns> columns, std::vector<Variant> values);

    bool has(const QString& column) const;
    // Null when the row has no such column.
    const Variant& value(const QString& column) const;
    QString text(const QString& column) const;        // the empty text for Null
    QString trimmed(const QString& column) const { return text(column).trimmed(); }
    bool blank(const QString& column) const { return trimmed(column).isEmpty(); }
    Currency amount(const QString& column) const;     // 0 for Null
    double number(const QString& column) const;       // 0 for Null
    long long integer(const QString& column) const;   // 0 for Null
    QDate date(const QString& column) const;          // invalid for Null

    // Title item ('D') or transfer ('T').
    bool isTitle() const { return trimmed(QStringLiteral("TIPO")) != QLatin1String("T"); }

private:
    std::shared_ptr<const Rows> rows_;
    std::size_t row_ = 0;
};

// The current row of an open dataset.
PaymentItem currentRow(db::Dataset& dataset);
// Every row of an open dataset, from its first; the dataset is closed.
std::vector<PaymentItem> allRows(db::Dataset& dataset);

} // namespace torka::payments
