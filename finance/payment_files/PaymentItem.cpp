#include "finance/payment_files/PaymentItem.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/values/DateTime.h"

namespace torka::payments {

namespace {

const Variant kNull;

std::shared_ptr<const PaymentItem::Columns> columnsOf(db::Dataset& dataset)
{
    auto columns = std::make_shared<PaymentItem::Columns>();
    for (int i = 0; i < dataset.FieldCount(); ++i)
        columns->insert(dataset.Fields(i).FieldName().toUpper(), i);
    return columns;
}

std::vector<Variant> valuesOf(db::Dataset& dataset)
{
    std::vector<Variant> values;
    values.reserve(static_cast<std::size_t>(dataset.FieldCount()));
    for (int i = 0; i < dataset.FieldCount(); ++i)
        values.push_back(dataset.Fields(i).Value());
    return values;
}

} // namespace

bool PaymentItem::has(const QString& column) const
{
    return columns_ && (columns_->contains(column) || columns_->contains(column.toUpper()));
}

const Variant& PaymentItem::value(const QString& column) const
{
    if (!columns_)
        return kNull;
    // Callers name columns in upper case; other spellings are found too.
    auto it = columns_->constFind(column);
    if (it == columns_->constEnd())
        it = columns_->constFind(column.toUpper());
    return it == columns_->constEnd() ? kNull : values_[static_cast<std::size_t>(*it)];
}

QString PaymentItem::text(const QString& column) const
{
    const Variant& v = value(column);
    return v.isNull() ? QString() : v.AsString();
}

Currency PaymentItem::amount(const QString& column) const
{
    const Variant& v = value(column);
    return v.isNull() ? Currency() : v.AsCurrency();
}

double PaymentItem::number(const QString& column) const
{
    const Variant& v = value(column);
    return v.isNull() ? 0.0 : v.AsFloat();
}

long long PaymentItem::integer(const QString& column) const
{
    const Variant& v = value(column);
    return v.isNull() ? 0 : v.AsInt64();
}

QDate PaymentItem::date(const QString& column) const
{
    const Variant& v = value(column);
    if (v.isNull())
        return QDate();
    // A date column whose first rows are all empty comes from the statement
    // as the database's own text ("2026-12-20 00:00:00").
    if (v.type() == VarType::String) {
        const QString text = v.AsString().trimmed();
        const QDate iso = QDate::fromString(text.left(10), Qt::ISODate);
        if (text.size() >= 10 && text[4] == u'-' && iso.isValid())
            return iso;
    }
    return v.AsDateTime().toQDate();
}

PaymentItem currentRow(db::Dataset& dataset)
{
    return PaymentItem(columnsOf(dataset), valuesOf(dataset));
}

std::vector<PaymentItem> allRows(db::Dataset& dataset)
{
    // The dataset hands its rows over: a batch's thousands of items of a
    // hundred-odd columns are never held twice.
    const auto columns = columnsOf(dataset);
    std::vector<std::vector<Variant>> values = dataset.TakeRows();
    std::vector<PaymentItem> rows;
    rows.reserve(values.size());
    for (std::vector<Variant>& row : values)
        rows.emplace_back(columns, std::move(row));
    return rows;
}

} // namespace torka::payments
