// The rows a report prints: a pipeline over a dataset of the data layer or over records kept
// in memory. Fields are looked up once by name; the engine then reads them by index.
#pragma once

#include "platform/values/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace torka::db {
class Dataset;
}

namespace torka::report {

class DataPipeline {
public:
    virtual ~DataPipeline() = default;
    // Called before the first row and after the last one of a report run.
    virtual void Begin() {}
    virtual void End() {}
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    // The index of a field (letter case ignored); raises torka::Exception naming a missing one.
    virtual int FieldIndex(const QString& name) const = 0;
    virtual Variant Value(int field) const = 0;
    // The text the field shows without a format of the item's own.
    virtual QString DisplayText(int field) const;
    // The field's value where the pipeline keeps it, for a pipeline whose DisplayText is
    // FormatValue of that value without a mask: read without a copy. nullptr when the pipeline
    // keeps no values (or none for that field, or past the last row).
    virtual const Variant* StoredValue(int) const { return nullptr; }
};

// Text of a value through a display mask: numbers with FormatFloat, dates with FormatDateTime,
// anything else (and every value when the mask is empty) as its plain text; dates without a
// mask as "dd/mm/yyyy", with the time when it is not midnight.
QString FormatValue(const Variant& value, const QString& mask);

// A dataset's rows, from its first row on. Controls on the dataset are held still while the
// report runs and the current row is put back afterwards.
class DatasetPipeline : public DataPipeline {
public:
    explicit DatasetPipeline(db::Dataset& dataset) : dataset_(dataset) {}
    db::Dataset& DataSet() const { return dataset_; }

    void Begin() override;
    void End() override;
    void First() override;
    void Next() override;
    bool Eof() const override;
    int FieldIndex(const QString& name) const override;
    Variant Value(int field) const override;
    // The field's own display text (its display format, dates as "dd/mm/yyyy").
    QString DisplayText(int field) const override;

private:
    db::Dataset& dataset_;
    std::uint64_t bookmark_ = 0;  // the row to go back to (0: none)
};

// Records in memory: named fields, one value per field in every record.
class RecordPipeline : public DataPipeline {
public:
    explicit RecordPipeline(QStringList fields = {}) : fields_(std::move(fields)) {}
    void SetFields(const QStringList& fields) { fields_ = fields; }
    void AddRecord(std::vector<Variant> values) { records_.push_back(std::move(values)); }
    void Clear() { records_.clear(); }
    int RecordCount() const { return static_cast<int>(records_.size()); }

    void First() override { current_ = 0; }
    void Next() override { if (current_ < RecordCount()) ++current_; }
    bool Eof() const override { return current_ >= RecordCount(); }
    int FieldIndex(const QString& name) const override;
    Variant Value(int field) const override;
    // The text of the value where it is kept, without a copy of it.
    QString DisplayText(int field) const override;
    const Variant* StoredValue(int field) const override
    {
        // Asked of every data box of every row: the bounds as unsigned comparisons, a negative
        // field or row past them.
        if (static_cast<size_t>(current_) >= records_.size())
            return nullptr;
        const auto& record = records_[static_cast<size_t>(current_)];
        return static_cast<size_t>(field) < record.size() ? &record[static_cast<size_t>(field)] : nullptr;
    }

private:
    QStringList fields_;
    std::vector<std::vector<Variant>> records_;
    int current_ = 0;
};

} // namespace torka::report
