#include "finance/return_files/LineScan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace torka::returns {

namespace {

bool isControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

// The control bytes (below 0x20, or DEL) of the 32 bytes at `data`, a bit each:
// a bank file has two a line, its CR LF, so the bytes between are passed over
// a block at a time and only those two are looked at.
unsigned controlMask32(const char* data)
{
#if defined(__SSE2__)
    const auto mask16 = [](const char* at) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i below = _mm_cmpeq_epi8(_mm_and_si128(c, _mm_set1_epi8(static_cast<char>(0xE0))),
                                             _mm_setzero_si128());
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(below, _mm_cmpeq_epi8(c, _mm_set1_epi8(0x7F)))));
    };
    return mask16(data) | (mask16(data + 16) << 16);
#else
    unsigned mask = 0;
    for (unsigned i = 0; i < 32; ++i)
        mask |= static_cast<unsigned>(isControl(static_cast<unsigned char>(data[i]))) << i;
    return mask;
#endif
}

} // namespace

void LineScan::feed(const char* data, std::size_t size, std::size_t offset)
{
    if (size == 0)
        return;
    if (pendingCr_) {
        pendingCr_ = false;
        if (data[0] != '\n' && fault == kNone)
            fault = offset - 1;
    }
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32)
        for (unsigned mask = controlMask32(data + i); mask != 0; mask &= mask - 1)
            control(data, size, offset, i + static_cast<std::size_t>(__builtin_ctz(mask)));
    for (; i < size; ++i)
        if (isControl(static_cast<unsigned char>(data[i])))
            control(data, size, offset, i);
    last_ = data[size - 1];
}

// The control byte at `at` in the block: a line's end, or the file's fault.
void LineScan::control(const char* data, std::size_t size, std::size_t offset, std::size_t at)
{
    const char c = data[at];
    if (c == '\n') {
        const std::size_t newline = offset + at;
        std::size_t len = newline - start_;
        if (len > 0 && (at > 0 ? data[at - 1] : last_) == '\r')
            --len;
        line(start_, len, newline + 1);
        start_ = newline + 1;
        return;
    }
    if (fault != kNone)
        return;
    if (c == '\r' && at + 1 < size) {
        if (data[at + 1] != '\n')
            fault = offset + at;
    } else if (c == '\r') {
        pendingCr_ = true;
    } else {
        fault = offset + at;
    }
}

void LineScan::finish()
{
    if (start_ < size_)
        line(start_, size_ - start_ - (last_ == '\r' ? 1 : 0), size_ + 1);
}

void LineScan::line(std::size_t start, std::size_t len, std::size_t next)
{
    if (uniform == 0 && lines.empty()) {
        length = len;
        stride = next - start;
    }
    // (The last line may end otherwise, or not at all: it still begins at
    // its place and has its length.)
    if (lines.empty() && len == length && (next - start == stride || next >= size_)) {
        ++uniform;
        return;
    }
    if (lines.empty()) {
        lines.reserve(size_ / (stride ? stride : 1) + 1);
        for (std::size_t i = 0; i < uniform; ++i)
            lines.emplace_back(static_cast<std::uint32_t>(i * stride), static_cast<std::uint32_t>(length));
    }
    lines.emplace_back(static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(len));
}

} // namespace torka::returns
