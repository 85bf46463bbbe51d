#include "finance/payment_files/PaymentItem.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"
#include "platform/values/DateTime.h"

#include <algorithm>
#include <cmath>

namespace torka::payments {

namespace {

const Variant kNull;

// A block of rows with the dataset's columns and no values yet.
std::shared_ptr<PaymentItem::Rows> rowsOf(db::Dataset& dataset)
{
    auto rows = std::make_shared<PaymentItem::Rows>();
    for (int i = 0; i < dataset.FieldCount(); ++i)
        rows->addColumn(dataset.Fields(i).FieldName().toUpper(), i);
    rows->width = static_cast<std::size_t>(dataset.FieldCount());
    if (const auto* query = dynamic_cast<const db::Query*>(&dataset); query && !query->ColumnsRead().isEmpty())
        for (const QString& name : query->StatementColumns()) {
            const QString upper = name.toUpper();
            if (!rows->columns.contains(upper))
                rows->unread.insert(upper);
        }
    return rows;
}

} // namespace

PaymentItem::Rows::Rows()
{
    // 40 bits of numbers above a key's column: more blocks than a process makes.
    static std::atomic<std::uint64_t> made{0};
    number = made.fetch_add(1, std::memory_order_relaxed) + 1;
}

void PaymentItem::Rows::addColumn(const QString& upperName, int index)
{
    columns.insert(upperName, index);
    byLatin1.add(upperName.toLatin1().toStdString(), index);
}

void PaymentItem::Rows::Latin1Index::add(std::string name, int column)
{
    if (find(name) >= 0)
        return;
    if ((names.size() + 1) * 2 > places.size()) {
        places.assign(std::max<std::size_t>(16, places.size() * 2), -1);
        for (std::size_t k = 0; k < names.size(); ++k) {
            std::size_t at = NameHash()(names[k].first) & (places.size() - 1);
            while (places[at] >= 0)
                at = (at + 1) & (places.size() - 1);
            places[at] = static_cast<int>(k);
        }
    }
    std::size_t at = NameHash()(name) & (places.size() - 1);
    while (places[at] >= 0)
        at = (at + 1) & (places.size() - 1);
    places[at] = static_cast<int>(names.size());
    names.emplace_back(std::move(name), column);
}

void PaymentItem::Rows::append(std::vector<Variant>& row)
{
    values.push_back(std::move(row));
    row.clear();
    ++count;
}

PaymentItem::PaymentItem(std::shared_ptr<const Columns> columns, std::vector<Variant> values)
{
    auto rows = std::make_shared<Rows>();
    if (columns)
        for (auto it = columns->constBegin(); it != columns->constEnd(); ++it)
            rows->addColumn(it.key(), it.value());
    rows->width = values.size();
    rows->values.push_back(std::move(values));
    rows->count = 1;
    rows_ = std::move(rows);
}

int PaymentItem::indexOf(ColumnName column) const
{
    if (!rows_)
        return -1;
    if (!column.text()) {
        const std::string_view name = column.latin1();
        const int found = rows_->byLatin1.find(name);
        if (found >= 0)
            return found;
        // Every column is in the Latin-1 index under the bytes of its name, so a
        // name already in upper-case ASCII that it lacks is in no spelling of the
        // rows: a writer's optional column, asked of every item, is answered here.
        if (std::all_of(name.begin(), name.end(), [](char c) { return c >= 0 && !(c >= 'a' && c <= 'z'); }))
            return -1;
    }
    // Callers name columns in upper case; other spellings are found too.
    const QString name = column.toString();
    const Columns& columns = rows_->columns;
    auto it = columns.constFind(name);
    if (it == columns.constEnd())
        it = columns.constFind(name.toUpper());
    return it == columns.constEnd() ? -1 : *it;
}

int PaymentItem::readIndexOf(ColumnName column) const
{
    const int index = indexOf(column);
    if (index < 0 && rows_ && !rows_->unread.isEmpty() && rows_->unread.contains(column.toString().toUpper()))
        throw Exception(QStringLiteral("A coluna %1 do comando dos itens não foi lida.").arg(column.toString()));
    return index;
}

bool PaymentItem::has(ColumnName column) const
{
    return indexOf(column) >= 0 || (rows_ && !rows_->unread.isEmpty() && rows_->unread.contains(column.toString().toUpper()));
}

const Variant& PaymentItem::valueByName(ColumnName column) const
{
    // A literal name of a column the rows have: found by its bytes at once.
    if (rows_ && !column.text())
        if (const int found = rows_->byLatin1.find(column.latin1()); found >= 0) {
            if (column.key() && static_cast<std::uint64_t>(found) + 1 < (std::uint64_t{1} << ColumnKey::IndexBits))
                column.key()->last.store(rows_->number << ColumnKey::IndexBits | static_cast<std::uint64_t>(found + 1),
                                         std::memory_order_relaxed);
            return rows_->at(row_, static_cast<std::size_t>(found));
        }
    return lookedUp(column);
}

const Variant& PaymentItem::lookedUp(ColumnName column) const
{
    const int index = readIndexOf(column);
    return index < 0 ? kNull : rows_->at(row_, static_cast<std::size_t>(index));
}

QString PaymentItem::text(ColumnName column) const
{
    const Variant& v = value(column);
    if (const QString* held = v.stringIf())
        return *held;
    if (v.type() == VarType::Double) {
        // A whole number of up to 15 digits reads as its digits (FloatToStr's
        // text of it), made without the decimal conversion: item numbers,
        // document numbers and postal codes kept as numbers.
        const double number = v.AsFloat();
        if (number >= 1.0 && number < 1e15 && number == std::floor(number))
            return QString::number(static_cast<long long>(number));
    }
    return v.isNull() ? QString() : v.AsString();
}

Currency PaymentItem::amount(ColumnName column) const
{
    const Variant& v = value(column);
    return v.isNull() ? Currency() : v.AsCurrency();
}

double PaymentItem::number(ColumnName column) const
{
    const Variant& v = value(column);
    return v.isNull() ? 0.0 : v.AsFloat();
}

long long PaymentItem::integer(ColumnName column) const
{
    const Variant& v = value(column);
    if (v.isNull())
        return 0;
    // A code of digits alone ("001"), as bank codes are kept: its value read
    // at once, the number the text's conversion gives it.
    if (const QString* held = v.stringIf()) {
        const QString& text = *held;
        if (!text.isEmpty() && text.size() <= 18 &&
            std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            long long number = 0;
            for (const QChar c : text)
                number = number * 10 + (c.unicode() - u'0');
            return number;
        }
    }
    return v.AsInt64();
}

QDate PaymentItem::date(ColumnName column) const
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
    auto rows = rowsOf(dataset);
    std::vector<Variant> values;
    for (int i = 0; i < dataset.FieldCount(); ++i)
        values.push_back(dataset.Fields(i).Value());
    rows->values.push_back(std::move(values));
    rows->count = 1;
    return PaymentItem(std::shared_ptr<const PaymentItem::Rows>(std::move(rows)), 0);
}

std::vector<PaymentItem> allRows(db::Dataset& dataset)
{
    // The dataset hands its rows over: a batch's thousands of items of a
    // hundred-odd columns are neither copied nor held in a store per row.
    auto rows = rowsOf(dataset);
    dataset.TakeRows([&rows](std::vector<Variant>& values) { rows->append(values); });
    std::vector<PaymentItem> items;
    items.reserve(rows->count);
    for (std::size_t row = 0; row < rows->count; ++row)
        items.emplace_back(rows, row);
    return items;
}

} // namespace torka::payments
