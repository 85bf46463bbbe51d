// One item of a payment batch as the writers read it: the row of `Q_Arquivo`
// (or of `Q_Lote`, `Q_Parametro`, `Q_Pagamento`) copied once, its columns
// found by name without regard to case. Items share their column index.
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

    PaymentItem() = default;
    PaymentItem(std::shared_ptr<const Columns> columns, std::vector<Variant> values)
        : columns_(std::move(columns)), values_(std::move(values)) {}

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
    std::shared_ptr<const Columns> columns_;
    std::vector<Variant> values_;
};

// The current row of an open dataset.
PaymentItem currentRow(db::Dataset& dataset);
// Every row of an open dataset, from its first; the dataset is closed.
std::vector<PaymentItem> allRows(db::Dataset& dataset);

} // namespace torka::payments
