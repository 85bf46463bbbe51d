/*
 * Works out calculated items row by row. Reset clears the running state, Take adds the current row
 * to it, and Value reads the result without changing it, so Produce prints whatever has been
 * gathered by then. DBCalc keeps exact and floating sums apart and joins them only on reading,
 * while Variable leaves the arithmetic to its callback.
 */
#include "platform/report/ReportCalc.h"

#include "platform/report/DataPipeline.h"
#include "platform/report/ProduceContext.h"

namespace torka::report {

DataPipeline* CalculatedItem::RowsOf() const
{
    if (Data)
        return Data;
    if (Parent().Data)
        return Parent().Data;
    return Parent().Frame().Data;
}

QString CalculatedItem::ResetField() const
{
    if (!ResetGroup.isEmpty())
        return ResetGroup;
    if (Parent().Kind == BandKind::GroupHeader || Parent().Kind == BandKind::GroupFooter)
        return Parent().GroupField;
    return QString();
}

void CalculatedItem::Produce(ProduceContext& context, double)
{
    ProduceText(context, FormatValue(Value(), DisplayFormat));
}

// ---- DBCalc ------------------------------------------------------------------------------

void DBCalc::Reset()
{
    // The resolved field index is kept, since a reset changes the totals and not the data.
    exact_ = Currency();
    inexact_ = 0;
    anyInexact_ = false;
    count_ = 0;
    extreme_ = Variant();
}

void DBCalc::Take(DataPipeline& data)
{
    // Without a field there is no value to take: a Count still counts the row, the other kinds
    // ignore it.
    if (FieldName.isEmpty()) {
        if (Calc == CalcType::Count)
            ++count_;
        return;
    }
    // The field is looked up by name only when the pipeline differs from the last one, not on
    // every row.
    if (&data != resolved_) {
        field_ = data.FieldIndex(FieldName);
        resolved_ = &data;
    }
    const Variant value = data.Value(field_);
    // Null rows do not enter the count, so the average of 10, Null and 20 is 30 / 2 = 15.
    if (value.isNull())
        return;
    ++count_;
    switch (Calc) {
    case CalcType::Count:
        break;
    case CalcType::Sum:
    case CalcType::Average:
        switch (value.type()) {
        case VarType::Integer:
        case VarType::Int64:
            exact_ += Currency::fromInt(value.AsInt64());
            break;
        case VarType::Currency:
            exact_ += value.AsCurrency();
            break;
        default:
            inexact_ += value.AsFloat();
            anyInexact_ = true;
            break;
        }
        break;
    case CalcType::Minimum:
    case CalcType::Maximum: {
        if (extreme_.isNull()) {
            extreme_ = value;
            break;
        }
        // Numbers compare as doubles and dates as dates; any other pair compares as text, where
        // "10" comes before "9".
        const bool less = value.isNumeric() && extreme_.isNumeric() ? value.AsFloat() < extreme_.AsFloat()
                          : value.type() == VarType::DateTime && extreme_.type() == VarType::DateTime
                              ? value.AsDateTime() < extreme_.AsDateTime()
                              : value.AsString() < extreme_.AsString();
        const bool greater = !less && !(value == extreme_);
        if ((Calc == CalcType::Minimum && less) || (Calc == CalcType::Maximum && greater))
            extreme_ = value;
        break;
    }
    }
}

Variant DBCalc::Value() const
{
    switch (Calc) {
    case CalcType::Count:
        return Variant(static_cast<int>(count_));
    case CalcType::Sum:
        // One floating value is enough to turn the result into a double: a whole 10 and a floating
        // 2.5 give 12.5.
        return anyInexact_ ? Variant(exact_.toDouble() + inexact_) : Variant(exact_);
    case CalcType::Average:
        // Also keeps the division below from dividing by zero.
        if (count_ == 0)
            return Variant();
        return anyInexact_ ? Variant((exact_.toDouble() + inexact_) / static_cast<double>(count_))
                           : Variant(exact_ / Currency::fromInt(count_));
    case CalcType::Minimum:
    case CalcType::Maximum:
        return extreme_;
    }
    return Variant();
}

// ---- Variable ----------------------------------------------------------------------------

void Variable::Take(DataPipeline& data)
{
    // The callback changes value_ in place, so its result carries over to the next row; without a
    // callback rows leave the value alone.
    if (OnCalc)
        OnCalc(*this, data, value_);
}

} // namespace torka::report
