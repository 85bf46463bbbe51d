#include "platform/report/PdfDeflate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <libdeflate.h>

namespace torka::report::pdf {

// The format's tables and the Huffman codes, in a namespace of their own: the library is
// compiled a few files at a time.
namespace flate {

constexpr int LiteralSymbols = 286;  // literals, the end of the block, match lengths
constexpr int DistanceSymbols = 30;
constexpr int EndOfBlock = 256;
constexpr int LongestCode = 15;
constexpr int LongestLengthCode = 7;  // of the code that writes the code lengths
// A match's bits: its length's code and extra bits, its distance's code and extra bits.
constexpr unsigned LongestMatchBits = 15 + 5 + 15 + 13;
constexpr size_t ShortestMatch = 4;
constexpr size_t LongestMatch = 258;
constexpr uint32_t Window = 32768;
constexpr int HashBits = 14;
constexpr size_t StoredBlock = 65535;

constexpr std::array<uint16_t, 29> LengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> DistanceBase = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                   33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                   1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> DistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order the code lengths' own code lengths are written in.
constexpr std::array<uint8_t, 19> LengthCodeOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// A match length (3 to 258) to its length symbol, less 257.
constexpr auto LengthSlot = [] {
    std::array<uint8_t, LongestMatch + 1> slot{};
    for (size_t s = 0; s + 1 < LengthBase.size(); ++s)
        for (unsigned length = LengthBase[s]; length < LengthBase[s + 1]; ++length)
            slot[length] = static_cast<uint8_t>(s);
    slot[LongestMatch] = 28;
    return slot;
}();

// A distance to its symbol: the first 256 by the distance, the others by 128 at a time.
constexpr auto DistanceSlot = [] {
    std::array<uint8_t, 512> slot{};
    for (size_t s = 0; s < DistanceBase.size(); ++s) {
        const unsigned end = s + 1 < DistanceBase.size() ? DistanceBase[s + 1] : Window + 1;
        for (unsigned distance = DistanceBase[s]; distance < end; ++distance)
            slot[distance <= 256 ? distance - 1 : 256 + ((distance - 1) >> 7)] = static_cast<uint8_t>(s);
    }
    return slot;
}();
inline unsigned DistanceSymbol(unsigned distance)
{
    return distance <= 256 ? DistanceSlot[distance - 1] : DistanceSlot[256 + ((distance - 1) >> 7)];
}

constexpr auto ReversedBytes = [] {
    std::array<uint8_t, 256> reversed{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned r = 0;
        for (int i = 0; i < 8; ++i)
            r |= ((b >> i) & 1) << (7 - i);
        reversed[b] = static_cast<uint8_t>(r);
    }
    return reversed;
}();

inline uint32_t Load32(const unsigned char* at)
{
    uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
inline uint64_t Load64(const unsigned char* at)
{
    uint64_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}
inline uint32_t Hash(uint32_t four) { return (four * 0x9E3779B1u) >> (32 - HashBits); }

// The code lengths of a Huffman code for the counts, none longer than longest. Every code made
// is complete: a code of one symbol or none gets a second one (some readers want that).
void CodeLengths(const uint32_t* counts, int symbols, int longest, uint8_t* lengths)
{
    std::fill(lengths, lengths + symbols, 0);
    // Count and symbol in one key: the symbols by count, the same counts by symbol.
    uint64_t keys[LiteralSymbols];
    int used = 0;
    for (int s = 0; s < symbols; ++s)
        if (counts[s])
            keys[used++] = static_cast<uint64_t>(counts[s]) << 16 | static_cast<uint64_t>(s);
    if (used < 2) {
        const int only = used ? static_cast<int>(keys[0] & 0xFFFF) : 0;
        lengths[only] = 1;
        lengths[only == 0 ? 1 : 0] = 1;
        return;
    }
    std::sort(keys, keys + used);
    // The two-queue construction: the leaves in order of count, the inner nodes as made.
    uint64_t weight[2 * LiteralSymbols];
    int parent[2 * LiteralSymbols];
    for (int i = 0; i < used; ++i)
        weight[i] = keys[i] >> 16;
    int leaf = 0, inner = used, made = used;
    auto lighter = [&] { return leaf < used && (inner >= made || weight[leaf] <= weight[inner]) ? leaf++ : inner++; };
    while (made < 2 * used - 1) {
        const int a = lighter(), b = lighter();
        weight[made] = weight[a] + weight[b];
        parent[a] = parent[b] = made;
        ++made;
    }
    int depth[2 * LiteralSymbols];
    depth[made - 1] = 0;
    int atLength[64] = {};
    for (int n = made - 2; n >= 0; --n) {
        depth[n] = depth[parent[n]] + 1;
        if (n < used)
            ++atLength[std::min(depth[n], 63)];
    }
    // Leaves deeper than allowed go up to the longest length; the code is then made complete
    // again (Kraft's sum, in units of the longest code, back to one whole) by taking a leaf
    // off the longest length and splitting a shorter one into two, one length down.
    bool over = false;
    for (int l = longest + 1; l < 64; ++l) {
        over = over || atLength[l] != 0;
        atLength[longest] += atLength[l];
    }
    if (over) {
        uint64_t total = 0;
        for (int l = 1; l <= longest; ++l)
            total += static_cast<uint64_t>(atLength[l]) << (longest - l);
        for (; total > (uint64_t{1} << longest); --total) {
            --atLength[longest];
            for (int l = longest - 1; l > 0; --l)
                if (atLength[l]) {
                    --atLength[l];
                    atLength[l + 1] += 2;
                    break;
                }
        }
    }
    // The longest codes to the rarest symbols.
    int next = 0;
    for (int l = longest; l >= 1; --l)
        for (int k = 0; k < atLength[l]; ++k)
            lengths[keys[next++] & 0xFFFF] = static_cast<uint8_t>(l);
}

// The canonical codes of the lengths, their bits reversed: the format writes codes from their
// first bit while the bit writer fills bytes from their lowest.
void Codes(const uint8_t* lengths, int symbols, uint16_t* codes)
{
    int atLength[LongestCode + 1] = {};
    for (int s = 0; s < symbols; ++s)
        ++atLength[lengths[s]];
    atLength[0] = 0;
    unsigned next[LongestCode + 1] = {};
    unsigned code = 0;
    for (int l = 1; l <= LongestCode; ++l) {
        code = (code + static_cast<unsigned>(atLength[l - 1])) << 1;
        next[l] = code;
    }
    for (int s = 0; s < symbols; ++s)
        if (const int l = lengths[s]) {
            const unsigned c = next[l]++;
            const unsigned reversed = static_cast<unsigned>(ReversedBytes[c & 0xFF]) << 8 | ReversedBytes[c >> 8];
            codes[s] = static_cast<uint16_t>(reversed >> (16 - l));
        }
}

// Bits from the lowest of each byte up. Put adds up to 56 bits after a Flush; the buffer
// holds 63 (Filled says how many it has).
class BitWriter {
public:
    explicit BitWriter(unsigned char* to) : at_(to) {}
    unsigned Filled() const { return filled_; }
    void Put(uint64_t bits, unsigned count)
    {
        buffer_ |= bits << filled_;
        filled_ += count;
    }
    // The whole bytes written (eight bytes stored, the room has them to spare).
    void Flush()
    {
        std::memcpy(at_, &buffer_, sizeof buffer_);
        at_ += filled_ >> 3;
        buffer_ >>= filled_ & ~7u;
        filled_ &= 7;
    }
    unsigned char* Finish()
    {
        Flush();
        if (filled_)
            *at_++ = static_cast<unsigned char>(buffer_);
        return at_;
    }

private:
    unsigned char* at_;
    uint64_t buffer_ = 0;
    unsigned filled_ = 0;
};

// A symbol of the parse: a literal byte, or a match of Match | its distance's symbol << 25 |
// length << 16 | distance.
constexpr uint32_t Match = 0x80000000u;

} // namespace flate

using namespace flate;

// A block's Huffman codes and all that is worked out from them, kept for the pages after the
// one they were made for.
struct PageDeflater::Code {
    uint8_t LiteralLength[288] = {}, DistanceLength[DistanceSymbols] = {};
    uint16_t LiteralCode[288] = {}, DistanceCode[DistanceSymbols] = {};
    // Each match length's code and extra bits at once.
    uint32_t LengthBits[LongestMatch + 1] = {};
    uint8_t LengthBitCount[LongestMatch + 1] = {};
    // The block's header: the code lengths, run-length coded (symbol | its extra bits << 8),
    // and the code they are written with.
    uint16_t Runs[LiteralSymbols + DistanceSymbols] = {};
    int RunCount = 0;
    uint8_t RunLength[19] = {};
    uint16_t RunCode[19] = {};
    int LiteralsWritten = 0, DistancesWritten = 0, RunLengthsWritten = 0;
    uint64_t HeaderBits = 0;
    // What the symbols of the page the code was made for took with it.
    uint64_t MadeBits = 0, MadeSymbols = 0;
    bool Made = false;
};

namespace flate {

constexpr uint8_t RunExtra[19] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};

} // namespace flate


PageDeflater::PageDeflater() : seen_(size_t{1} << HashBits, 0), code_(std::make_unique<Code>()) {}

PageDeflater::~PageDeflater() = default;

void PageDeflater::Forget()
{
    *code_ = Code{};
}

size_t PageDeflater::Bound(size_t size)
{
    // The stored blocks' size (the longest kept), the zlib header and sum, the writer's spare.
    return size + 5 * (size / StoredBlock + 1) + 6 + 8;
}

size_t PageDeflater::Pack(const char* data, size_t size, char* to)
{
    // The places are counted from base_, moved past the last page and a window on each call,
    // so that what an earlier page left in the table is too far to match and the table is
    // never cleared.
    if (uint64_t{base_} + Window + 1 + size > 0x7FFFFFFFu) {
        std::fill(seen_.begin(), seen_.end(), 0);
        base_ = 0;
    }
    base_ += Window + 1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    parse(bytes, size);
    auto* at = reinterpret_cast<unsigned char*>(to);
    *at++ = 0x78;  // deflate, 32 KB window
    *at++ = 0x01;  // the fastest level, header sum
    const size_t storedSize = size + 5 * (size / StoredBlock + 1);
    at = writeBlock(at, storedSize, bytes, size);
    const uint32_t sum = libdeflate_adler32(1, data, size);
    for (int shift = 24; shift >= 0; shift -= 8)
        *at++ = static_cast<unsigned char>(sum >> shift);
    base_ += static_cast<uint32_t>(size);
    return static_cast<size_t>(at - reinterpret_cast<unsigned char*>(to));
}

void PageDeflater::parse(const unsigned char* data, size_t size)
{
    if (room_ < size + 1) {
        room_ = size + 1;
        symbols_.reset(new uint32_t[room_]);
    }
    // Counted in the function's own arrays: the symbols' stores can't touch them.
    uint32_t literals[288] = {};
    uint32_t distances[DistanceSymbols] = {};
    uint32_t* out = symbols_.get();
    uint32_t* const seen = seen_.data();
    const uint32_t base = base_;
    size_t p = 0;
    if (size >= ShortestMatch + 8) {
        const size_t last = size - ShortestMatch - 8;  // the last place with room for the loads
        while (p <= last) {
            const uint32_t four = Load32(data + p);
            const uint32_t hash = Hash(four);
            const uint32_t here = base + static_cast<uint32_t>(p);
            const uint32_t distance = here - seen[hash];
            seen[hash] = here;
            // Every place in the table is behind this one (base_ moves a window on past the
            // last page), so the distance is never zero.
            if (distance > Window || Load32(data + p - distance) != four) {
                const unsigned char literal = data[p];
                *out++ = literal;
                ++literals[literal];
                ++p;
                continue;
            }
            const size_t most = std::min(LongestMatch, size - p);
            size_t length = ShortestMatch;
            for (;;) {
                if (length + 8 > most) {
                    while (length < most && data[p + length] == data[p + length - distance])
                        ++length;
                    break;
                }
                const uint64_t differ = Load64(data + p + length) ^ Load64(data + p + length - distance);
                if (differ) {
                    length += static_cast<size_t>(__builtin_ctzll(differ)) / 8;
                    break;
                }
                length += 8;
            }
            const unsigned symbol = DistanceSymbol(distance);
            *out++ = Match | symbol << 25 | static_cast<uint32_t>(length) << 16 | distance;
            ++literals[257 + LengthSlot[length]];
            ++distances[symbol];
            // The places inside a match stay out of the table: putting its last ones in made a
            // slip's file a percent smaller, and its packing slower by more than that.
            p += length;
        }
    }
    for (; p < size; ++p) {
        *out++ = data[p];
        ++literals[data[p]];
    }
    literals[EndOfBlock] = 1;
    symbolCount_ = static_cast<size_t>(out - symbols_.get());
    std::memcpy(literalCounts_, literals, sizeof literals);
    std::memcpy(distanceCounts_, distances, sizeof distances);
}

void PageDeflater::makeCode(Code& code) const
{
    std::fill(std::begin(code.LiteralCode), std::end(code.LiteralCode), 0);
    std::fill(std::begin(code.DistanceCode), std::end(code.DistanceCode), 0);
    CodeLengths(literalCounts_, LiteralSymbols, LongestCode, code.LiteralLength);
    CodeLengths(distanceCounts_, DistanceSymbols, LongestCode, code.DistanceLength);
    code.LiteralsWritten = LiteralSymbols;
    while (code.LiteralLength[code.LiteralsWritten - 1] == 0)
        --code.LiteralsWritten;
    code.DistancesWritten = DistanceSymbols;
    while (code.DistanceLength[code.DistancesWritten - 1] == 0)
        --code.DistancesWritten;

    // The code lengths, run-length coded: 16 repeats the last length 3-6 times, 17 and 18 are
    // runs of 3-10 and 11-138 zeros.
    uint8_t lengths[LiteralSymbols + DistanceSymbols];
    std::memcpy(lengths, code.LiteralLength, static_cast<size_t>(code.LiteralsWritten));
    std::memcpy(lengths + code.LiteralsWritten, code.DistanceLength, static_cast<size_t>(code.DistancesWritten));
    const int total = code.LiteralsWritten + code.DistancesWritten;
    code.RunCount = 0;
    uint32_t runCounts[19] = {};
    auto run = [&](int symbol, int extra) {
        code.Runs[code.RunCount++] = static_cast<uint16_t>(symbol | extra << 8);
        ++runCounts[symbol];
    };
    for (int i = 0; i < total;) {
        const uint8_t length = lengths[i];
        int same = 1;
        while (i + same < total && lengths[i + same] == length)
            ++same;
        i += same;
        if (length == 0) {
            for (; same >= 11; same -= std::min(same, 138))
                run(18, std::min(same, 138) - 11);
            if (same >= 3) {
                run(17, same - 3);
                same = 0;
            }
        } else {
            run(length, 0);
            for (--same; same >= 3; same -= std::min(same, 6))
                run(16, std::min(same, 6) - 3);
        }
        for (; same > 0; --same)
            run(length, 0);
    }
    CodeLengths(runCounts, 19, LongestLengthCode, code.RunLength);
    code.RunLengthsWritten = 19;
    while (code.RunLength[LengthCodeOrder[static_cast<size_t>(code.RunLengthsWritten - 1)]] == 0)
        --code.RunLengthsWritten;
    code.HeaderBits = 3 + 5 + 5 + 4 + 3 * static_cast<uint64_t>(code.RunLengthsWritten);
    for (int s = 0; s < 19; ++s)
        code.HeaderBits += static_cast<uint64_t>(runCounts[s]) * (code.RunLength[s] + RunExtra[s]);

    std::fill(std::begin(code.RunCode), std::end(code.RunCode), 0);
    Codes(code.LiteralLength, LiteralSymbols, code.LiteralCode);
    Codes(code.DistanceLength, DistanceSymbols, code.DistanceCode);
    Codes(code.RunLength, 19, code.RunCode);
    for (size_t length = 3; length <= LongestMatch; ++length) {
        const size_t slot = LengthSlot[length];
        code.LengthBits[length] =
            code.LiteralCode[257 + slot] | static_cast<uint32_t>(length - LengthBase[slot]) << code.LiteralLength[257 + slot];
        code.LengthBitCount[length] = static_cast<uint8_t>(code.LiteralLength[257 + slot] + LengthExtra[slot]);
    }
    code.Made = true;
}

uint64_t PageDeflater::symbolBits(const Code& code) const
{
    // A symbol of the page without a code in it makes the code of no use. Added up without a
    // branch a symbol: it is asked of every page.
    static constexpr auto LiteralExtra = [] {
        std::array<uint8_t, LiteralSymbols> extra{};
        for (size_t s = 257; s < LiteralSymbols; ++s)
            extra[s] = LengthExtra[s - 257];
        return extra;
    }();
    uint64_t bits = 0;
    uint32_t missing = 0;
    for (int s = 0; s < LiteralSymbols; ++s) {
        const uint32_t count = literalCounts_[s], length = code.LiteralLength[s];
        bits += static_cast<uint64_t>(count) * (length + LiteralExtra[static_cast<size_t>(s)]);
        missing |= length == 0 ? count : 0;
    }
    for (int s = 0; s < DistanceSymbols; ++s) {
        const uint32_t count = distanceCounts_[s], length = code.DistanceLength[s];
        bits += static_cast<uint64_t>(count) * (length + DistanceExtra[static_cast<size_t>(s)]);
        missing |= length == 0 ? count : 0;
    }
    return missing ? ~uint64_t{0} : bits;
}

unsigned char* PageDeflater::writeBlock(unsigned char* to, size_t storedSize, const unsigned char* data, size_t size)
{
    // The pages of a report are much alike, and so are their best codes: the last page's code
    // serves while it packs this page's symbols within a sixtieth of what it took for its own,
    // a symbol on average (making a code was a seventh of packing a page).
    Code& code = *code_;
    const uint64_t symbols = symbolCount_ + 1;
    uint64_t bits = code.Made ? symbolBits(code) : ~uint64_t{0};
    if (bits == ~uint64_t{0} || bits * code.MadeSymbols * 60 > code.MadeBits * symbols * 61) {
        makeCode(code);
        bits = symbolBits(code);
        code.MadeBits = bits;
        code.MadeSymbols = symbols;
    }
    bits += code.HeaderBits;
    if ((bits + 7) / 8 >= storedSize) {
        // Stored blocks: a byte of header (the last one's first bit set), the size and its
        // complement, the bytes.
        size_t left = size;
        do {
            const size_t part = std::min(left, StoredBlock);
            *to++ = part == left ? 1 : 0;
            to[0] = static_cast<unsigned char>(part);
            to[1] = static_cast<unsigned char>(part >> 8);
            to[2] = static_cast<unsigned char>(~part);
            to[3] = static_cast<unsigned char>(~part >> 8);
            std::memcpy(to + 4, data + (size - left), part);
            to += 4 + part;
            left -= part;
        } while (left > 0);
        return to;
    }

    BitWriter writer(to);
    writer.Put(1 | 2 << 1, 3);  // the last block, with codes of its own
    writer.Put(static_cast<uint64_t>(code.LiteralsWritten - 257), 5);
    writer.Put(static_cast<uint64_t>(code.DistancesWritten - 1), 5);
    writer.Put(static_cast<uint64_t>(code.RunLengthsWritten - 4), 4);
    writer.Flush();
    for (int i = 0; i < code.RunLengthsWritten; ++i) {
        writer.Put(code.RunLength[LengthCodeOrder[static_cast<size_t>(i)]], 3);
        writer.Flush();
    }
    for (int i = 0; i < code.RunCount; ++i) {
        const int symbol = code.Runs[i] & 0xFF;
        writer.Put(code.RunCode[symbol], code.RunLength[symbol]);
        writer.Put(static_cast<uint64_t>(code.Runs[i] >> 8), RunExtra[symbol]);
        writer.Flush();
    }
    // The whole bytes go out only when the next symbol might not fit what is left of the
    // buffer: a literal takes at most 15 bits, a match 48, so several literals share a flush.
    for (const uint32_t *symbol = symbols_.get(), *end = symbol + symbolCount_; symbol != end; ++symbol) {
        const uint32_t s = *symbol;
        if (!(s & Match)) {
            if (writer.Filled() > 63 - static_cast<unsigned>(LongestCode))
                writer.Flush();
            writer.Put(code.LiteralCode[s], code.LiteralLength[s]);
        } else {
            if (writer.Filled() > 63 - LongestMatchBits)
                writer.Flush();
            const uint32_t length = (s >> 16) & 0x1FF, distance = s & 0xFFFF, slot = (s >> 25) & 0x1F;
            writer.Put(code.LengthBits[length], code.LengthBitCount[length]);
            writer.Put(code.DistanceCode[slot] | static_cast<uint64_t>(distance - DistanceBase[slot]) << code.DistanceLength[slot],
                       code.DistanceLength[slot] + DistanceExtra[slot]);
        }
    }
    writer.Flush();
    writer.Put(code.LiteralCode[EndOfBlock], code.LiteralLength[EndOfBlock]);
    return writer.Finish();
}

} // namespace torka::report::pdf
