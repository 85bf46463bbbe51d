// A field of a dataset: one column of its current record, typed.
//
// Reading a field gives the value of the dataset's current record (in edit or
// insert state, the record being edited; Null when the dataset is closed or
// empty). Setting a value needs the edit or insert state (a calculated field:
// the calculation of OnCalcFields) and converts it to the field's type: text
// is cut to Size characters; text into a number or date field is read with the
// library's format settings, empty text giving Null and other text raising
// EConvertError. OnValidate runs with the new value in place and may raise to
// refuse it (the old value comes back); OnChange runs after it was taken.
//
// Texts: DisplayText is what a grid or label shows (OnGetText with displayText
// true, else DisplayFormat), Text what an edit shows while editing (OnGetText
// with displayText false, else EditMask, else EditFormat, else the plain text);
// SetText takes typed text (OnSetText, else through EditMask into AsString).
//
// A lookup field (FieldKind::Lookup) shows LookupResultField of the row of
// LookupDataSet whose LookupKeyFields equal this dataset's KeyFields (several
// separated by ';'); it is Null when the keys are Null or no row matches, and
// is read again whenever its row is calculated. Setting it in an edit sets the
// key fields to the keys of the lookup row that shows that value.
#pragma once

#include "platform/db/FieldType.h"
#include "platform/values/Variant.h"

#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

namespace torka::db {

class Dataset;
class Field;

enum class FieldKind { Data, Calculated, Lookup };

// The record a field reads and writes: its dataset's current one (in edit or insert state the
// record being edited, in a calculation the row being calculated). The dataset implements it;
// a field reaches the record through it alone.
class RecordSource {
public:
    // The field's value in the current record; Null when there is none.
    virtual const Variant& recordValue(const Field& field) const = 0;
    // The field's value as read from the database (or as last applied); Null for a new record.
    virtual Variant recordOldValue(const Field& field) const = 0;
    // Sets the field's value in the record being edited (see Field::SetValue).
    virtual void setRecordValue(Field& field, const Variant& value) = 0;
    // The field's display format changed: an open dataset's controls show the data again.
    virtual void fieldDisplayChanged(const Field& field) = 0;

protected:
    ~RecordSource() = default;
};

// How a field takes part in generated updates (kept for callers that read it).
enum ProviderFlag : unsigned { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };

class Field {
public:
    // record is the dataset's own (Dataset is the RecordSource of its fields).
    Field(Dataset& dataset, RecordSource& record, QString name, FieldType type, int size, FieldKind kind);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Dataset& DataSet() const { return dataset_; }
    const QString& FieldName() const { return name_; }
    // The caption of the field; its name until set.
    QString DisplayLabel() const { return displayLabel_.isEmpty() ? name_ : displayLabel_; }
    void SetDisplayLabel(const QString& label) { displayLabel_ = label; }
    FieldType DataType() const { return type_; }
    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }
    FieldKind Kind() const { return kind_; }
    bool Calculated() const { return kind_ == FieldKind::Calculated; }
    bool Lookup() const { return kind_ == FieldKind::Lookup; }
    bool IsBlob() const { return type_ == FieldType::Blob || type_ == FieldType::Memo; }
    // Position in the dataset's field list.
    int Index() const { return index_; }

    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    unsigned ProviderFlags() const { return providerFlags_; }
    void SetProviderFlags(unsigned flags) { providerFlags_ = flags; }
    // FormatFloat/FormatDateTime mask for DisplayText; empty: the plain text. A change on an
    // open dataset tells its controls, which show the text again (a format set in AfterOpen
    // reaches the labels that already read the first row).
    const QString& DisplayFormat() const { return displayFormat_; }
    // The decimals its column declares (NUMBER(15,2): 2); -1 when unknown. The screens show a
    // number of two declared decimals without a format of its own as an amount.
    int Scale() const { return scale_; }
    void SetScale(int scale) { scale_ = scale; }
    void SetDisplayFormat(const QString& mask);
    // FormatFloat mask of the text an edit shows (numbers); empty: the plain text.
    const QString& EditFormat() const { return editFormat_; }
    void SetEditFormat(const QString& mask) { editFormat_ = mask; }
    // Edit mask ("!99/99/0000;0;_", EditMask.h) of Text and SetText; empty: none.
    const QString& EditMask() const { return editMask_; }
    void SetEditMask(const QString& mask) { editMask_ = mask; }

    // Lookup fields.
    QString KeyFields;
    Dataset* LookupDataSet = nullptr;
    QString LookupKeyFields;
    QString LookupResultField;

    bool IsNull() const { return Value().isNull(); }
    // The value of the current record, in the field's storage form.
    const Variant& Value() const { return record_.recordValue(*this); }
    void SetValue(const Variant& value) { record_.setRecordValue(*this, value); }
    void Clear() { SetValue(Variant()); }
    // The value as read from the database (or as last applied); Null for a new record.
    Variant OldValue() const { return record_.recordOldValue(*this); }
    // The value the record holds now (Value, also after Post in cached updates).
    Variant NewValue() const { return Value(); }

    QString AsString() const;
    int AsInteger() const;
    std::int64_t AsLargeInt() const;
    double AsFloat() const;
    torka::Currency AsCurrency() const;
    torka::DateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;
    const Variant& AsVariant() const { return Value(); }
    // The text a grid shows: OnGetText, else DisplayFormat applied, dates as "dd/mm/yyyy".
    QString DisplayText() const;
    // The text an edit shows while editing (see above).
    QString Text() const;
    // Takes typed text: OnSetText, else the EditMask's value (raises on a text
    // the mask refuses) set as AsString.
    void SetText(const QString& text);

    void SetAsString(const QString& value) { SetValue(Variant(value)); }
    void SetAsInteger(std::int64_t value) { SetValue(Variant(value)); }
    void SetAsFloat(double value) { SetValue(Variant(value)); }
    void SetAsCurrency(torka::Currency value) { SetValue(Variant(value)); }
    void SetAsDateTime(torka::DateTime value) { SetValue(Variant(value)); }
    void SetAsBoolean(bool value) { SetValue(Variant(value)); }
    void SetAsBytes(const QByteArray& bytes) { SetValue(Variant::blob(bytes)); }
    void SetAsVariant(const Variant& value) { SetValue(value); }

    // Blob and memo fields: set when a value was given in the current edit;
    // cleared by Post, Cancel and moving to another record.
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    // A stream over the field's bytes; a stream opened for writing stores what
    // was written into the field when it is closed or destroyed.
    std::unique_ptr<QIODevice> CreateBlobStream(QIODevice::OpenMode mode);
    void LoadFromFile(const QString& path);
    void SaveToFile(const QString& path) const;

    std::function<void(Field&)> OnChange;
    std::function<void(Field&)> OnValidate;
    // text starts as the field's own; displayText tells DisplayText from Text.
    std::function<void(Field&, QString& text, bool displayText)> OnGetText;
    std::function<void(Field&, const QString& text)> OnSetText;

private:
    friend class Dataset;

    Dataset& dataset_;
    RecordSource& record_;
    QString name_;
    QString displayLabel_;
    QString displayFormat_;
    int scale_ = -1;
    QString editFormat_;
    QString editMask_;
    FieldType type_;
    int size_;
    FieldKind kind_;
    int index_ = -1;
    int column_ = -1;  // result column of the engine, -1 when none
    bool persistent_ = false;
    bool required_ = false;
    bool readOnly_ = false;
    bool visible_ = true;
    bool modified_ = false;
    unsigned providerFlags_ = pfInUpdate | pfInWhere;
};

} // namespace torka::db
