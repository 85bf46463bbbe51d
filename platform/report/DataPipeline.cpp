#include "platform/report/DataPipeline.h"

#include "platform/db/Dataset.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

namespace torka::report {

QString DataPipeline::DisplayText(int field) const
{
    return FormatValue(Value(field), QString());
}

QString FormatValue(const Variant& value, const QString& mask)
{
    switch (value.type()) {
    case VarType::Null:
        return QString();
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Double:
    case VarType::Currency:
        return mask.isEmpty() ? value.AsString() : FormatFloat(mask, value.AsFloat());
    case VarType::DateTime: {
        const DateTime dt = value.AsDateTime();
        if (!mask.isEmpty())
            return FormatDateTime(mask, dt);
        return dt.timePart().days() == 0.0 ? DateToStr(dt) : DateTimeToStr(dt);
    }
    default:
        return value.AsString();
    }
}

// ---- dataset ---------------------------------------------------------------------------

void DatasetPipeline::Begin()
{
    bookmark_ = dataset_.Active() ? dataset_.GetBookmark().id : 0;
    dataset_.DisableControls();
}

void DatasetPipeline::End()
{
    if (bookmark_ != 0 && dataset_.Active() && dataset_.BookmarkValid(db::Bookmark{bookmark_}))
        dataset_.GotoBookmark(db::Bookmark{bookmark_});
    bookmark_ = 0;
    dataset_.EnableControls();
}

void DatasetPipeline::First()
{
    if (dataset_.Active())
        dataset_.First();
}

void DatasetPipeline::Next()
{
    dataset_.Next();
}

bool DatasetPipeline::Eof() const
{
    return !dataset_.Active() || dataset_.Eof();
}

int DatasetPipeline::FieldIndex(const QString& name) const
{
    return dataset_.FieldByName(name).Index();
}

Variant DatasetPipeline::Value(int field) const
{
    return dataset_.Fields(field).Value();
}

QString DatasetPipeline::DisplayText(int field) const
{
    return dataset_.Fields(field).DisplayText();
}

// ---- records ---------------------------------------------------------------------------

int RecordPipeline::FieldIndex(const QString& name) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw Exception(QStringLiteral("Campo '%1' não encontrado").arg(name));
}

Variant RecordPipeline::Value(int field) const
{
    if (Eof())
        return Variant();
    const auto& record = records_[static_cast<size_t>(current_)];
    return field >= 0 && field < static_cast<int>(record.size()) ? record[static_cast<size_t>(field)] : Variant();
}

QString RecordPipeline::DisplayText(int field) const
{
    if (current_ >= RecordCount())
        return QString();
    const auto& record = records_[static_cast<size_t>(current_)];
    return field >= 0 && field < static_cast<int>(record.size()) ? FormatValue(record[static_cast<size_t>(field)], QString()) : QString();
}

} // namespace torka::report
