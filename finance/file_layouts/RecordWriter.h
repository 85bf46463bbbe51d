// Writes one fixed-width record from its layout table and the values of its
// fields, and reads or checks a written line against the same table.
//
// Lines are Windows-1252 bytes without the line end. A value that does not fit
// its field (longer than the width after its format, or not digits in an N
// field) raises LayoutError naming the record and the field: a bank file never
// gets a line of another length or a sign inside a numeric field. Texts
// follow one rule (applyFormat): a character outside Windows-1252 becomes its
// plain equivalent or the value is refused; an alphanumeric CNPJ is refused
// in an N field.
#pragma once

#include "finance/file_layouts/FieldTable.h"
#include "platform/values/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

class QDate;

namespace torka {
class Currency;
}

namespace torka::layouts {

class LayoutError : public Exception {
public:
    LayoutError(QString message, QString record, QString field)
        : Exception(std::move(message)), record_(std::move(record)), field_(std::move(field)) {}
    const QString& record() const { return record_; }
    const QString& field() const { return field_; }

private:
    QString record_;
    QString field_;
};

// The text a value gets from a field's format flags (before filling).
QString applyFormat(const QString& value, const Field& field);

// Amount in whole cents ("12,34" -> "1234"); negative amounts raise LayoutError
// at writing, so callers refuse them at validation.
QString centsText(const Currency& amount);

// A line written from its layout.
struct WrittenRecord {
    const RecordLayout* layout = nullptr;
    QByteArray line;
};

class RecordWriter {
public:
    explicit RecordWriter(const RecordLayout& layout);

    // Sets the value of every field of this name (a record may repeat one).
    // Raises LayoutError when the layout has no value field of that name.
    RecordWriter& set(std::string_view name, const QString& text);
    RecordWriter& set(std::string_view name, const char* text) { return set(name, QString::fromUtf8(text)); }
    RecordWriter& set(std::string_view name, long long number);
    RecordWriter& set(std::string_view name, int number) { return set(name, static_cast<long long>(number)); }
    RecordWriter& setAmount(std::string_view name, const Currency& amount);
    // Sets the value of the value field at this index of the layout's fields (one field
    // only), for writers that walk the table themselves. Raises LayoutError for an index
    // that is not a value field.
    RecordWriter& setField(std::size_t index, const QString& text);
    // Dates by a Qt format ("ddMMyyyy"); an invalid date gives the field's zeros.
    RecordWriter& setDate(std::string_view name, const QDate& date, const QString& format = QStringLiteral("ddMMyyyy"));

    // The record's line. Raises LayoutError for a value field that was not set
    // or a value that does not fit.
    QByteArray line() const;
    WrittenRecord record() const { return {&layout_, line()}; }

    const RecordLayout& layout() const { return layout_; }

    struct LastValues;

    // The value fields of a layout that share a name: by field, the first
    // value field of its name and the next after it (-1: none).
    // With them, the layout's blank line: its constants and fillers written.
    struct NameChains {
        std::vector<Field> table;  // a copy of the table they were built from
        std::vector<int> first;
        std::vector<int> next;
        // By field, the first value field after it (the table's size: none):
        // where the name set after it is looked for first.
        std::vector<std::size_t> after;
        LastValues* last = nullptr;  // the layout's last values on the same thread
        QByteArray blank;
        bool sound = false;        // every constant and filler fits the record
        std::size_t valueFields = 0;
    };

private:
    int firstFieldOf(std::string_view name);  // raises LayoutError when the layout has none
    void write(std::size_t index, const QString& text);
    // A whole number's digits into every field of the name, as write() puts
    // their text; false, with nothing written, when a field needs the text's road.
    bool writeDigits(std::string_view name, long long number);
    void markWritten(std::size_t index);
    // A value field's state: not set, written into line_, or kept to be
    // refused by line() in the order of the fields (a value that does not
    // fit, as line() has always refused the first fault of a record).
    enum class State : unsigned char { Unset, Written, Refused };
    State& state(std::size_t index) { return index < kInlineFields ? inlineStates_[index] : moreStates_[index - kInlineFields]; }
    State state(std::size_t index) const
    {
        return index < kInlineFields ? inlineStates_[index] : moreStates_[index - kInlineFields];
    }
    const RecordLayout& layout_;
    const NameChains& chains_;
    LastValues* last_;  // the layout's last values on this thread
    std::size_t cursor_ = 0;  // where the next name is looked for first
    // The values are written into the blank line as they are set.
    QByteArray line_;
    std::size_t written_ = 0;  // value fields Written
    static constexpr std::size_t kInlineFields = 48;
    State inlineStates_[kInlineFields];
    std::vector<State> moreStates_;  // the fields past the first kInlineFields
    std::vector<std::pair<std::size_t, LayoutError>> refused_;  // why each Refused field was refused
};

// Writes one value field of a written line again, as RecordWriter::line writes
// it (formatted, checked, filled), for every field of this name; raises
// LayoutError as line() does, or when the layout has no such field.
void rewriteField(WrittenRecord& record, std::string_view name, const QString& text);
// rewriteField of a whole number's digits: the same bytes, written without a
// text when every field of the name is numeric and wide enough (a writer
// numbers each record of a file again).
void rewriteNumber(WrittenRecord& record, std::string_view name, long long number);
// The same for the one field of its name in the record's layout (a writer that
// numbers many records of few layouts finds each layout's field once).
void rewriteNumber(WrittenRecord& record, const Field& field, long long number);
// The layout's only field of the name, or null when it has none or several.
const Field* onlyFieldNamed(const RecordLayout& layout, std::string_view name);

// Checks a value as RecordWriter::line writes it into every field of this name
// (formatted, checked, fitted) without a line: a validation refuses what a
// record written later would not take. Raises LayoutError as line() does.
void checkValue(const RecordLayout& layout, std::string_view name, const QString& text);

// A field's bytes in a line, or nothing when the line is too short for it.
std::optional<std::string_view> slice(std::string_view line, const Field& field);

struct LayoutProblem {
    const Field* field = nullptr;   // null for the line's length
    QString message;
};

// Checks a written line against its layout: the length, the digits of every N
// field and the text of every constant.
std::vector<LayoutProblem> checkRecord(const RecordLayout& layout, std::string_view line);

} // namespace torka::layouts
