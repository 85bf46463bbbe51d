// The compressor of the report's page streams: zlib's format (what FlateDecode reads), made for
// text that repeats itself line after line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace torka::report::pdf {

// A page's operators are most of a report's PDF and packing them was the larger half of
// writing it. This packs them in about half of libdeflate's fastest time, some six percent
// larger: one pass of greedy matches of four bytes and more, found by a hash table of the
// last place each four bytes began a symbol, then one block of Huffman codes, made for the
// page or kept from the pages before (or the bytes as they are, when that is smaller).
class PageDeflater {
public:
    PageDeflater();
    ~PageDeflater();
    PageDeflater(const PageDeflater&) = delete;
    PageDeflater& operator=(const PageDeflater&) = delete;

    // The longest input: places are counted in 32 bits, with room to spare.
    static constexpr size_t Largest = size_t{1} << 26;
    // The longest stream Pack writes for size bytes.
    static size_t Bound(size_t size);
    // Writes the zlib stream of data (at most Largest bytes) at to (room for Bound(size)) and
    // returns its size.
    size_t Pack(const char* data, size_t size, char* to);
    // From here on packs as a deflater just made would (the code of the pages before is
    // dropped; what they left in the tables is too far to match), keeping the tables' room.
    void Forget();

private:
    struct Code;
    void parse(const unsigned char* data, size_t size);
    void makeCode(Code& code) const;
    // The bits the page's symbols take with the code; all ones when some symbol has no code.
    uint64_t symbolBits(const Code& code) const;
    unsigned char* writeBlock(unsigned char* to, size_t storedSize, const unsigned char* data, size_t size);

    std::vector<uint32_t> seen_;  // by hash of four bytes: the last place they were, from base_
    uint32_t base_ = 0;
    std::unique_ptr<uint32_t[]> symbols_;  // the page's literals and matches, in order
    size_t room_ = 0;
    size_t symbolCount_ = 0;
    uint32_t literalCounts_[288] = {};
    uint32_t distanceCounts_[30] = {};
    std::unique_ptr<Code> code_;  // the last code made
};

} // namespace torka::report::pdf
