#include "platform/db/Field.h"

#include "platform/db/EditMask.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QBuffer>
#include <QFile>

namespace torka::db {

Field::Field(Dataset& dataset, RecordSource& record, QString name, FieldType type, int size, FieldKind kind)
    : dataset_(dataset), record_(record), name_(std::move(name)), type_(type), size_(size), kind_(kind)
{
}

QString Field::AsString() const
{
    const Variant& value = Value();
    if (value.isNull())
        return {};
    switch (type_) {
    case FieldType::Date:
        return DateToStr(value.AsDateTime());
    case FieldType::Time:
        return TimeToStr(value.AsDateTime());
    case FieldType::Blob:
        return QString::fromUtf8(value.AsBlob());
    default:
        return value.AsString();
    }
}

int Field::AsInteger() const { return static_cast<int>(AsLargeInt()); }

std::int64_t Field::AsLargeInt() const
{
    const Variant& value = Value();
    if (value.type() == VarType::String)
        return convertToFieldType(value, FieldType::Integer).AsInt64();
    return value.AsInt64();
}

double Field::AsFloat() const
{
    const Variant& value = Value();
    if (value.type() == VarType::String)
        return convertToFieldType(value, FieldType::Float).AsFloat();
    return value.AsFloat();
}

torka::Currency Field::AsCurrency() const
{
    const Variant& value = Value();
    if (value.type() == VarType::String)
        return convertToFieldType(value, FieldType::Currency).AsCurrency();
    return value.AsCurrency();
}

torka::DateTime Field::AsDateTime() const
{
    const Variant& value = Value();
    if (value.isNull())
        return torka::DateTime();
    if (value.type() == VarType::String)
        return dateTimeFromText(value.AsString());
    return value.AsDateTime();
}

bool Field::AsBoolean() const { return Value().AsBoolean(); }

QByteArray Field::AsBytes() const
{
    const Variant& value = Value();
    if (value.type() == VarType::String)
        return value.AsString().toUtf8();
    return value.AsBlob();
}

void Field::SetDisplayFormat(const QString& mask)
{
    if (mask == displayFormat_)
        return;
    displayFormat_ = mask;
    record_.fieldDisplayChanged(*this);
}

QString Field::DisplayText() const
{
    if (OnGetText) {
        QString text = AsString();
        OnGetText(const_cast<Field&>(*this), text, true);
        return text;
    }
    const Variant& value = Value();
    if (value.isNull())
        return {};
    if (!displayFormat_.isEmpty()) {
        switch (type_) {
        case FieldType::Integer:
        case FieldType::Float:
            return FormatFloat(displayFormat_, value.AsFloat());
        case FieldType::Currency:
            return FormatCurr(displayFormat_, value.AsCurrency());
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime:
            return FormatDateTime(displayFormat_, value.AsDateTime());
        default:
            break;
        }
    }
    if (type_ == FieldType::DateTime) {
        const torka::DateTime when = value.AsDateTime();
        return when.timePart().days() == 0 ? DateToStr(when) : DateTimeToStr(when);
    }
    return AsString();
}

QString Field::Text() const
{
    if (OnGetText) {
        QString text = AsString();
        OnGetText(const_cast<Field&>(*this), text, false);
        return text;
    }
    if (!editMask_.isEmpty())
        return db::EditMask(editMask_).format(AsString());
    const Variant& value = Value();
    if (!editFormat_.isEmpty() && !value.isNull()) {
        switch (type_) {
        case FieldType::Integer:
        case FieldType::Float:
            return FormatFloat(editFormat_, value.AsFloat());
        case FieldType::Currency:
            return FormatCurr(editFormat_, value.AsCurrency());
        default:
            break;
        }
    }
    return AsString();
}

void Field::SetText(const QString& text)
{
    if (OnSetText) {
        OnSetText(*this, text);
        return;
    }
    const QString value = editMask_.isEmpty() ? text : db::EditMask(editMask_).value(text);
    if (value.isEmpty())
        Clear();
    else
        SetAsString(value);
}

namespace {

// Stores what was written into the field when the stream closes.
class BlobWriter final : public QBuffer {
public:
    explicit BlobWriter(Field& field) : field_(field) {}
    ~BlobWriter() override
    {
        if (isOpen()) {
            try {
                close();
            } catch (...) {
                // A destructor must not throw; the write is lost as the field refused it.
            }
        }
    }
    void close() override
    {
        if (isOpen() && (openMode() & QIODevice::WriteOnly)) {
            const QByteArray bytes = data();
            QBuffer::close();
            if (field_.DataType() == FieldType::Memo)
                field_.SetAsString(QString::fromUtf8(bytes));
            else
                field_.SetAsBytes(bytes);
            return;
        }
        QBuffer::close();
    }

private:
    Field& field_;
};

} // namespace

std::unique_ptr<QIODevice> Field::CreateBlobStream(QIODevice::OpenMode mode)
{
    auto stream = std::make_unique<BlobWriter>(*this);
    if (!(mode & QIODevice::Truncate))
        stream->setData(AsBytes());
    stream->open(mode);
    return stream;
}

void Field::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw torka::Exception(QStringLiteral("Não foi possível abrir o arquivo %1").arg(path));
    const QByteArray bytes = file.readAll();
    if (type_ == FieldType::Memo || type_ == FieldType::String)
        SetAsString(QString::fromUtf8(bytes));
    else
        SetAsBytes(bytes);
}

void Field::SaveToFile(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw torka::Exception(QStringLiteral("Não foi possível criar o arquivo %1").arg(path));
    file.write(AsBytes());
}

} // namespace torka::db
