#include "finance/return_files/ReturnFile.h"
#include "finance/return_files/FieldReads.h"
#include "finance/return_files/LineScan.h"

#include <QFile>
#include <sys/mman.h>
#include <unistd.h>
#include <cerrno>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace torka::returns {

namespace {

// Windows-1252 characters 0x80-0x9F (0 where the code page has none).
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString fromPositions(int pos, int len)
{
    return len <= 1 ? QStringLiteral("da posição %1").arg(pos)
                    : QStringLiteral("das posições %1 a %2").arg(pos).arg(pos + len - 1);
}

int twoDigits(std::string_view s, std::size_t at)
{
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

// The year of a two-digit year: the one in the hundred years that begin fifty
// years before the current year.
int pivotYear(int yy)
{
    const int current = QDate::currentDate().year();
    const int start = current - 50;
    int year = (start / 100) * 100 + yy;
    if (year < start)
        year += 100;
    return year;
}

std::optional<QDate> parseDate(std::string_view s, DateOrder order)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return std::nullopt;
    int d = 0, m = 0, y = 0;
    switch (order) {
    case DateOrder::DDMMYYYY:
        if (s.size() != 8) return std::nullopt;
        d = twoDigits(s, 0); m = twoDigits(s, 2); y = twoDigits(s, 4) * 100 + twoDigits(s, 6);
        break;
    case DateOrder::YYYYMMDD:
        if (s.size() != 8) return std::nullopt;
        y = twoDigits(s, 0) * 100 + twoDigits(s, 2); m = twoDigits(s, 4); d = twoDigits(s, 6);
        break;
    case DateOrder::DDMMYY:
        if (s.size() != 6) return std::nullopt;
        d = twoDigits(s, 0); m = twoDigits(s, 2); y = pivotYear(twoDigits(s, 4));
        break;
    case DateOrder::DDMMYY20:
        if (s.size() != 6) return std::nullopt;
        d = twoDigits(s, 0); m = twoDigits(s, 2); y = 2000 + twoDigits(s, 4);
        break;
    case DateOrder::YYMMDD:
        if (s.size() != 6) return std::nullopt;
        y = pivotYear(twoDigits(s, 0)); m = twoDigits(s, 2); d = twoDigits(s, 4);
        break;
    }
    return reads::calendarDate(y, m, d);
}

int dateLength(DateOrder order)
{
    return order == DateOrder::DDMMYYYY || order == DateOrder::YYYYMMDD ? 8 : 6;
}

} // namespace

std::string_view trimBlanks(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
    return text.substr(b, e - b);
}

namespace {

char16_t unicodeOf(unsigned char c)
{
    if (c >= 0x80 && c < 0xA0)
        return kHighControls[c - 0x80] ? kHighControls[c - 0x80] : u'?';
    return c;
}

// Texts of one character (check digits, kinds, flags) and of two printable
// characters (occurrence codes) are shared, not built for every record: they
// point into tables that live as long as the program, so copying them costs
// neither an allocation nor a reference count. The tables are never freed, not
// even when the library is unloaded: the host's lists may still hold their texts.
template <class Table>
Table* immortalTable()
{
    auto* t = new Table;
#if defined(__SANITIZE_ADDRESS__)
    __lsan_ignore_object(t);
#endif
    return t;
}

const QString* singleCharacters()
{
    struct Table {
        char16_t chars[256][2];
        QString texts[256];
    };
    static const Table* table = [] {
        auto* t = immortalTable<Table>();
        for (int i = 0; i < 256; ++i) {
            t->chars[i][0] = unicodeOf(static_cast<unsigned char>(i));
            t->chars[i][1] = 0;
            t->texts[i] = QString::fromRawData(reinterpret_cast<const QChar*>(t->chars[i]), 1);
        }
        return t;
    }();
    return table->texts;
}

const QString& singleCharacter(unsigned char c)
{
    return singleCharacters()[c];
}

constexpr int kFirstPrintable = 0x21, kPrintables = 0x7F - kFirstPrintable;

const QString& printablePair(unsigned char a, unsigned char b)
{
    struct Table {
        char16_t chars[kPrintables * kPrintables][3];
        QString texts[kPrintables * kPrintables];
    };
    static const Table* table = [] {
        auto* t = immortalTable<Table>();
        for (int i = 0; i < kPrintables * kPrintables; ++i) {
            t->chars[i][0] = static_cast<char16_t>(kFirstPrintable + i / kPrintables);
            t->chars[i][1] = static_cast<char16_t>(kFirstPrintable + i % kPrintables);
            t->chars[i][2] = 0;
            t->texts[i] = QString::fromRawData(reinterpret_cast<const QChar*>(t->chars[i]), 2);
        }
        return t;
    }();
    return table->texts[(a - kFirstPrintable) * kPrintables + (b - kFirstPrintable)];
}

bool isPrintable(unsigned char c)
{
    return c >= kFirstPrintable && c < kFirstPrintable + kPrintables;
}

} // namespace

const QString* sharedText(std::string_view bytes)
{
    static const QString empty = QStringLiteral("");
    if (bytes.empty())
        return &empty;
    if (bytes.size() == 1)
        return &singleCharacter(static_cast<unsigned char>(bytes[0]));
    if (bytes.size() == 2) {
        const auto a = static_cast<unsigned char>(bytes[0]), b = static_cast<unsigned char>(bytes[1]);
        if (isPrintable(a) && isPrintable(b))
            return &printablePair(a, b);
    }
    return nullptr;
}

const QString* characterTexts()
{
    return singleCharacters();
}

void decodeInto(std::string_view bytes, QChar* out)
{
    char16_t* dst = reinterpret_cast<char16_t*>(out);
    const std::size_t n = bytes.size();
    const char* src = bytes.data();
    // Widened as Latin-1 first, eight bytes at a time (the last eight overlap
    // the ones before when the length is no multiple of eight; a text shorter
    // than eight, a branch or a key, in two overlapping halves of two or four
    // bytes); the 32 characters where Windows-1252 differs are mended after,
    // when there are any.
    bool high = false;
    const auto widenShort = [&high](const char* from, char16_t* to, auto word) {
        std::memcpy(&word, from, sizeof word);
        high |= (word & static_cast<decltype(word)>(0x80808080u)) != 0;
        std::uint64_t wide = word;
        if constexpr (sizeof word == 4)
            wide = (wide | (wide << 16)) & 0x0000FFFF0000FFFFull;
        wide = (wide | (wide << 8)) & 0x00FF00FF00FF00FFull;
        std::memcpy(to, &wide, 2 * sizeof word);
    };
    if (n < 8) {
        if (n >= 4) {
            widenShort(src, dst, std::uint32_t{});
            widenShort(src + n - 4, dst + n - 4, std::uint32_t{});
        } else if (n >= 2) {
            widenShort(src, dst, std::uint16_t{});
            widenShort(src + n - 2, dst + n - 2, std::uint16_t{});
        } else if (n == 1) {
            high = static_cast<unsigned char>(src[0]) >= 0x80;
            dst[0] = static_cast<unsigned char>(src[0]);
        }
    } else {
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const auto widen = [&](std::size_t at) {
            const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + at));
            high |= (_mm_movemask_epi8(eight) & 0xFF) != 0;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at), _mm_unpacklo_epi8(eight, zero));
        };
        for (std::size_t i = 0; i + 8 <= n; i += 8)
            widen(i);
        if (n % 8)
            widen(n - 8);
#else
        for (std::size_t i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(src[i]);
            high |= c >= 0x80;
            dst[i] = c;
        }
#endif
    }
    if (high)
        for (std::size_t i = 0; i < n; ++i)
            dst[i] = unicodeOf(static_cast<unsigned char>(src[i]));
}

QString decodeText(std::string_view bytes)
{
    if (bytes.size() <= 2)
        if (const QString* shared = sharedText(bytes))
            return *shared;
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    decodeInto(bytes, out.data());
    return out;
}

namespace {

// A lambda, so that the algorithms below inline it.
constexpr auto isDigit = [](char c) { return c >= '0' && c <= '9'; };

// Eighteen digits always fit a 64-bit key; only longer numbers need the check.
constexpr std::size_t kSafeDigits = 18;

std::optional<std::int64_t> accumulate(std::string_view digits)
{
    std::uint64_t value = 0;
    if (digits.size() <= kSafeDigits) {
        for (char c : digits)
            value = value * 10 + static_cast<unsigned>(c - '0');
        return static_cast<std::int64_t>(value);
    }
    for (char c : digits) {
        const unsigned d = static_cast<unsigned>(c - '0');
        if (value > (static_cast<std::uint64_t>(INT64_MAX) - d) / 10)
            return std::nullopt;
        value = value * 10 + d;
    }
    return static_cast<std::int64_t>(value);
}

} // namespace

QString digitsOnly(std::string_view text)
{
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* dst = out.data();
    qsizetype n = 0;
    for (char c : text)
        if (isDigit(c))
            dst[n++] = QChar(c);
    out.truncate(n);
    return out;
}

std::optional<std::int64_t> parseDigits(std::string_view text)
{
    if (std::all_of(text.begin(), text.end(), isDigit))
        return text.empty() ? std::nullopt : accumulate(text);
    char kept[64];
    std::size_t n = 0;
    bool overflow = false;
    for (char c : text) {
        if (!isDigit(c))
            continue;
        if (n < sizeof kept) {
            kept[n++] = c;
            continue;
        }
        overflow = true;
    }
    if (n == 0 || overflow)
        return std::nullopt;
    return accumulate(std::string_view(kept, n));
}

std::optional<std::int64_t> parseWholeNumber(std::string_view text)
{
    text = trimBlanks(text);
    if (text.empty())
        return std::nullopt;
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
        if (text.empty())
            return std::nullopt;
    }
    if (!std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    const auto value = accumulate(text);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

bool tooLongForNumber(std::string_view text)
{
    text = trimBlanks(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return !parseWholeNumber(text);
}

std::string_view RecordLine::piece(int pos, int len) const
{
    const auto start = static_cast<std::size_t>(pos - 1);
    if (start >= bytes_.size())
        return {};
    return trimBlanks(bytes_.substr(start, static_cast<std::size_t>(len)));
}

void RecordLine::fail(const QString& what) const
{
    throw ReturnFileError(QStringLiteral("Linha %1 do arquivo de retorno: %2").arg(number_).arg(what),
                          number_);
}

std::string_view RecordLine::raw(int pos, int len) const
{
    if (pos + len - 1 > length())
        fail(QStringLiteral("a linha tem %1 posições e não alcança o campo %2; o arquivo parece "
                            "truncado ou não é deste leiaute.")
                 .arg(length())
                 .arg(fromPositions(pos, len)));
    return bytes_.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(len));
}

std::string_view RecordLine::field(int pos, int len) const
{
    return trimBlanks(raw(pos, len));
}

QString RecordLine::text(int pos, int len, bool trimmed) const
{
    return decodeText(trimmed ? field(pos, len) : raw(pos, len));
}

std::optional<std::int64_t> RecordLine::number(int pos, int len) const
{
    const std::string_view whole = raw(pos, len);
    if (const auto plain = reads::plainDigits(whole))
        return plain;
    const std::string_view value = trimBlanks(whole);
    if (value.empty())
        return std::nullopt;
    const auto parsed = parseWholeNumber(value);
    if (!parsed)
        fail(QStringLiteral("o valor '%1' %2 não é um número válido.")
                 .arg(decodeText(value), fromPositions(pos, len)));
    return parsed;
}

Currency RecordLine::amount(int pos, int len, bool trimmed) const
{
    const std::string_view whole = raw(pos, len);
    if (const auto plain = reads::plainDigits(whole); plain && *plain <= INT64_MAX / 100)
        return Currency::fromCents(*plain);
    const std::string_view value = trimmed ? trimBlanks(whole) : whole;
    std::optional<std::int64_t> cents;
    bool digits = !value.empty();
    for (char c : value)
        digits = digits && c >= '0' && c <= '9';
    if (digits)
        cents = parseWholeNumber(value);
    if (!cents || *cents > INT64_MAX / 100)
        fail(QStringLiteral("o valor '%1' %2 não é um valor válido.")
                 .arg(decodeText(value), fromPositions(pos, len)));
    return Currency::fromCents(*cents);
}

std::optional<QDate> RecordLine::optionalDate(int pos, DateOrder order) const
{
    return parseDate(field(pos, dateLength(order)), order);
}

QDate RecordLine::date(int pos, DateOrder order) const
{
    const int len = dateLength(order);
    const std::string_view value = field(pos, len);
    const auto parsed = parseDate(value, order);
    if (!parsed)
        fail(QStringLiteral("'%1' %2 não é uma data válida.").arg(decodeText(value), fromPositions(pos, len)));
    return *parsed;
}

// A file of the size of a large return is not copied into memory of our own:
// it is mapped read-only and read in place a block of some 1 MB at a time, the
// block's pages asked of the system at once (a fault per page would cost more
// than reading its lines) and given back once the block is read, so the process
// holds about a block of it whatever its size; the lines a reader takes by
// their place (the first, the last) come from the mapping too. A small file is
// simply read.
constexpr qint64 kMapFrom = 4 * 1024 * 1024;
constexpr std::size_t kBlockBytes = 1024 * 1024;

struct MappedFile {
    QFile file;
    uchar* bytes = nullptr;
    ~MappedFile()
    {
        if (bytes)
            file.unmap(bytes);
    }

    // Reads `size` bytes at `offset` into `out`; a file that gives fewer (cut
    // while it was read) or fails is a fault of the file.
    void read(std::size_t offset, std::size_t size, char* out) const
    {
        while (size > 0) {
            const ssize_t got = ::pread(file.handle(), out, size, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                throw ReturnFileError(QStringLiteral("Não foi possível ler o arquivo de retorno \"%1\": %2")
                                          .arg(file.fileName(),
                                               got < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                                       : QStringLiteral("o arquivo diminuiu durante a leitura")));
            out += got;
            offset += static_cast<std::size_t>(got);
            size -= static_cast<std::size_t>(got);
        }
    }

    // The bytes [offset, offset + size) in place, their pages brought in. Where the system
    // cannot bring them in (a file cut since it was mapped, whose missing pages would kill
    // the process when touched; a system without the request) they are read into `spare`
    // (grown to `spareSize` as needed), which tells a cut file as read() tells it.
    const char* window(std::size_t offset, std::size_t size, std::unique_ptr<char[]>& spare,
                       std::size_t& spareSize) const
    {
#if defined(MADV_POPULATE_READ)
        const std::size_t first = offset & ~(pageSize() - 1);
        if (madvise(bytes + first, offset + size - first, MADV_POPULATE_READ) == 0)
            return reinterpret_cast<const char*>(bytes) + offset;
#endif
        if (spareSize < size) {
            spare.reset(new char[size]);
            spareSize = size;
        }
        read(offset, size, spare.get());
        return spare.get();
    }

    // Gives back the pages that lie wholly in [from, to): they stay in the system's cache,
    // and a later read of them brings them back.
    void release(std::size_t from, std::size_t to) const
    {
        const std::size_t page = pageSize();
        const std::size_t begin = (from + page - 1) & ~(page - 1), end = to & ~(page - 1);
        if (end > begin)
            madvise(bytes + begin, end - begin, MADV_DONTNEED);
    }

    static std::size_t pageSize()
    {
        static const auto size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        return size;
    }
};

namespace {

std::shared_ptr<MappedFile> mapWhole(const QString& path)
{
    auto mapping = std::make_shared<MappedFile>();
    mapping->file.setFileName(path);
    if (!mapping->file.open(QIODevice::ReadOnly))
        return nullptr;
    const qint64 size = mapping->file.size();
    if (size < kMapFrom || size > std::numeric_limits<std::uint32_t>::max())
        return nullptr;
    mapping->bytes = mapping->file.map(0, size, QFileDevice::MapPrivateOption);
    if (!mapping->bytes)
        return nullptr;
    return mapping;
}

} // namespace

ReturnFile ReturnFile::load(const QString& path)
{
    if (const std::shared_ptr<MappedFile> mapping = mapWhole(path)) {
        ReturnFile file;
        file.bytes_ = std::string_view(reinterpret_cast<const char*>(mapping->bytes),
                                       static_cast<std::size_t>(mapping->file.size()));
        file.mapping_ = mapping;
        file.name_ = path;
        return indexed(std::move(file));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReturnFileError(QStringLiteral("Não foi possível abrir o arquivo de retorno \"%1\": %2")
                                  .arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ReturnFileError(QStringLiteral("Não foi possível ler o arquivo de retorno \"%1\": %2")
                                  .arg(path, file.errorString()));
    return fromBytes(std::move(bytes), path);
}

void ReturnFile::releaseLinesBefore(int index) const
{
    if (!mapping_ || index <= 0 || index >= lineCount_)
        return;
    const std::size_t start = placeOf(index).first;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const auto base = reinterpret_cast<std::uintptr_t>(bytes_.data());
    // Whole pages only, from the mapping's first page (the mapping begins on a page).
    const std::size_t done = ((base + start) & ~(page - 1)) - base;
    if (done > released_) {
        madvise(const_cast<char*>(bytes_.data()) + released_, done - released_, MADV_DONTNEED);
        released_ = done;
    }
}

LineReader::LineReader(const ReturnFile& file) : file_(file), mapped_(file.mapping_ && file.lineCount_ > 0) {}

LineReader::~LineReader() = default;

void LineReader::readBlockFrom(int index)
{
    // The block holds whole lines from `index` on, as many as fit (at least
    // the one asked, however long).
    const auto [start, length] = file_.placeOf(index);
    int end = index + 1;
    std::size_t last = start + length;
    if (file_.stride_ != 0) {
        const auto fit = static_cast<int>(std::min<std::size_t>(kBlockBytes / file_.stride_, INT32_MAX));
        end = std::max(index + 1, fit > file_.lineCount_ - index ? file_.lineCount_ : index + fit);
        last = static_cast<std::size_t>(end - 1) * file_.stride_ + file_.length_;
    } else {
        for (; end < file_.lineCount_; ++end) {
            const auto [s, l] = file_.placeOf(end);
            if (s + l - start > kBlockBytes)
                break;
            last = s + l;
        }
    }
    // The block read before, when the reading went on past it, leaves the process.
    if (block_ && start > offset_)
        file_.mapping_->release(offset_, start);
    block_ = file_.mapping_->window(start, last - start, spare_, spareSize_);
    offset_ = start;
    first_ = index;
    end_ = end;
}

ReturnFile ReturnFile::fromBytes(QByteArray bytes, QString name)
{
    ReturnFile file;
    file.held_ = std::move(bytes);
    file.bytes_ = std::string_view(file.held_.constData(), static_cast<std::size_t>(file.held_.size()));
    file.name_ = std::move(name);
    return indexed(std::move(file));
}

ReturnFile ReturnFile::indexed(ReturnFile file)
{
    const std::size_t size = file.bytes_.size();
    LineScan scan(size);
    if (file.mapping_) {
        // A block at a time, each given back once it is scanned.
        std::unique_ptr<char[]> spare;
        std::size_t spareSize = 0;
        for (std::size_t at = 0; at < size; at += kBlockBytes) {
            const std::size_t got = std::min(kBlockBytes, size - at);
            scan.feed(file.mapping_->window(at, got, spare, spareSize), got, at);
            file.mapping_->release(at, at + got);
        }
    } else {
        scan.feed(file.bytes_.data(), size, 0);
    }
    scan.finish();
    file.lines_ = std::move(scan.lines);
    file.lineCount_ = static_cast<int>(file.lines_.empty() ? scan.uniform : file.lines_.size());
    file.stride_ = file.lines_.empty() ? scan.stride : 0;
    file.length_ = scan.length;
    // Blank lines after the last record (an extra line break, padding) are not records.
    while (file.lineCount_ > 0 && trimBlanks(file.line(file.lineCount_ - 1).bytes()).empty()) {
        --file.lineCount_;
        if (!file.lines_.empty())
            file.lines_.pop_back();
    }
    if (scan.fault != LineScan::kNone)
        file.refuseControlAt(scan.fault);
    return file;
}

void ReturnFile::refuseControlAt(std::size_t offset) const
{
    // The line that holds the byte: after the last record it is padding.
    int index = 0;
    if (stride_ != 0) {
        index = static_cast<int>(std::min<std::size_t>(offset / stride_, INT32_MAX));
    } else {
        const auto after = std::upper_bound(lines_.begin(), lines_.end(), offset,
                                            [](std::size_t at, const auto& l) { return at < l.first; });
        index = static_cast<int>(after - lines_.begin()) - 1;
    }
    if (index < 0 || index >= lineCount_)
        return;
    const auto [start, length] = placeOf(index);
    if (offset >= start + length)
        return;  // in a blank line after the last record, dropped above
    const auto c = static_cast<unsigned char>(bytes_[offset]);
    const std::size_t column = offset - start + 1;
    line(index).fail(QStringLiteral("a posição %1 tem um caractere de controle (código %2%3), que um arquivo de "
                                    "retorno não tem; o arquivo foi alterado ou danificado e não foi processado. "
                                    "Confira o arquivo com o banco.")
                         .arg(column)
                         .arg(c)
                         .arg(c == '\r' ? QStringLiteral(", uma quebra de linha CR no meio da linha") : QString()));
}

} // namespace torka::returns
