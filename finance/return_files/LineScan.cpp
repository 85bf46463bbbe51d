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

// Whether any of the `n` bytes at `data` is a control byte: the lowest byte and any DEL
// gathered over the whole run, looked at once at its end.
bool hasControl(const char* data, std::size_t n)
{
#if defined(__SSE2__)
    if (n >= 16) {
        __m128i lowest = _mm_set1_epi8(static_cast<char>(0xFF));
        __m128i del = _mm_setzero_si128();
        const auto take = [&](std::size_t at) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            lowest = _mm_min_epu8(lowest, c);
            del = _mm_or_si128(del, _mm_cmpeq_epi8(c, _mm_set1_epi8(0x7F)));
        };
        std::size_t at = 0;
        for (; at + 64 <= n; at += 64) {
            take(at);
            take(at + 16);
            take(at + 32);
            take(at + 48);
        }
        for (; at + 16 <= n; at += 16)
            take(at);
        if (at < n)
            take(n - 16);  // the last 16, over some already seen
        const __m128i below = _mm_cmpeq_epi8(_mm_min_epu8(lowest, _mm_set1_epi8(0x1F)), lowest);
        return _mm_movemask_epi8(_mm_or_si128(below, del)) != 0;
    }
#endif
    for (std::size_t i = 0; i < n; ++i)
        if (isControl(static_cast<unsigned char>(data[i])))
            return true;
    return false;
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
    // Whether the line that begins at `at` (just after a line break) may be taken whole.
    const auto resume = [&](std::size_t at) { return sameLines() && start_ == offset + at; };
    for (;;) {
        if (resume(i))
            i = sameLinesFrom(data, size, i);
        // Byte by byte from there, up to the next line break after which lines of the
        // file's one form may follow again.
        bool again = false;
        while (!again && i + 32 <= size) {
            const std::size_t block = i;
            i += 32;
            for (unsigned mask = controlMask32(data + block); mask != 0; mask &= mask - 1) {
                const std::size_t at = block + static_cast<std::size_t>(__builtin_ctz(mask));
                control(data, size, offset, at);
                if (data[at] == '\n' && resume(at + 1)) {
                    i = at + 1;
                    again = true;
                    break;
                }
            }
        }
        for (; !again && i < size; ++i)
            if (isControl(static_cast<unsigned char>(data[i]))) {
                control(data, size, offset, i);
                again = data[i] == '\n' && resume(i + 1);  // (the loop then steps past it)
            }
        if (!again)
            break;
    }
    last_ = data[size - 1];
}

bool LineScan::sameLines() const
{
    return uniform > 0 && lines.empty() && (stride == length + 1 || stride == length + 2);
}

// The lines from `at` on that have the length and ending of the first, told a line at
// a time: no control byte among its characters, then LF or CR LF, all in the block.
// Each is what control() and line() make of it byte by byte: one more such line.
std::size_t LineScan::sameLinesFrom(const char* data, std::size_t size, std::size_t at)
{
    const bool crlf = stride == length + 2;
    for (; size - at >= stride; at += stride, start_ += stride, ++uniform) {
        const char* p = data + at;
        if (p[stride - 1] != '\n' || (crlf && p[length] != '\r') || hasControl(p, length))
            break;
    }
    return at;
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
