#include "finance/return_files/ReturnDataset.h"

#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/values/DateTime.h"

namespace torka::returns {

namespace {

db::FieldType fieldType(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Number: return db::FieldType::Integer;
    case ColumnKind::Text: return db::FieldType::String;
    case ColumnKind::Amount: return db::FieldType::Currency;
    case ColumnKind::Date: return db::FieldType::Date;
    }
    return db::FieldType::Unknown;
}

// The list's value of a column, by the kind of member that holds it.
Variant listValue(std::int64_t v)
{
    return Variant(v);
}

Variant listValue(const std::optional<std::int64_t>& v)
{
    return v ? Variant(*v) : Variant();
}

Variant listValue(const std::optional<Currency>& v)
{
    return v ? Variant(*v) : Variant();
}

Variant listValue(const QString& v)
{
    return v.isNull() ? Variant() : Variant(v);
}

Variant listValue(const std::optional<QDate>& v)
{
    return v ? Variant(DateTime::fromQDate(*v)) : Variant();
}

} // namespace

void declareReturnFields(db::MemoryDataset& dataset)
{
    for (const ColumnInfo& c : returnColumns())
        dataset.AddField(QString::fromLatin1(c.name), fieldType(c.kind), c.kind == ColumnKind::Text ? c.width : 0);
}

void fillReturnDataset(db::MemoryDataset& dataset, const std::vector<ReturnRow>& rows)
{
    dataset.Close();
    dataset.Open();
    for (const ReturnRow& row : rows) {
        dataset.Append();
        visitColumns(row, [&dataset, &columns = returnColumns()](Column column, const auto& value) {
            dataset.SetFieldValues(QString::fromLatin1(columns[static_cast<std::size_t>(column)].name), listValue(value));
        });
        dataset.Post();
    }
    dataset.First();
}

} // namespace torka::returns
