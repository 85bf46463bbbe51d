#include "finance/file_layouts/RecordWriter.h"

#include "core/U_Rotinas.h"
#include "platform/values/Currency.h"
#include "platform/values/TextCodec.h"

#include <QDate>
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace torka::layouts {

namespace {

// Everything a field's written bytes depend on besides its value: the field's
// place, width, kind and format and the record's length.
struct FieldShape {
    int pos = 0;
    int width = 0;
    int length = 0;
    Kind kind = Kind::A;
    unsigned format = Plain;

    static FieldShape of(const RecordLayout& layout, const Field& f)
    {
        return {f.pos, f.width, layout.length, f.kind, f.format};
    }
    bool operator==(const FieldShape&) const = default;
};

} // namespace

// The value each field of a layout last wrote by the plain road, and those
// bytes in their places of a line: the items of a batch repeat most of their
// records' values (the payment date, the bank and agency, a supplier's name
// and address), and a value equal to the field's last one is copied from
// here instead of being checked and formatted again. An entry is told by
// everything the bytes depend on, as the general road's memory is.
struct RecordWriter::LastValues {
    struct Entry {
        FieldShape shape;
        bool set = false;
        QString value;
    };
    std::vector<Entry> entries;  // by field index
    std::string line;            // the entries' bytes at their positions

    // The entry of a field (index in its layout's table) that wrote this value.
    const Entry* hit(const RecordLayout& layout, std::size_t index, const Field& f, const QString& value) const
    {
        if (index >= entries.size())
            return nullptr;
        const Entry& e = entries[index];
        if (!e.set || e.value.size() != value.size() || !(e.shape == FieldShape::of(layout, f)))
            return nullptr;
        // Equal sizes: the characters compared as bytes, without the ordering compare of QString.
        return e.value.constData() == value.constData() ||
                       std::memcmp(e.value.constData(), value.constData(), sizeof(QChar) * std::size_t(value.size())) == 0
                   ? &e
                   : nullptr;
    }
    void keep(const RecordLayout& layout, std::size_t index, const Field& f, const QString& value, const char* bytes)
    {
        if (entries.size() != layout.fields.size())
            entries.assign(layout.fields.size(), Entry{});
        if (line.size() < static_cast<std::size_t>(layout.length))
            line.resize(static_cast<std::size_t>(layout.length), ' ');
        Entry& e = entries[index];
        e.shape = FieldShape::of(layout, f);
        e.set = true;
        e.value = value;
        std::memcpy(line.data() + f.pos - 1, bytes, static_cast<std::size_t>(f.width));
    }
};

namespace {

QString nameOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

[[noreturn]] void refuse(const RecordLayout& layout, const Field& field, const QString& why)
{
    throw LayoutError(QStringLiteral("%1, campo %2 (posições %3-%4): %5")
                          .arg(nameOf(layout.name), nameOf(field.name))
                          .arg(field.pos)
                          .arg(field.last())
                          .arg(why),
                      nameOf(layout.name), nameOf(field.name));
}

// The text a value field gets, checked against the field's kind.
QString fieldText(const RecordLayout& layout, const Field& f, const QString& value)
{
    const QString text = applyFormat(value, f);
    if (f.numeric()) {
        if (text.startsWith(u'-'))
            refuse(layout, f, QStringLiteral("o valor \"%1\" é negativo").arg(text));
        if ((f.format & Document) && DocumentoAlfanumerico(text))
            refuse(layout, f, QStringLiteral("o CNPJ \"%1\" é alfanumérico e o leiaute do banco aceita só números "
                                             "neste campo").arg(FormataCnpj(text)));
        if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            refuse(layout, f, QStringLiteral("o valor \"%1\" não é numérico").arg(text));
    } else {
        const bool capitals = f.format & Upper;
        const QString without = PrimeiroCaractereSemEquivalente(text, capitals);
        if (!without.isEmpty())
            refuse(layout, f, QStringLiteral("o caractere \"%1\" (U+%2) de \"%3\" não tem equivalente %4")
                                  .arg(without)
                                  .arg(QString::number(QStringView(without).toUcs4().value(0), 16).toUpper(), 4, u'0')
                                  .arg(value.trimmed(),
                                       capitals ? QStringLiteral("em maiúsculas sem acentos")
                                                : QStringLiteral("no arquivo (Windows-1252)")));
    }
    return text;
}

// The field's bytes of a value of printable ASCII, formatted as applyFormat
// and checked as fieldText and writeValue do, into `out` (at least the value's
// size); its size, or -1 when the value needs the general road: a character
// outside printable ASCII, a quote under Upper (the accent table maps quotes),
// or anything the general road refuses, which it then refuses with its message.
// Most fields of every record are such values; they are written without a
// QString or a conversion of their own.
qsizetype plainFieldBytes(const RecordLayout& layout, const Field& f, const QString& value, char* out)
{
    const qsizetype size = value.size();
    const QChar* in = value.constData();
    const unsigned format = f.format;
    // One pass: each character is checked as it is taken.
    qsizetype n = 0;
    if (!(format & (Document | Digits | LettersDigits | Upper))) {
        for (; n < size; ++n) {  // the characters as they stand
            const char16_t u = in[n].unicode();
            if (u < 0x20 || u >= 0x7F)
                return -1;
            out[n] = static_cast<char>(u);
        }
    } else {
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t u = in[i].unicode();
            if (u < 0x20 || u >= 0x7F || ((format & Upper) && (u == u'"' || u == u'\'')))
                return -1;
            char c = static_cast<char>(u);
            if (format & Document) {  // DocumentoSemMascara: the mask dropped, capitals
                if (c == '.' || c == '/' || c == '-' || c == ' ')
                    continue;
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - ('a' - 'A'));
            }
            const bool digit = c >= '0' && c <= '9';
            if ((format & Digits) && !digit)
                continue;
            if ((format & LettersDigits) && !digit && !(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z'))
                continue;
            if ((format & Upper) && c >= 'a' && c <= 'z')
                c = static_cast<char>(c - ('a' - 'A'));
            out[n++] = c;
        }
    }
    qsizetype begin = 0;
    if (format & Trimmed) {  // printable ASCII has one blank: the space
        while (begin < n && out[begin] == ' ')
            ++begin;
        while (n > begin && out[n - 1] == ' ')
            --n;
    }
    if ((format & CutRight) && n - begin > f.width)
        n = begin + f.width;
    if ((format & CutLeft) && n - begin > f.width)
        begin = n - f.width;
    if (f.numeric()) {
        if (n > begin && out[begin] == '-')
            return -1;
        if ((format & Document) && std::any_of(out + begin, out + n, [](char c) { return c >= 'A' && c <= 'Z'; }))
            return -1;  // alphanumeric (the document's letters are capitals by now)
        if (!std::all_of(out + begin, out + n, [](char c) { return c >= '0' && c <= '9'; }))
            return -1;
    }
    if (n - begin > f.width || f.pos < 1 || f.last() > layout.length)
        return -1;
    if (begin > 0)
        std::memmove(out, out + begin, static_cast<std::size_t>(n - begin));
    return n - begin;
}

// The last value a field wrote by the general road and the field's bytes:
// a batch repeats one supplier's name and address with accents in every item,
// and the general road costs some thousands of instructions a text. The field
// is told by everything the bytes depend on, so a table built at run time in
// the place of another never takes its bytes; refused values are not kept.
struct GeneralRoadMemo {
    FieldShape shape;
    QString value;
    QByteArray bytes;

    bool fits(const RecordLayout& layout, const Field& f) const { return shape == FieldShape::of(layout, f); }
};

// The writers' memories are each thread's own, but not thread_local objects:
// a thread_local with a destructor keeps libtorka.so mapped for its thread's
// life (the C library must still run that destructor's code), so a host that
// unloads the library and loads it again would get the old one, never started
// again. Each thread's map is made on its first use and owned by one list until
// the library is unloaded.
using GeneralRoadMemos = std::unordered_map<const Field*, GeneralRoadMemo>;
using NameChainsByLayout = std::unordered_map<const RecordLayout*, RecordWriter::NameChains>;
using LastValuesByLayout = std::unordered_map<const RecordLayout*, RecordWriter::LastValues>;

struct ThreadMemories {
    GeneralRoadMemos memos;
    NameChainsByLayout chains;
    LastValuesByLayout lastValues;
};

ThreadMemories& threadMemories()
{
    static std::mutex lock;
    static std::vector<std::unique_ptr<ThreadMemories>> owned;
    // Initial-exec: a word of the static TLS the loader keeps for loaded libraries,
    // not a block of dynamic TLS, which LeakSanitizer's exit scan reads stale once the
    // host has unloaded the library (and crashes on).
    thread_local ThreadMemories* mine __attribute__((tls_model("initial-exec"))) = nullptr;
    if (!mine) {
        const std::lock_guard<std::mutex> guard(lock);
        mine = owned.emplace_back(std::make_unique<ThreadMemories>()).get();
    }
    return *mine;
}

GeneralRoadMemo& generalRoadMemo(const Field& f)
{
    return threadMemories().memos[&f];
}

// Writes a value field into its place of the line (data holds the layout's
// length); `last`, when given, is the layout's last values and `index` the
// field's place in its table.
void writeValue(const RecordLayout& layout, const Field& f, const QString& value, char* data,
                RecordWriter::LastValues* last = nullptr, std::size_t index = 0)
{
    if (last)
        if (const RecordWriter::LastValues::Entry* e = last->hit(layout, index, f, value)) {
            std::memcpy(data + f.pos - 1, last->line.data() + f.pos - 1, static_cast<std::size_t>(e->shape.width));
            return;
        }
    {
        char buffer[256];
        const qsizetype size = value.size() <= qsizetype(sizeof buffer) ? plainFieldBytes(layout, f, value, buffer) : -1;
        if (size >= 0) {
            char* const at = data + f.pos - 1;
            const std::size_t fill = static_cast<std::size_t>(f.width - size);
            if (f.numeric()) {
                std::memset(at, '0', fill);
                std::memcpy(at + fill, buffer, static_cast<std::size_t>(size));
            } else {
                std::memcpy(at, buffer, static_cast<std::size_t>(size));
                std::memset(at + size, ' ', fill);
            }
            if (last)
                last->keep(layout, index, f, value, at);
            return;
        }
    }
    // The general road's bytes are kept among the layout's last values too:
    // a value with accents that every item repeats is then copied at once.
    GeneralRoadMemo& memo = generalRoadMemo(f);
    if (memo.fits(layout, f) && memo.value == value) {
        std::memcpy(data + f.pos - 1, memo.bytes.constData(), static_cast<std::size_t>(f.width));
        if (last)
            last->keep(layout, index, f, value, data + f.pos - 1);
        return;
    }
    const QString text = fieldText(layout, f, value);
    // A plain ASCII text is its own bytes in the code page: written without
    // the byte array of the conversion (most fields of every record).
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    QByteArray converted;
    if (!ascii)
        converted = ToWindows1252(text);
    const qsizetype size = ascii ? text.size() : converted.size();
    if (size > f.width)
        refuse(layout, f, QStringLiteral("o valor \"%1\" não cabe em %2 posições").arg(text).arg(f.width));
    if (f.pos < 1 || f.last() > layout.length)
        refuse(layout, f, QStringLiteral("campo fora do registro"));
    // Numbers right-aligned with zeros, texts left-aligned with blanks.
    char* const at = data + f.pos - 1;
    const std::size_t fill = static_cast<std::size_t>(f.width - size);
    char* const start = f.numeric() ? at + fill : at;
    if (ascii) {
        for (qsizetype i = 0; i < size; ++i)
            start[i] = static_cast<char>(text[i].unicode());
    } else {
        std::memcpy(start, converted.constData(), static_cast<std::size_t>(size));
    }
    if (f.numeric())
        std::memset(at, '0', fill);
    else
        std::memset(at + size, ' ', fill);
    memo = GeneralRoadMemo{FieldShape::of(layout, f), value, QByteArray(at, f.width)};
    if (last)
        last->keep(layout, index, f, value, at);
}

// A layout's name chains, built once per table on each thread. Writers set
// their fields by name some thirty times a record, mostly in the table's
// order: the chains and a cursor find a name at once, where a walk over the
// whole table compared every field. A table is told by its fields and their
// names, so a table built at run time in the place of another gets its own.
const RecordWriter::NameChains& chainsOf(const RecordLayout& layout)
{
    RecordWriter::NameChains& chains = threadMemories().chains[&layout];
    const std::span<const Field> fields = layout.fields;
    static_assert(std::is_trivially_copyable_v<Field>);
    if (chains.table.size() == fields.size() && chains.blank.size() == layout.length &&
        (fields.empty() || std::memcmp(chains.table.data(), fields.data(), fields.size_bytes()) == 0))
        return chains;
    // Another table in the place of the one the memories were built from:
    // none of the old one's last values is used for it.
    threadMemories().lastValues.erase(&layout);
    chains.last = &threadMemories().lastValues[&layout];  // its place stays while the map grows
    chains.table.assign(fields.begin(), fields.end());
    chains.first.assign(fields.size(), -1);
    chains.next.assign(fields.size(), -1);
    chains.after.assign(fields.size(), fields.size());
    for (std::size_t i = fields.size(), following = fields.size(); i-- > 0;) {
        chains.after[i] = following;
        if (fields[i].source == Source::Value)
            following = i;
    }
    chains.blank = QByteArray(layout.length, ' ');
    chains.sound = true;
    chains.valueFields = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        const bool inside = f.pos >= 1 && f.last() <= layout.length;
        if (f.source == Source::Constant) {
            if (inside && static_cast<int>(f.constant.size()) == f.width)
                std::memcpy(chains.blank.data() + f.pos - 1, f.constant.data(), f.constant.size());
            else
                chains.sound = false;
            continue;
        }
        if (f.source == Source::Filler) {
            if (inside && f.width >= 0)
                std::memset(chains.blank.data() + f.pos - 1, f.numeric() ? '0' : ' ', static_cast<std::size_t>(f.width));
            else
                chains.sound = false;
            continue;
        }
        ++chains.valueFields;
        chains.first[i] = static_cast<int>(i);
        for (std::size_t k = 0; k < i; ++k) {
            if (fields[k].source == Source::Value && fields[k].name == fields[i].name) {
                chains.first[i] = chains.first[k];
                int last = chains.first[k];
                while (chains.next[static_cast<std::size_t>(last)] >= 0)
                    last = chains.next[static_cast<std::size_t>(last)];
                chains.next[static_cast<std::size_t>(last)] = static_cast<int>(i);
                break;
            }
        }
    }
    return chains;
}

[[gnu::always_inline]] inline bool sameName(const Field& f, std::string_view name)
{
    // The size and the first letter rule out most names without a comparison;
    // a writer's literal is often the very bytes of its table's name (one
    // literal per text in a file), found equal without a comparison.
    return f.source == Source::Value && f.name.size() == name.size() &&
           (f.name.data() == name.data() || ((name.empty() || f.name[0] == name[0]) && f.name == name));
}

// The texts of the small numbers writers set the most (batch numbers, record
// sequences of an item): shared, made once, so a record's number is not made
// again and the last-value memory finds it by its address.
const QString* smallNumberText(long long number)
{
    constexpr long long count = 100;
    if (number < 0 || number >= count)
        return nullptr;
    static const std::vector<QString> texts = [] {
        std::vector<QString> made;
        made.reserve(count);
        for (long long n = 0; n < count; ++n)
            made.push_back(QString::number(n));
        return made;
    }();
    return &texts[static_cast<std::size_t>(number)];
}

// A whole number's digits at the end of `digits`; their count, or 0 for a negative number.
// Two digits a step, from a table of the hundred pairs: half the divisions.
int digitsOf(long long number, char (&digits)[20])
{
    if (number < 0)
        return 0;
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    char* end = digits + sizeof digits;
    unsigned long long rest = static_cast<unsigned long long>(number);
    while (rest >= 100) {
        const std::size_t pair = static_cast<std::size_t>(rest % 100) * 2;
        rest /= 100;
        *--end = pairs[pair + 1];
        *--end = pairs[pair];
    }
    if (rest >= 10) {
        *--end = pairs[rest * 2 + 1];
        *--end = pairs[rest * 2];
    } else {
        *--end = static_cast<char>('0' + rest);
    }
    return static_cast<int>(digits + sizeof digits - end);
}

} // namespace

QString applyFormat(const QString& value, const Field& field)
{
    // Every text of the file follows one rule: plain equivalents for what the
    // code page cannot carry (see TextoArquivo).
    QString text = field.numeric() ? value : TextoArquivo(value);
    if (field.format & Document)
        text = DocumentoSemMascara(text);
    if (field.format & Digits) {
        QString kept;
        for (QChar c : text)
            if (c >= u'0' && c <= u'9')
                kept += c;
        text = kept;
    }
    if (field.format & LettersDigits) {
        QString kept;
        for (QChar c : text)
            if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
                kept += c;
        text = kept;
    }
    if (field.format & Upper)
        text = MaiusculasArquivo(text);
    if (field.format & Trimmed)
        text = text.trimmed();
    if ((field.format & CutRight) && text.size() > field.width)
        text = text.left(field.width);
    if ((field.format & CutLeft) && text.size() > field.width)
        text = text.right(field.width);
    return text;
}

QString centsText(const Currency& amount)
{
    // Four decimals held; cents are the value times 100, rounded half away from zero.
    const long long tenThousandths = amount.raw();
    const long long cents = (tenThousandths >= 0 ? tenThousandths + 50 : tenThousandths - 50) / 100;
    return QString::number(cents);
}

RecordWriter::RecordWriter(const RecordLayout& layout)
    : layout_(layout), chains_(chainsOf(layout)), last_(chains_.last),
      line_(chains_.blank.constData(), chains_.blank.size())  // a copy of its own, of the record's length
{
    const std::size_t count = layout.fields.size();
    std::fill(inlineStates_, inlineStates_ + std::min(count, kInlineFields), State::Unset);
    if (count > kInlineFields)
        moreStates_.assign(count - kInlineFields, State::Unset);
}

void RecordWriter::markWritten(std::size_t index)
{
    State& s = state(index);
    if (s == State::Refused)
        std::erase_if(refused_, [index](const auto& kept) { return kept.first == index; });
    if (s != State::Written)
        ++written_;
    s = State::Written;
}

void RecordWriter::write(std::size_t index, const QString& text)
{
    State& s = state(index);
    if (s == State::Refused)
        std::erase_if(refused_, [index](const auto& kept) { return kept.first == index; });
    // A value set again replaces the one before; one that does not fit leaves
    // the bytes as they were, and line() refuses it.
    try {
        writeValue(layout_, layout_.fields[index], text, line_.data(), last_, index);
        if (s != State::Written)
            ++written_;
        s = State::Written;
    } catch (const LayoutError& e) {
        if (s == State::Written)
            --written_;
        s = State::Refused;
        refused_.emplace_back(index, e);
    }
}

int RecordWriter::firstFieldOf(std::string_view name)
{
    // From the field after the last one set, round the table: the first field
    // of the name found leads to all of them.
    const std::size_t count = layout_.fields.size();
    // cursor_ is at most count: the walk wraps round by a subtraction.
    for (std::size_t k = 0, i = cursor_; k < count; ++k, ++i) {
        if (i >= count)
            i -= count;
        if (sameName(layout_.fields[i], name))
            return chains_.first[i];
    }
    throw LayoutError(QStringLiteral("%1: o leiaute não tem o campo %2").arg(nameOf(layout_.name), nameOf(name)),
                      nameOf(layout_.name), nameOf(name));
}

RecordWriter& RecordWriter::set(std::string_view name, const QString& text)
{
    for (int i = firstFieldOf(name); i >= 0; i = chains_.next[static_cast<std::size_t>(i)]) {
        write(static_cast<std::size_t>(i), text);
        cursor_ = chains_.after[static_cast<std::size_t>(i)];
    }
    return *this;
}

RecordWriter& RecordWriter::setField(std::size_t index, const QString& text)
{
    if (index >= layout_.fields.size() || layout_.fields[index].source != Source::Value)
        throw LayoutError(QStringLiteral("%1: o campo %2 do leiaute não é um campo de valor").arg(nameOf(layout_.name)).arg(index),
                          nameOf(layout_.name), QString::number(index));
    write(index, text);
    return *this;
}

bool RecordWriter::writeDigits(std::string_view name, long long number)
{
    char digits[20];
    const int count = digitsOf(number, digits);
    if (count == 0)
        return false;
    // Digits are their own text under every format (none drops, changes or
    // refuses a digit); a field too narrow for them, or outside the record,
    // goes the text's road, which refuses it with its message.
    const int first = firstFieldOf(name);
    for (int i = first; i >= 0; i = chains_.next[static_cast<std::size_t>(i)]) {
        const Field& f = layout_.fields[static_cast<std::size_t>(i)];
        if (count > f.width || f.pos < 1 || f.last() > layout_.length)
            return false;
    }
    for (int i = first; i >= 0; i = chains_.next[static_cast<std::size_t>(i)]) {
        const Field& f = layout_.fields[static_cast<std::size_t>(i)];
        // A few bytes each: the zeros or blanks and the digits put in place.
        char* const at = line_.data() + f.pos - 1;
        const int fill = f.width - count;
        const char* const from = digits + sizeof digits - count;
        if (f.numeric()) {
            std::memset(at, '0', static_cast<std::size_t>(fill));
            std::memcpy(at + fill, from, static_cast<std::size_t>(count));
        } else {
            std::memcpy(at, from, static_cast<std::size_t>(count));
            std::memset(at + count, ' ', static_cast<std::size_t>(fill));
        }
        markWritten(static_cast<std::size_t>(i));
        cursor_ = chains_.after[static_cast<std::size_t>(i)];
    }
    return true;
}

RecordWriter& RecordWriter::set(std::string_view name, long long number)
{
    if (writeDigits(name, number))
        return *this;
    if (const QString* text = smallNumberText(number))
        return set(name, *text);
    return set(name, QString::number(number));
}

RecordWriter& RecordWriter::setAmount(std::string_view name, const Currency& amount)
{
    // Whole cents, rounded half away from zero, as centsText writes them.
    const long long tenThousandths = amount.raw();
    const long long cents = (tenThousandths >= 0 ? tenThousandths + 50 : tenThousandths - 50) / 100;
    if (writeDigits(name, cents))
        return *this;
    return set(name, centsText(amount));
}

RecordWriter& RecordWriter::setDate(std::string_view name, const QDate& date, const QString& format)
{
    return set(name, date.isValid() ? date.toString(format) : QString());
}

QByteArray RecordWriter::line() const
{
    if (chains_.sound && written_ == chains_.valueFields)
        return line_;
    // The first fault of the record in the order of its fields is refused:
    // a constant or filler outside the record, a value not set, a value that
    // does not fit. The rest was written as it was set.
    for (std::size_t i = 0; i < layout_.fields.size(); ++i) {
        const Field& f = layout_.fields[i];
        const bool inside = f.pos >= 1 && f.last() <= layout_.length;
        switch (f.source) {
        case Source::Constant:
            if (!inside || static_cast<int>(f.constant.size()) != f.width)
                refuse(layout_, f, QStringLiteral("campo fora do registro"));
            break;
        case Source::Filler:
            if (!inside || f.width < 0)
                refuse(layout_, f, QStringLiteral("campo fora do registro"));
            break;
        case Source::Value:
            switch (state(i)) {
            case State::Unset:
                refuse(layout_, f, QStringLiteral("valor não informado"));
            case State::Refused:
                for (const auto& [index, error] : refused_)
                    if (index == i)
                        throw error;
                break;
            case State::Written:
                break;
            }
            break;
        }
    }
    return line_;
}

void rewriteField(WrittenRecord& record, std::string_view name, const QString& text)
{
    const RecordLayout& layout = *record.layout;
    if (record.line.size() != layout.length)
        throw LayoutError(QStringLiteral("%1: a linha tem %2 posições, o leiaute %3")
                              .arg(nameOf(layout.name))
                              .arg(record.line.size())
                              .arg(layout.length),
                          nameOf(layout.name), nameOf(name));
    bool found = false;
    for (const Field& f : layout.fields) {
        if (sameName(f, name)) {
            writeValue(layout, f, text, record.line.data());
            found = true;
        }
    }
    if (!found)
        throw LayoutError(QStringLiteral("%1: o leiaute não tem o campo %2").arg(nameOf(layout.name), nameOf(name)),
                          nameOf(layout.name), nameOf(name));
}

namespace {

// What the general road writes for the digits of a whole number in a numeric
// field wide enough for them (zeros before), when it is one.
bool plainNumberFits(const RecordLayout& layout, const QByteArray& line, const Field& f, int count)
{
    return count > 0 && line.size() == layout.length && f.source == Source::Value && f.numeric() && count <= f.width &&
           f.pos >= 1 && f.last() <= layout.length;
}

void writeDigits(char* data, const Field& f, const char (&digits)[20], int count)
{
    char* const at = data + f.pos - 1;
    std::memset(at, '0', static_cast<std::size_t>(f.width - count));
    std::memcpy(at + f.width - count, digits + sizeof digits - count, static_cast<std::size_t>(count));
}

} // namespace

void rewriteNumber(WrittenRecord& record, std::string_view name, long long number)
{
    const RecordLayout& layout = *record.layout;
    char digits[20];
    const int count = digitsOf(number, digits);
    // Every field of the name takes the digits as they stand; anything else
    // goes the general road.
    bool plain = count > 0, found = false;
    for (const Field& f : layout.fields) {
        if (!plain)
            break;
        if (!sameName(f, name))
            continue;
        found = true;
        plain = plainNumberFits(layout, record.line, f, count);
    }
    if (!plain || !found) {
        rewriteField(record, name, QString::number(number));
        return;
    }
    for (const Field& f : layout.fields)
        if (sameName(f, name))
            writeDigits(record.line.data(), f, digits, count);
}

void rewriteNumber(WrittenRecord& record, const Field& field, long long number)
{
    const RecordLayout& layout = *record.layout;
    char digits[20];
    const int count = digitsOf(number, digits);
    if (!plainNumberFits(layout, record.line, field, count)) {
        rewriteField(record, field.name, QString::number(number));
        return;
    }
    writeDigits(record.line.data(), field, digits, count);
}

const Field* onlyFieldNamed(const RecordLayout& layout, std::string_view name)
{
    const Field* only = nullptr;
    for (const Field& f : layout.fields) {
        if (!sameName(f, name))
            continue;
        if (only)
            return nullptr;
        only = &f;
    }
    return only;
}

void checkValue(const RecordLayout& layout, std::string_view name, const QString& text)
{
    QByteArray scratch(layout.length, ' ');
    bool found = false;
    for (const Field& f : layout.fields) {
        if (f.source == Source::Value && f.name == name) {
            writeValue(layout, f, text, scratch.data());
            found = true;
        }
    }
    if (!found)
        throw LayoutError(QStringLiteral("%1: o leiaute não tem o campo %2").arg(nameOf(layout.name), nameOf(name)),
                          nameOf(layout.name), nameOf(name));
}

std::optional<std::string_view> slice(std::string_view line, const Field& field)
{
    if (field.pos < 1 || static_cast<std::size_t>(field.last()) > line.size())
        return std::nullopt;
    return line.substr(static_cast<std::size_t>(field.pos - 1), static_cast<std::size_t>(field.width));
}

std::vector<LayoutProblem> checkRecord(const RecordLayout& layout, std::string_view line)
{
    std::vector<LayoutProblem> problems;
    if (static_cast<int>(line.size()) != layout.length) {
        problems.push_back({nullptr, QStringLiteral("%1: a linha tem %2 posições, o leiaute %3")
                                         .arg(nameOf(layout.name))
                                         .arg(line.size())
                                         .arg(layout.length)});
    }
    for (const Field& f : layout.fields) {
        const auto bytes = slice(line, f);
        if (!bytes)
            continue;
        if (f.source == Source::Constant && *bytes != f.constant)
            problems.push_back({&f, QStringLiteral("%1, campo %2: esperado \"%3\"")
                                        .arg(nameOf(layout.name), nameOf(f.name), nameOf(f.constant))});
        else if (f.numeric() && !allDigits(*bytes))
            problems.push_back({&f, QStringLiteral("%1, campo %2 (posições %3-%4): não numérico")
                                        .arg(nameOf(layout.name), nameOf(f.name))
                                        .arg(f.pos)
                                        .arg(f.last())});
    }
    return problems;
}

} // namespace torka::layouts
