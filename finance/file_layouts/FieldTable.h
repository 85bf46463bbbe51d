// Fixed-width bank file layouts as data.
//
// A record layout is a table of fields: position (1-based), width, kind and
// where the content comes from. The same table drives the writer of a file,
// the reader of a file and the check of a written file, so a layout is stated
// once. Kind N is digits, right-aligned and filled with '0' on the left; kind A
// is text, left-aligned and filled with blanks on the right. The text of an A
// field is the bank file's text: a character outside Windows-1252 is written
// as its plain equivalent or refused, never as "?".
//
// A field's content is one of:
//   - a value: the writer is given it by the field's name (a column of the
//     source query or a name the layout's code computes);
//   - a constant: fixed text written as it stands (it must fill the width);
//   - a filler: blanks (A) or zeros (N).
#pragma once

#include <span>
#include <string_view>

namespace torka::layouts {

enum class Kind : char { N = 'N', A = 'A' };

enum class Source : char { Value, Constant, Filler };

// How a value becomes the field's text before it is filled to the width.
// Flags combine; they apply in the order listed.
enum Format : unsigned {
    Plain = 0,
    Digits = 1u << 0,        // keeps '0' to '9' only
    LettersDigits = 1u << 1, // keeps '0'-'9', 'A'-'Z', 'a'-'z'
    Upper = 1u << 2,         // plain capitals: accents removed, upper case, printable ASCII only
    Trimmed = 1u << 3,       // leading and trailing blanks removed
    CutRight = 1u << 4,      // keeps the first `width` characters
    CutLeft = 1u << 5,       // keeps the last `width` characters
    // A CNPJ or CPF: the mask dropped, letters in upper case. An A field takes
    // the alphanumeric CNPJ as it stands; an N field refuses it (the bank's
    // layout takes digits only there), never writes its digits alone.
    Document = 1u << 6,
};

struct Field {
    std::string_view name;   // value name, or a label of a constant or filler
    int pos = 0;             // first position, 1-based
    int width = 0;
    Kind kind = Kind::A;
    Source source = Source::Value;
    std::string_view constant = {};
    unsigned format = Plain;

    constexpr int last() const { return pos + width - 1; }
    constexpr bool numeric() const { return kind == Kind::N; }
};

// A value taken from the source by name.
constexpr Field value(std::string_view name, int pos, int width, Kind kind, unsigned format = Plain)
{
    return Field{name, pos, width, kind, Source::Value, {}, format};
}

// Fixed text of the layout.
constexpr Field constant(std::string_view text, int pos, int width, Kind kind)
{
    return Field{text, pos, width, kind, Source::Constant, text, Plain};
}

// Blanks of an A field, zeros of an N field.
constexpr Field filler(int pos, int width, Kind kind = Kind::A)
{
    return Field{kind == Kind::A ? "brancos" : "zeros", pos, width, kind, Source::Filler, {}, Plain};
}

struct RecordLayout {
    std::string_view name;   // "Header de arquivo", "Segmento A", ...
    int length = 0;          // every line of this record has this many characters
    std::span<const Field> fields;

    // The field of this name, or null.
    const Field* find(std::string_view fieldName) const;
};

// The faults of a layout table itself: fields that overlap, leave a gap, run
// past the record's length, have no width, or a constant that does not fill
// its width. Empty when the table is sound; every layout's tests call it.
std::string describeLayoutFaults(const RecordLayout& layout);

// The faults of a reading table, which names only the fields a reader takes
// and may read one place into two values: fields without width or outside the
// record, constants that do not fill their width, and two value fields of one
// name. Gaps and overlaps are not faults here.
std::string describeReadingFaults(const RecordLayout& layout);

} // namespace torka::layouts
