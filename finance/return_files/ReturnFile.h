// A bank return file held in memory, and typed access to the fixed positions
// of its lines.
//
// Bank files are Windows-1252, one byte per character, lines ended by CR LF (a
// bare LF is accepted). A file with any other control character (a bare CR
// inside a line, a NUL, a tab) is refused when it is loaded, naming the line. Positions are 1-based. Reading a field of a taken record
// beyond the end of a short line raises ReturnFileError naming the line, so a
// truncated file never yields a half-read row; classifying a line (record type,
// segment) uses the lenient piece(), where a short line simply gives less.
#pragma once

#include "finance/file_layouts/FieldTable.h"
#include "finance/return_files/LineTable.h"
#include "platform/values/Currency.h"
#include "platform/values/Exceptions.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace torka::returns {

// A fault of the file itself: unreadable, empty, truncated, or a field that is
// not what the layout says. The message names the line where there is one.
class ReturnFileError : public Exception {
public:
    ReturnFileError(QString message, int line = 0) : Exception(std::move(message)), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// DDMMYY and YYMMDD put a two-digit year in the hundred years that begin fifty
// years before the current year; DDMMYY20 always in the 2000s.
enum class DateOrder { DDMMYYYY, YYYYMMDD, DDMMYY, YYMMDD, DDMMYY20 };

QString decodeText(std::string_view bytes);  // Windows-1252 to QString
// Decodes the bytes into `out`, one character for each byte.
void decodeInto(std::string_view bytes, QChar* out);
// The program-wide text of a short field (empty, one character, two printable
// ASCII characters), copied without allocating; null for any other field.
const QString* sharedText(std::string_view bytes);
// The program-wide texts of one character, by byte: the ones sharedText gives.
const QString* characterTexts();

struct MappedFile;

class RecordLine {
public:
    RecordLine(std::string_view bytes, int number) : bytes_(bytes), number_(number) {}

    int number() const { return number_; }
    int length() const { return static_cast<int>(bytes_.size()); }
    std::string_view bytes() const { return bytes_; }

    // Lenient: the part of [pos, pos+len) that the line has, trimmed (may be empty).
    std::string_view piece(int pos, int len) const;
    // Strict: the whole field, raising ReturnFileError when the line is too short.
    std::string_view raw(int pos, int len) const;
    std::string_view field(int pos, int len) const;  // raw, trimmed of blanks
    QString text(int pos, int len, bool trimmed = true) const;
    bool isBlank(int pos, int len) const { return field(pos, len).empty(); }

    // A whole number, or nothing when the field is blank.
    std::optional<std::int64_t> number(int pos, int len) const;
    // Digit string with two implied decimals (the value times 100).
    Currency amount(int pos, int len, bool trimmed = true) const;
    // A date that may be missing: zeros or an unreadable date give nothing.
    std::optional<QDate> optionalDate(int pos, DateOrder order) const;
    // A date that must be valid: raises ReturnFileError otherwise.
    QDate date(int pos, DateOrder order) const;

    // The same reads for a field of a layout table: its position and width, and
    // trimmed of blanks when its format says Trimmed.
    std::string_view value(const layouts::Field& f) const
    {
        return (f.format & layouts::Trimmed) ? field(f.pos, f.width) : raw(f.pos, f.width);
    }
    QString text(const layouts::Field& f) const { return decodeText(value(f)); }
    std::optional<std::int64_t> number(const layouts::Field& f) const { return number(f.pos, f.width); }
    Currency amount(const layouts::Field& f) const
    {
        return amount(f.pos, f.width, (f.format & layouts::Trimmed) != 0);
    }
    std::optional<QDate> optionalDate(const layouts::Field& f, DateOrder order) const
    {
        return optionalDate(f.pos, order);
    }
    QDate date(const layouts::Field& f, DateOrder order) const { return date(f.pos, order); }

    [[noreturn]] void fail(const QString& what) const;

private:
    std::string_view bytes_;
    int number_;
};

class ReturnFile {
public:
    // Raises ReturnFileError when the file cannot be read.
    static ReturnFile load(const QString& path);
    using LineTable = returns::LineTable;
    static ReturnFile fromBytes(QByteArray bytes, QString name = QString());

    const QString& name() const { return name_; }
    int lineCount() const { return lineCount_; }
    // Line i, 0-based; its number() is i + 1.
    RecordLine line(int index) const
    {
        if (stride_ == 0) {
            const auto& [offset, length] = lines_[static_cast<std::size_t>(index)];
            return RecordLine(bytes_.substr(offset, length), index + 1);
        }
        return RecordLine(bytes_.substr(static_cast<std::size_t>(index) * stride_, length_), index + 1);
    }

    // The length every line has, when they all have one (the usual file,
    // told apart by the line index alone); -1 otherwise.
    int commonLength() const { return stride_ != 0 ? static_cast<int>(length_) : -1; }

    // The reader is done with the lines before `index`: a mapped file's pages
    // that hold only those lines leave the process (they stay in the system's
    // cache, and a later read of such a line brings its page back), so reading
    // a large file holds a few megabytes of it at a time instead of all of it.
    void releaseLinesBefore(int index) const;

private:
    friend class LineReader;
    static ReturnFile indexed(ReturnFile file);
    // Raises ReturnFileError naming the line and position of the control
    // character at `offset`, unless it lies in the padding after the last line.
    void refuseControlAt(std::size_t offset) const;
    // Where line i begins in the file and how many bytes it has.
    std::pair<std::size_t, std::size_t> placeOf(int index) const
    {
        if (stride_ == 0)
            return lines_[static_cast<std::size_t>(index)];
        return {static_cast<std::size_t>(index) * stride_, length_};
    }

    // The file's bytes: the mapped file (kept mapped by `mapping_`) or `held_`.
    std::string_view bytes_;
    std::shared_ptr<const MappedFile> mapping_;
    mutable std::size_t released_ = 0;  // bytes of the mapping given back (releaseLinesBefore)
    QByteArray held_;
    QString name_;
    int lineCount_ = 0;
    // Nearly every bank file has lines of one length with one ending: line i
    // then begins at i * stride_ and needs no entry in a table (a million
    // entries are 8 MB of fresh memory for a file that is read once). Any
    // other file keeps the offset and length of each line.
    std::size_t stride_ = 0, length_ = 0;
    LineTable lines_;
};

// The lines of a file in order, for a reader that reads each line once. A
// mapped file is read a block of whole lines at a time in place, the block's
// pages brought in at once and those of the blocks before given back, so a
// large file holds about a block of the process's memory at a time; a block
// the system cannot bring in (a file cut while it is read) is read into a
// buffer instead, which then tells the fault. A line it gives is valid until it
// gives a line of another block; a file held in memory gives its own lines.
class LineReader {
public:
    explicit LineReader(const ReturnFile& file);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    RecordLine line(int index)
    {
        if (!mapped_)
            return file_.line(index);
        if (index < first_ || index >= end_)
            readBlockFrom(index);
        const auto [start, length] = file_.placeOf(index);
        return RecordLine(std::string_view(block_ + (start - offset_), length), index + 1);
    }

private:
    void readBlockFrom(int index);

    const ReturnFile& file_;
    bool mapped_ = false;       // false: the file is held, its lines are read in place
    const char* block_ = nullptr;
    std::unique_ptr<char[]> spare_;  // a block read instead of taken in place
    std::size_t spareSize_ = 0;
    std::size_t offset_ = 0;    // where the block begins in the file
    int first_ = 0, end_ = 0;   // the lines the block holds
};

// Text helpers shared by the readers.
std::string_view trimBlanks(std::string_view text);
QString digitsOnly(std::string_view text);          // keeps "0" to "9"
// The number the digits of a text make, other characters dropped; nothing when
// there is no digit or the number is too large.
std::optional<std::int64_t> parseDigits(std::string_view text);
// Parses a whole number made of digits only (after trimming); nothing otherwise.
std::optional<std::int64_t> parseWholeNumber(std::string_view text);
// A text of digits (after trimming) that parseWholeNumber refuses only for its size.
bool tooLongForNumber(std::string_view text);

} // namespace torka::returns
