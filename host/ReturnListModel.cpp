#include "host/ReturnListModel.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/values/DateTime.h"
#include "platform/values/ListCell.h"
#include "platform/values/Variant.h"

#include <QDate>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <limits>
#include <utility>

namespace torka::host {

namespace {

struct ColumnTitle {
    const char* field;
    const char* title;
};
constexpr ColumnTitle kTitles[] = {
    {"ID", "Nº"},
    {"SITUACAO", "Situação"},
    {"CGC", "CNPJ/CPF"},
    {"FORNECEDOR", "Favorecido"},
    {"BANCO", "Banco"},
    {"AGENCIA", "Agência"},
    {"DIGITO_AGENCIA", "Díg. Agência"},
    {"CONTA_CORRENTE", "Conta Corrente"},
    {"DIGITO_CONTA_CORRENTE", "Díg. Conta"},
    {"CAMPO_TOTAL", "Banco/Agência/Conta"},
    {"NUMERO_PAGAMENTO", "Nº Pagamento"},
    {"VALOR_DOCUMENTO", "Valor Documento"},
    {"VALOR_PAGAMENTO", "Valor Pago"},
    {"TIPO_DOCUMENTO", "Tipo Documento"},
    {"FORMA_PAGAMENTO", "Forma Pagamento"},
    {"DATA_VENCIMENTO", "Vencimento"},
    {"DATA_PAGAMENTO", "Data Pagamento"},
    {"IR1", "Ocorrência 1"},
    {"IR2", "Ocorrência 2"},
    {"IR3", "Ocorrência 3"},
    {"IR4", "Ocorrência 4"},
    {"IR5", "Ocorrência 5"},
    {"NUMERO_TITULO", "Título"},
    {"TIPO", "Tipo Item"},
    {"CODIGO_BANCO", "Banco Retorno"},
    {"ID_TITULO_PAGAR_MODALIDADE", "Modalidade"},
    {"PROCESSAR", "Processar"},
    {"AGENDAMENTO", "Agendamento"},
};

// "dd/MM/yyyy" laid out digit by digit into out's ten characters (Qt's formatting reads
// its pattern again at every call, and the job lists a few dates a row); false for a date
// outside years 1 to 9999, which Qt formats.
template <typename Char>
bool writeDate(int year, int month, int day, Char* out)
{
    if (year < 1 || year > 9999)
        return false;
    const auto digit = [](int n) { return static_cast<Char>('0' + n % 10); };
    const Char text[10] = {digit(day / 10), digit(day),     Char('/'),       digit(month / 10), digit(month),
                           Char('/'),       digit(year / 1000), digit(year / 100), digit(year / 10), digit(year)};
    std::copy(text, text + 10, out);
    return true;
}

template <typename Char>
bool writeDate(const QDate& date, Char* out)
{
    int year = 0, month = 0, day = 0;
    if (date.isValid())
        date.getDate(&year, &month, &day);
    return writeDate(year, month, day, out);
}

QString dateText(const QDate& date)
{
    char16_t text[10];
    if (!writeDate(date, text))
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

// The digits of 0 to 99, two by two.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int n = 0; n < 100; ++n) {
        pairs[std::size_t(2 * n)] = char('0' + n / 10);
        pairs[std::size_t(2 * n + 1)] = char('0' + n % 10);
    }
    return pairs;
}();

// The number of decimal digits of n, from its bits: log10 of the highest bit, one more when
// n reaches the next power of ten.
inline int decimalLength(std::uint64_t n)
{
    static constexpr auto kPowers = [] {
        std::array<std::uint64_t, 20> powers{};
        std::uint64_t power = 1;
        for (std::uint64_t& p : powers) {
            p = power;
            power *= 10;  // past 10^19 it wraps, and is not kept
        }
        return powers;
    }();
    const int guess = int(std::bit_width(n) * 1233u >> 12);  // 1233 / 4096 is log10(2) to five places
    return guess + (n >= kPowers[std::size_t(guess)]);
}

// n (at least 10) in decimal, two digits at a time from its end, in the width of its type:
// a number that fits 32 bits is divided by 100 in them, which takes fewer instructions.
template <typename Unsigned>
inline char* writeDigitPairs(char* out, Unsigned n)
{
    char* const end = out + decimalLength(n);
    char* at = end;
    for (; n >= 100; n /= 100) {
        at -= 2;
        std::memcpy(at, &kDigitPairs[std::size_t(n % 100) * 2], 2);
    }
    if (n >= 10)
        std::memcpy(at - 2, &kDigitPairs[std::size_t(n) * 2], 2);
    else
        at[-1] = char('0' + n);
    return end;
}

// n (below 10000) in decimal: one or two pairs of digits, the first maybe a digit alone.
inline char* writeFewDigits(char* out, unsigned n)
{
    if (n < 10) {
        *out = char('0' + n);
        return out + 1;
    }
    if (n < 100) {
        std::memcpy(out, &kDigitPairs[std::size_t(n) * 2], 2);
        return out + 2;
    }
    const unsigned high = n / 100u, low = n % 100u;
    if (high < 10) {
        *out++ = char('0' + high);
    } else {
        std::memcpy(out, &kDigitPairs[std::size_t(high) * 2], 2);
        out += 2;
    }
    std::memcpy(out, &kDigitPairs[std::size_t(low) * 2], 2);
    return out + 2;
}

// n in decimal; at most 20 bytes. Up to eight digits as two halves of four, without
// reckoning their number. Inlined where it is called: a call costs as much as a few digits.
[[gnu::always_inline]] inline char* writeDigits(char* out, std::uint64_t n)
{
    if (n < 10000)
        return writeFewDigits(out, unsigned(n));
    if (n < 100000000) {
        const unsigned high = unsigned(n) / 10000u, low = unsigned(n) % 10000u;
        out = writeFewDigits(out, high);
        std::memcpy(out, &kDigitPairs[std::size_t(low / 100u) * 2], 2);
        std::memcpy(out + 2, &kDigitPairs[std::size_t(low % 100u) * 2], 2);
        return out + 4;
    }
    if (n <= std::numeric_limits<std::uint32_t>::max())
        return writeDigitPairs(out, std::uint32_t(n));
    return writeDigitPairs(out, n);
}

// An amount's whole units and its cents, divided in the width they fit.
inline std::pair<std::uint64_t, unsigned> unitsAndCents(std::uint64_t cents)
{
    if (cents <= std::numeric_limits<std::uint32_t>::max())
        return {std::uint32_t(cents) / 100u, std::uint32_t(cents) % 100u};
    return {cents / 100, unsigned(cents % 100)};
}

// A whole number as std::to_chars and QString::number write it; at most 20 bytes.
inline char* writeNumber(char* out, std::int64_t number)
{
    auto magnitude = static_cast<std::uint64_t>(number);
    if (number < 0) {
        *out++ = '-';
        magnitude = 0 - magnitude;
    }
    return writeDigits(out, magnitude);
}

// An amount in cents with two decimals and the comma; the most it writes is 23 bytes.
inline char* writeAmount(char* out, std::int64_t cents)
{
    auto magnitude = static_cast<std::uint64_t>(cents);
    if (cents < 0) {
        *out++ = '-';
        magnitude = 0 - magnitude;
    }
    const auto [units, rest] = unitsAndCents(magnitude);
    out = writeDigits(out, units);
    *out = ',';
    std::memcpy(out + 1, &kDigitPairs[std::size_t(rest) * 2], 2);
    return out + 3;
}

// How each character below 256 prints in a text that needs no quotes: itself, a control
// character as a blank; nought for the separator, the quote and any beyond ASCII.
constexpr std::array<char, 256> kPlainPrinted = [] {
    std::array<char, 256> printed{};
    for (int c = 0; c < 0x80; ++c)
        printed[std::size_t(c)] = c == ';' || c == '"' ? '\0' : c < 0x20 || c == 0x7F ? ' ' : char(c);
    return printed;
}();

// How a character prints in a text that needs no quotes, or nought.
inline char plainPrinted(char16_t c) { return kPlainPrinted[c < 0x100 ? c : 0x80]; }

// A text printed a character at a time; false when one of them does not print as it stands.
inline bool writePlainChars(const char16_t* in, std::size_t size, char* out)
{
    for (std::size_t i = 0; i < size; ++i) {
        const char printed = plainPrinted(in[i]);
        if (printed == '\0')
            return false;
        out[i] = printed;
    }
    return true;
}

#if defined(__SSE2__)
// A bit for each of the bytes of `bytes` (characters narrowed to bytes, any beyond 255 as 255
// and any beyond 32767 as 0) that is printable ASCII other than the separator and the quote,
// which prints as it stands. One added, a printable byte is the only kind above the blank as
// a signed byte: a control character reaches the blank at most, 0x7F and those from 0x80 on
// turn negative or nought.
inline int standingBits(__m128i bytes)
{
    const __m128i printable = _mm_cmpgt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(1)), _mm_set1_epi8(0x20));
    const __m128i quoted =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(';')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
    return _mm_movemask_epi8(_mm_andnot_si128(quoted, printable));
}
#endif

// A text of the list that prints as it stands but for its control characters: ASCII
// without the separator or a quote, written to out's first `size` bytes. False for any
// other (out then holds a part of it). Where the processor has the instructions, up to
// sixteen characters are checked and written at once, a text whose length is not a
// multiple having some read again (a character printed twice prints the same); a text with
// a control character, and any where the processor has not the instructions, goes a
// character at a time.
bool writePlainText(const char16_t* in, std::size_t size, char* out)
{
#if defined(__SSE2__)
    const auto load8 = [in](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at)); };
    const auto load4 = [in](std::size_t at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + at)); };
    if (size < 4)
        return writePlainChars(in, size, out);
    if (size < 8) {
        const __m128i bytes = _mm_packus_epi16(_mm_unpacklo_epi64(load4(0), load4(size - 4)), _mm_setzero_si128());
        if ((standingBits(bytes) & 0xFF) != 0xFF)
            return writePlainChars(in, size, out);
        const auto both = std::uint64_t(_mm_cvtsi128_si64(bytes));
        const auto first = std::uint32_t(both), last = std::uint32_t(both >> 32);
        std::memcpy(out, &first, 4);
        std::memcpy(out + size - 4, &last, 4);
        return true;
    }
    if (size < 16) {
        // The first eight, then the last eight in the high half, moved down to follow them.
        const __m128i bytes = _mm_packus_epi16(load8(0), load8(size - 8));
        if (standingBits(bytes) != 0xFFFF)
            return writePlainChars(in, size, out);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + size - 8), _mm_srli_si128(bytes, 8));
        return true;
    }
    if (size <= 32) {
        // The first sixteen and the last sixteen, both checked before either is written.
        const __m128i first = _mm_packus_epi16(load8(0), load8(8)),
                      last = _mm_packus_epi16(load8(size - 16), load8(size - 8));
        if ((standingBits(first) & standingBits(last)) != 0xFFFF)
            return writePlainChars(in, size, out);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), first);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + size - 16), last);
        return true;
    }
    for (std::size_t next = 0;;) {
        const std::size_t at = std::min(next, size - 16);
        const __m128i bytes = _mm_packus_epi16(load8(at), load8(at + 8));
        if (standingBits(bytes) != 0xFFFF)
            return writePlainChars(in, size, out);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), bytes);
        if ((next += 16) >= size)
            return true;
    }
#else
    return writePlainChars(in, size, out);
#endif
}

// A text of one to three characters as writePlainText writes it; out's three bytes are
// written whatever its length (those past it are written over by what follows).
inline bool writeShortPlainText(const char16_t* in, std::size_t size, char* out)
{
    const char first = plainPrinted(in[0]), second = size > 1 ? plainPrinted(in[1]) : ' ',
               third = size > 2 ? plainPrinted(in[2]) : ' ';
    if (first == '\0' || second == '\0' || third == '\0')
        return false;
    out[0] = first;
    out[1] = second;
    out[2] = third;
    return true;
}

// Any other text as PrintedListCell prints it, in UTF-8: at most six bytes a character
// and six more (the quotes around it, each doubled quote), as WriteRow reckons.
char* writeListCell(char* out, const QString& text)
{
    const QByteArray printed = PrintedListCell(text).toUtf8();
    std::memcpy(out, printed.constData(), std::size_t(printed.size()));
    return out + printed.size();
}

// The most a cell that is not a text prints: a number's 20 characters, an amount's 23, a
// date laid out by Qt outside the years of four digits; with its separator, a cell's slot.
constexpr std::size_t kCellBound = 32;
constexpr std::size_t kSlot = kCellBound + 1;

// The most a text of `size` characters prints, with its separator.
constexpr std::size_t textBound(std::size_t size) { return 6 * size + 7; }

} // namespace

// A number, amount or date cell of a column as it printed in the row before when its value is
// the same (and that text is held), else written now; a value that comes twice in a row has
// its text held for the rows after. `out` has a slot's room, more than a held text's 24 bytes.
template <typename Write>
inline char* PrintedReturnCells::writeRepeated(char* out, LastCell& last, const library::ReturnCell& cell, Write write)
{
    if (last.value == cell.value && last.kind == cell.kind) {
        if (last.size >= 0) {
            std::memcpy(out, last.text, sizeof last.text);
            return out + last.size;
        }
        char* const end = write(out);
        if (std::size_t(end - out) <= sizeof last.text) {
            std::memcpy(last.text, out, std::size_t(end - out));
            last.size = std::int32_t(end - out);
        }
        return end;
    }
    last.value = cell.value;
    last.kind = cell.kind;
    last.size = -1;
    return write(out);
}

// Every cell is given at least a slot, so that only a text that may print longer is
// reckoned where it comes.
std::size_t PrintedReturnCells::RowBound(const library::ReturnCell* cells, int count)
{
    std::size_t bound = 1;
    for (int c = 0; c < count; ++c)
        bound += cells[c].kind == library::ReturnCell::Text
                     ? std::max(textBound(std::size_t(std::uint32_t(cells[c].size))), kSlot)
                     : kSlot;
    return bound;
}

// Each cell is written with the separator after it, the last one's replaced by the line
// break. The room is reckoned once for a slot a cell and the line's end; what is over is
// spare, and a text that may print longer than its slot takes the rest from it (a plain text
// shorter than the slot, most of a return's, reckons nothing). The texts come first, being
// half of a return's cells, then the numbers.
char* PrintedReturnCells::WriteRow(char* out, std::size_t room, const library::ReturnCell* cells, int count)
{
    using library::ReturnCell;
    if (count < 0 || room < std::size_t(count) * kSlot + 1)
        return nullptr;
    std::size_t spare = room - (std::size_t(count) * kSlot + 1);
    if (lastCount_ < count) {
        last_.resize(std::size_t(count));
        lastCount_ = count;
    }
    LastCell* last = last_.data();
    const char* amount = nullptr;  // where the row's last amount printed
    const ReturnCell* const end = cells + count;
    for (const ReturnCell* c = cells; c != end; ++c, ++last) {
        const ReturnCell& cell = *c;
        if (cell.kind == ReturnCell::Text) {
            const auto size = std::size_t(std::uint32_t(cell.size));
            // A text shorter than its slot that prints as it stands stays in its slot; one that
            // does not, or a longer one, takes what it may print beyond the slot from the spare
            // room before it is written.
            const auto takeSpare = [&spare, size] {
                const std::size_t beyond = textBound(size) > kSlot ? textBound(size) - kSlot : 0;
                if (beyond > spare)
                    return false;
                spare -= beyond;
                return true;
            };
            bool plain = true;
            if (size < 4) {  // a slot holds it however it prints
                plain = size == 0 || writeShortPlainText(cell.text, size, out);
            } else {
                if (size >= kSlot && !takeSpare())
                    return nullptr;
                plain = writePlainText(cell.text, size, out);
            }
            if (plain) {
                out += size;
            } else {
                if (size < kSlot && !takeSpare())
                    return nullptr;
                out = writeListCell(out, QString::fromRawData(reinterpret_cast<const QChar*>(cell.text), cell.size));
            }
        } else if (cell.kind == ReturnCell::Number) {
            if (std::uint64_t(cell.value) < 10)
                *out++ = char('0' + cell.value);
            else
                out = writeRepeated(out, *last, cell, [&cell](char* to) { return writeNumber(to, cell.value); });
        } else if (cell.kind == ReturnCell::Amount) {
            // An amount the same as the one just before it (a payment's amount paid is mostly
            // its document's) is copied from there: it ends at the separator before `out`, and
            // its 24 bytes read at once stay within the row's room.
            char* const at = out;
            if (c != cells && c[-1].kind == ReturnCell::Amount && c[-1].value == cell.value) {
                char text[24];
                std::memcpy(text, amount, sizeof text);
                std::memcpy(out, text, sizeof text);
                out += out - 1 - amount;
            } else {
                out = writeRepeated(out, *last, cell, [&cell](char* to) { return writeAmount(to, cell.value); });
            }
            amount = at;
        } else if (cell.kind == ReturnCell::Date) {
            out = writeRepeated(out, *last, cell, [&cell](char* to) {
                // The day's parts reckoned by DateTime itself, as QDate has them, without a QDate.
                const DateParts parts = DateTime(double(cell.value)).decode();
                if (writeDate(parts.year, parts.month, parts.day, to))
                    return to + 10;
                return writeListCell(to, ReturnListText(db::FieldType::Date, Variant(DateTime(double(cell.value)))));
            });
        }
        *out++ = ';';
    }
    if (count == 0)
        *out++ = '\n';
    else
        out[-1] = '\n';
    return out;
}

// Sixteen characters at a time while they are ASCII, narrowed and written whole; where one is
// not, the ASCII ones before it stay and it is written on its own. A half of a surrogate
// pair without the other is left to Qt, which writes the whole text then.
char* WriteUtf8(char* out, QStringView text)
{
    const auto* in = reinterpret_cast<const char16_t*>(text.utf16());
    const auto size = std::size_t(text.size());
    char* const start = out;
    for (std::size_t i = 0; i < size;) {
#if defined(__SSE2__)
        if (i + 16 <= size) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)),
                          high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 8));
            // Two bits a character, set for each ASCII one.
            const auto asciiBits = [](__m128i chars) {
                const __m128i beyondAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
                return std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(chars, beyondAscii), _mm_setzero_si128())));
            };
            const std::uint32_t ascii = asciiBits(low) | asciiBits(high) << 16;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, high));
            const auto plain = std::size_t(std::countr_one(ascii)) / 2;
            out += plain;
            i += plain;
            if (plain == 16)
                continue;
        }
#endif
        const char16_t c = in[i];
        if (c < 0x80) {
            *out++ = char(c);
            ++i;
        } else if (c < 0x800) {
            out[0] = char(0xC0 | c >> 6);
            out[1] = char(0x80 | (c & 0x3F));
            out += 2;
            ++i;
        } else if (!QChar::isSurrogate(c)) {
            out[0] = char(0xE0 | c >> 12);
            out[1] = char(0x80 | (c >> 6 & 0x3F));
            out[2] = char(0x80 | (c & 0x3F));
            out += 3;
            ++i;
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(in[i + 1])) {
            const char32_t u = QChar::surrogateToUcs4(c, in[i + 1]);
            out[0] = char(0xF0 | u >> 18);
            out[1] = char(0x80 | (u >> 12 & 0x3F));
            out[2] = char(0x80 | (u >> 6 & 0x3F));
            out[3] = char(0x80 | (u & 0x3F));
            out += 4;
            i += 2;
        } else {
            const QByteArray utf8 = text.toUtf8();
            std::memcpy(start, utf8.constData(), std::size_t(utf8.size()));
            return start + utf8.size();
        }
    }
    return out;
}

QString ReturnListTitle(const QString& field)
{
    for (const ColumnTitle& t : kTitles)
        if (field.compare(QLatin1String(t.field), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(t.title);
    return field;
}

QString ReturnListText(db::FieldType type, const Variant& value)
{
    if (value.isNull())
        return {};
    switch (type) {
    case db::FieldType::Integer:
        return QString::number(value.AsInt64());
    case db::FieldType::Currency: {
        char text[24];
        const char* end = writeAmount(text, value.AsCurrency().cents());
        return QString::fromLatin1(text, end - text);
    }
    case db::FieldType::Date:
        return dateText(value.AsDateTime().toQDate());
    default:
        return value.AsString();
    }
}

ReturnListModel::ReturnListModel(db::Dataset& dataset, QObject* parent)
    : QAbstractTableModel(parent), dataset_(dataset)
{
}

int ReturnListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !dataset_.Active() ? 0 : dataset_.FetchedCount();
}

int ReturnListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : dataset_.FieldCount();
}

QVariant ReturnListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const db::FieldType type = dataset_.Fields(index.column()).DataType();
    if (role == Qt::DisplayRole)
        return ReturnListText(type, dataset_.RowValue(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole && type != db::FieldType::String)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ReturnListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return ReturnListTitle(dataset_.Fields(section).FieldName());
    if (role == Qt::ToolTipRole)
        return dataset_.Fields(section).FieldName();
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ReturnListModel::Refresh()
{
    beginResetModel();
    endResetModel();
}

QString ReturnListModel::Text(int row, const QString& field) const
{
    const db::Field* f = dataset_.FindField(field);
    if (!f || row < 0 || row >= rowCount())
        return {};
    return ReturnListText(f->DataType(), dataset_.RowValue(row, f->Index()));
}

} // namespace torka::host

#include "moc_ReturnListModel.cpp"
