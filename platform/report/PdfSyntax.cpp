#include "platform/report/PdfSyntax.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>
#include <libdeflate.h>

namespace torka::report::pdf {

namespace {

// "00" to "99": two digits written at once.
constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* WritePair(char* at, unsigned pair)
{
    std::memcpy(at, DigitPairs + 2 * pair, 2);
    return at + 2;
}

} // namespace

namespace {

// Hundredths that fit 32 bits (a page's coordinates), their whole points digit by digit two at
// a time: the general conversion's length reckoning cost as much as the rest.
char* WriteSmallHundredths(char* at, unsigned n)
{
    const unsigned whole = n / 100;
    const unsigned hundredths = n - whole * 100;
    if (whole < 10) {
        *at++ = static_cast<char>('0' + whole);
    } else if (whole < 100) {
        at = WritePair(at, whole);
    } else if (whole < 1000) {
        *at++ = static_cast<char>('0' + whole / 100);
        at = WritePair(at, whole % 100);
    } else if (whole < 10000) {
        at = WritePair(at, whole / 100);
        at = WritePair(at, whole % 100);
    } else {
        at = std::to_chars(at, at + 20, whole).ptr;
    }
    if (hundredths != 0) {
        *at++ = '.';
        if (hundredths % 10 != 0)
            at = WritePair(at, hundredths);
        else
            *at++ = static_cast<char>('0' + hundredths / 10);
    }
    return at;
}

} // namespace

char* WriteNumber(char* at, double value)
{
    // llround's half away from zero, worked out inline for the page's coordinates (the
    // library call was a fifth of writing a number): taking the whole part off is exact.
    const double scaled = value * 100.0;
    const double magnitude = std::fabs(scaled);
    if (magnitude < 1e9) {
        auto n = static_cast<unsigned>(magnitude);
        if (magnitude - static_cast<double>(n) >= 0.5)
            ++n;
        if (scaled < 0 && n != 0)
            *at++ = '-';
        return WriteSmallHundredths(at, n);
    }
    long long n;
    if (magnitude < 1e15) {
        n = static_cast<long long>(magnitude);
        if (magnitude - static_cast<double>(n) >= 0.5)
            ++n;
        if (scaled < 0)
            n = -n;
    } else {
        // Far off any page (or not a number): held to what the digits' room takes.
        n = std::isnan(scaled) ? 0 : std::llround(std::clamp(scaled, -9e18, 9e18));
    }
    return WriteHundredths(at, n);
}

char* WriteHundredths(char* at, long long n)
{
    if (n == 0) {  // the move down of every text of a line but its first
        *at++ = '0';
        return at;
    }
    if (n < 0) {
        *at++ = '-';
        n = -n;
    }
    if (n < 1000000000)
        return WriteSmallHundredths(at, static_cast<unsigned>(n));
    at = std::to_chars(at, at + 20, n / 100).ptr;
    const int hundredths = static_cast<int>(n % 100);
    if (hundredths != 0) {
        *at++ = '.';
        *at++ = static_cast<char>('0' + hundredths / 10);
        if (hundredths % 10 != 0)
            *at++ = static_cast<char>('0' + hundredths % 10);
    }
    return at;
}

void AppendNumber(std::string& out, double value)
{
    char digits[NumberChars];
    out.append(digits, WriteNumber(digits, value));
}

void AppendInt(std::string& out, long long value)
{
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

std::string InfoString(const QString& text)
{
    std::string out = "<FEFF";
    static const char hex[] = "0123456789ABCDEF";
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        for (int shift = 12; shift >= 0; shift -= 4)
            out += hex[(u >> shift) & 0xF];
    }
    out += '>';
    return out;
}

namespace {

// One compressor per thread: setting one up allocates its tables, several times the work of
// packing a page's few kilobytes. The streams are zlib's format (what FlateDecode reads),
// packed whole in one call.
class Compressor {
public:
    Compressor() : compressor_(libdeflate_alloc_compressor(1))
    {
        if (!compressor_)
            throw std::bad_alloc();
    }
    ~Compressor() { libdeflate_free_compressor(compressor_); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    std::string Pack(const std::string& data)
    {
        // Packed into the compressor's own room, kept from call to call, and copied out at its
        // size: a string as large as the bound would be cleared first, page after page.
        // A large picture is packed into a string of its own, so the room kept stays small.
        const size_t bound = libdeflate_zlib_compress_bound(compressor_, data.size());
        constexpr size_t KeptRoom = 1 << 20;
        if (bound > KeptRoom) {
            std::string packed(bound, '\0');
            packed.resize(pack(data, packed.data(), bound));
            return packed;
        }
        if (room_.size() < bound)
            room_.resize(bound);
        return std::string(room_.data(), pack(data, room_.data(), bound));
    }

private:
    size_t pack(const std::string& data, char* to, size_t room)
    {
        const size_t size = libdeflate_zlib_compress(compressor_, data.data(), data.size(), to, room);
        if (size == 0)
            throw std::bad_alloc();  // the bound is always enough: only a broken library gets here
        return size;
    }

    libdeflate_compressor* compressor_;
    std::vector<char> room_;
};

} // namespace

std::string Deflate(const std::string& data)
{
    // The fastest level: page streams are short and very repetitive, and the higher levels
    // cost several times the time for a few percent of the file (libdeflate's level 1 packs
    // them smaller than zlib's, in less than half the time).
    thread_local Compressor compressor;
    return compressor.Pack(data);
}

namespace {

// A colour component to the thousandth (a hundredth can move a company colour by two levels).
char* WriteComponent(char* at, int component)
{
    const int thousandths = (component * 1000 + 127) / 255;
    if (thousandths == 1000) {
        std::memcpy(at, "1 ", 2);
        return at + 2;
    }
    char digits[8] = {'.', static_cast<char>('0' + thousandths / 100), static_cast<char>('0' + thousandths / 10 % 10),
                      static_cast<char>('0' + thousandths % 10)};
    int length = 4;
    while (length > 1 && digits[length - 1] == '0')
        --length;
    if (length == 1)
        *at++ = '0';
    else {
        std::memcpy(at, digits, static_cast<size_t>(length));
        at += length;
    }
    *at++ = ' ';
    return at;
}

char* WriteOperator(char* at, const char* op)
{
    for (const char* c = op; *c; ++c)
        *at++ = *c;
    *at++ = '\n';
    return at;
}

} // namespace

void AppendColor(ContentBuffer& out, const QColor& color, const char* grayOp, const char* rgbOp)
{
    // The components at once (each of QColor's own asks its spec again). Three components of
    // five characters and an operator of a few letters.
    const QRgb rgb = color.rgb();
    char* at = out.Room(32);
    // Black and white, most of a page's colours, at once.
    if ((rgb & 0xffffff) == 0 || (rgb & 0xffffff) == 0xffffff) {
        *at++ = (rgb & 0xffffff) == 0 ? '0' : '1';
        *at++ = ' ';
        out.Commit(WriteOperator(at, grayOp));
        return;
    }
    const int red = qRed(rgb), green = qGreen(rgb), blue = qBlue(rgb);
    at = WriteComponent(at, red);
    if (red == green && green == blue) {
        at = WriteOperator(at, grayOp);
    } else {
        at = WriteComponent(at, green);
        at = WriteComponent(at, blue);
        at = WriteOperator(at, rgbOp);
    }
    out.Commit(at);
}

} // namespace torka::report::pdf
