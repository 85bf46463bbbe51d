#include "finance/return_files/TextBlock.h"

#include "finance/return_files/ReturnFile.h"

#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace torka::returns {

// The block counts a reference for every text it may give before any text
// leaves it; a text given away takes one of these without touching the shared
// count, and the block gives back the ones not used when it goes (a block
// whose room was all given needs no atomic operation at all).
TextBlock::TextBlock(qsizetype capacity, int texts)
{
    allocate(capacity, texts);
}

TextBlock::~TextBlock()
{
    release();
}

void TextBlock::allocate(qsizetype capacity, int texts)
{
    if (texts <= 0)
        return;
    auto [header, data] = QTypedArrayData<char16_t>::allocate(capacity + texts);
    if (!header)
        return;
    header_ = header;
    next_ = data;
    end_ = data + capacity + texts;
    slotsLeft_ = texts;
    header_->ref_.storeRelaxed(texts);
}

void TextBlock::release()
{
    if (header_ && slotsLeft_ != 0 && header_->ref_.fetchAndAddOrdered(-slotsLeft_) == slotsLeft_)
        QTypedArrayData<char16_t>::deallocate(header_);
    header_ = nullptr;
    next_ = end_ = nullptr;
    slotsLeft_ = 0;
}

void TextBlock::renew(qsizetype capacity, int texts)
{
    release();
    allocate(capacity, texts);
}

void TextBlock::grow(qsizetype size)
{
    buffer_.reset(new char16_t[static_cast<std::size_t>(size)]);
    bufferSize_ = size;
}

namespace {

// "00" to "99", two characters a number.
constexpr auto kDigitPairs = [] {
    std::array<char16_t, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char16_t>(u'0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char16_t>(u'0' + i % 10);
    }
    return pairs;
}();

int decimalDigits(std::uint64_t v)
{
    int n = 1;
    for (; v >= 10000; v /= 10000)
        n += 4;
    return n + (v >= 10) + (v >= 100) + (v >= 1000);
}

} // namespace

namespace {

// The eight decimal digits of a number below 10^8, leading zeros included, as
// ASCII in one word (the first digit in the lowest byte): the number is split
// into halves of four digits, each half into pairs, each pair into digits,
// all lanes at once.
std::uint64_t eightDigitText(std::uint32_t v)
{
    const std::uint64_t halves = (v / 10000) | (static_cast<std::uint64_t>(v % 10000) << 32);
    const std::uint64_t hundreds = ((halves * 5243) >> 19) & 0x0000007F0000007Full;  // x / 100 for x < 10^4
    const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;        // x / 10 for x < 100
    return (tens | ((pairs - tens * 10) << 8)) + 0x3030303030303030ull;
}

} // namespace

qsizetype writeDecimal(std::int64_t value, QChar* out)
{
#if defined(__SSE2__)
    // Most numbers of a return (banks, accounts, keys) are below 10^8: their
    // digits are made in one word, the leading zeros shifted out, and all
    // eight characters stored at once (the room is there: 20 characters).
    if (value >= 0 && value < 100000000) {
        const std::uint64_t text = eightDigitText(static_cast<std::uint32_t>(value));
        const std::uint64_t nonZero = text - 0x3030303030303030ull;
        const int zeros = nonZero ? __builtin_ctzll(nonZero) / 8 : 7;
        const __m128i digits = _mm_cvtsi64_si128(static_cast<long long>(text >> (8 * zeros)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(digits, _mm_setzero_si128()));
        return 8 - zeros;
    }
#endif
    char16_t* dst = reinterpret_cast<char16_t*>(out);
    std::uint64_t v = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (value < 0)
        *dst++ = u'-';
    const int n = decimalDigits(v);
    char16_t* p = dst + n;
    while (v >= 100) {
        const auto pair = static_cast<std::size_t>(v % 100) * 2;
        v /= 100;
        p -= 2;
        std::memcpy(p, kDigitPairs.data() + pair, 2 * sizeof(char16_t));
    }
    if (v >= 10)
        std::memcpy(p - 2, kDigitPairs.data() + v * 2, 2 * sizeof(char16_t));
    else
        p[-1] = static_cast<char16_t>(u'0' + v);
    return n + (value < 0 ? 1 : 0);
}

QString TextBlock::number(std::int64_t value)
{
    return make(20, [value](QChar* out) { return writeDecimal(value, out); });
}

} // namespace torka::returns
