// Finds the lines of a return file as it is loaded, and the first control
// character that does not end a line, in one pass over its bytes.
#pragma once

#include "finance/return_files/LineTable.h"

#include <cstddef>
#include <limits>

namespace torka::returns {

// Each line's place (where it begins, its length without the CR LF or LF that
// ends it, and where the next begins) goes to the line table, or only the line
// length and stride while every line has one length and one ending. LF, and CR
// right before LF or at the very end, end lines; any other byte below ' ' or
// DEL, a bare CR inside a line included, is a damaged or edited file: the first
// one is kept in `fault`, and the lines are still found, to name its line.
class LineScan {
public:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    explicit LineScan(std::size_t size) : size_(size) {}

    // The file's next `size` bytes, which begin at `offset`: the blocks come in
    // order, and a block need not stay valid after it was given.
    void feed(const char* data, std::size_t size, std::size_t offset);
    // After the last block: the last line, when no line break ends it.
    void finish();

    LineTable lines;
    std::size_t uniform = 0, length = 0, stride = 0;
    std::size_t fault = kNone;

private:
    void control(const char* data, std::size_t size, std::size_t offset, std::size_t at);
    void line(std::size_t start, std::size_t len, std::size_t next);
    // Whether every line so far has had the first one's length and ending (LF or CR LF):
    // the lines that follow are then told a whole line at a time while they keep them.
    bool sameLines() const;
    std::size_t sameLinesFrom(const char* data, std::size_t size, std::size_t at);

    std::size_t size_;
    std::size_t start_ = 0;    // where the line being found begins
    char last_ = 0;            // the last byte of the block before
    bool pendingCr_ = false;   // that byte was a CR, told by the next block or the file's end
};

} // namespace torka::returns
