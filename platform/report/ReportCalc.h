// Items whose value the engine works out as the data runs: a sum, count, average, minimum or
// maximum of a field (DBCalc), and a variable whose OnCalc the report fills in (Variable).
//
// The value takes every row of the item's data (its own, else its band's, else the report's)
// as the engine reaches the row, before the detail prints, so a calc in a detail band shows
// the running value and one in a footer or the summary the value of the rows before it. It
// starts over at the start of the report run and whenever its reset group starts: ResetGroup
// names the group's field; left empty, a calc in a group header or footer band resets with
// that band's group and any other with the report. A band's BeforePrint may read Value() to
// decide what the band shows.
#pragma once

#include "platform/report/ReportItems.h"
#include "platform/values/Currency.h"
#include "platform/values/Variant.h"

namespace torka::report {

class CalculatedItem : public Item {
public:
    QString ResetGroup;
    QString DisplayFormat;
    DataPipeline* Data = nullptr;

    virtual Variant Value() const = 0;
    // Back to the value before the first row.
    virtual void Reset() = 0;
    // Takes the current row of data.
    virtual void Take(DataPipeline& data) = 0;
    // The data whose rows the item takes (its own, its band's or the report's).
    DataPipeline* RowsOf() const;
    // The group field it resets with (empty: the report).
    QString ResetField() const;

    void Produce(ProduceContext& context, double bandHeight) override;

protected:
    explicit CalculatedItem(Band& band) : Item(band, Type::Calculated) {}
};

enum class CalcType { Sum, Count, Average, Minimum, Maximum };

// Sum and Average of a field of Currency or whole numbers are exact (Currency's four
// decimals); a field of floating values is summed as double. Count counts the rows whose field
// is not Null (every row when FieldName is empty). Sum and Count start at 0; Average, Minimum
// and Maximum are Null until a value came.
class DBCalc : public CalculatedItem {
public:
    explicit DBCalc(Band& band) : CalculatedItem(band) {}
    CalcType Calc = CalcType::Sum;
    QString FieldName;

    Variant Value() const override;
    void Reset() override;
    void Take(DataPipeline& data) override;

private:
    Currency exact_;
    double inexact_ = 0;
    bool anyInexact_ = false;
    long count_ = 0;
    Variant extreme_;
    DataPipeline* resolved_ = nullptr;
    int field_ = -1;
};

// OnCalc gets the value so far and the row's data, and leaves the new value; Initial is the
// value a reset puts back (Null unless set).
class Variable : public CalculatedItem {
public:
    explicit Variable(Band& band) : CalculatedItem(band) {}
    Variant Initial;
    std::function<void(Variable& variable, DataPipeline& data, Variant& value)> OnCalc;

    Variant Value() const override { return value_; }
    void SetValue(const Variant& value) { value_ = value; }
    void Reset() override { value_ = Initial; }
    void Take(DataPipeline& data) override;

private:
    Variant value_;
};

} // namespace torka::report
