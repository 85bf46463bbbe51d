// The pieces of PDF syntax the report's PDF writer is made of: numbers as the page operators
// take them, colours, document strings, compressed streams.
#pragma once

#include <QColor>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace torka::report::pdf {

// A page's content stream as it is written: the operators go straight into room made at its
// end, kept from page to page. A listing's page is some twenty thousand small pieces, and a
// string's append for each (its checks, a copy from the stack) was an eighth of writing them.
class ContentBuffer {
public:
    ContentBuffer() : begin_(new char[InitialRoom]), at_(begin_.get()), end_(begin_.get() + InitialRoom) {}
    // Room for n more bytes at the end, written there and then taken with Commit.
    char* Room(size_t n)
    {
        if (static_cast<size_t>(end_ - at_) < n)
            grow(n);
        return at_;
    }
    // The bytes written up to `to` (within the room just made) are the stream's.
    void Commit(char* to) { at_ = to; }
    void append(const char* bytes, size_t n)
    {
        std::memcpy(Room(n), bytes, n);
        at_ += n;
    }
    ContentBuffer& operator+=(const char* text)
    {
        append(text, std::strlen(text));
        return *this;
    }
    ContentBuffer& operator+=(const std::string& text)
    {
        append(text.data(), text.size());
        return *this;
    }
    ContentBuffer& operator+=(char c)
    {
        *Room(1) = c;
        ++at_;
        return *this;
    }
    const char* data() const { return begin_.get(); }
    size_t size() const { return static_cast<size_t>(at_ - begin_.get()); }
    void clear() { at_ = begin_.get(); }

private:
    static constexpr size_t InitialRoom = size_t{1} << 16;
    void grow(size_t n)
    {
        const size_t used = size();
        const size_t room = std::max(2 * static_cast<size_t>(end_ - begin_.get()), used + n);
        std::unique_ptr<char[]> larger(new char[room]);
        std::memcpy(larger.get(), begin_.get(), used);
        begin_ = std::move(larger);
        at_ = begin_.get() + used;
        end_ = begin_.get() + room;
    }

    std::unique_ptr<char[]> begin_;
    char* at_;
    char* end_;
};

// The codes of a string written at `at` with a backslash before the three codes a string
// escapes, returning the end (room for twice the codes and eight more). Eight bytes after the
// codes are read, whatever they hold. The codes go over eight at a time while none of the eight
// is one of them (a listing's page is mostly short strings), then one at a time without a
// branch per code.
[[gnu::always_inline]] inline char* WriteStringCodes(char* at, std::string_view codes)
{
    static constexpr auto Escaped = [] {
        std::array<unsigned char, 256> escaped{};
        escaped['('] = escaped[')'] = escaped['\\'] = 1;
        return escaped;
    }();
    // '(' and ')' differ in the last bit alone: a byte of either, or of '\\', gives a zero
    // byte below, and a byte of any other code (a zero too) does not.
    const auto escapes = [](std::uint64_t eight) {
        constexpr std::uint64_t Ones = 0x0101010101010101, Highs = 0x8080808080808080;
        const std::uint64_t brackets = (eight ^ (Ones * '(')) & ~Ones;
        const std::uint64_t backslashes = eight ^ (Ones * '\\');
        return ((((brackets - Ones) & ~brackets) | ((backslashes - Ones) & ~backslashes)) & Highs) != 0;
    };
    const char* code = codes.data();
    const char* const end = code + codes.size();
    std::uint64_t eight = 0;
    for (; end - code >= 8; code += 8, at += 8) {
        std::memcpy(&eight, code, sizeof eight);
        if (escapes(eight))
            break;
        std::memcpy(at, code, sizeof eight);
    }
    // The last few codes (fewer than eight) as eight, the bytes after them zeros: written at
    // once, with the room's spare bytes after them.
    if (const auto left = static_cast<unsigned>(end - code); left > 0 && left < 8) {
        std::memcpy(&eight, code, sizeof eight);
        eight &= ~std::uint64_t{0} >> (64 - 8 * left);
        if (!escapes(eight)) {
            std::memcpy(at, &eight, sizeof eight);
            return at + left;
        }
    }
    for (; code != end; ++code) {
        *at = '\\';
        at += Escaped[static_cast<unsigned char>(*code)];
        *at++ = *code;
    }
    return at;
}

// A length in points to the hundredth, without trailing zeros.
void AppendNumber(std::string& out, double value);
// The same written at `at` (room for NumberChars), returning the end: a page's operators are
// most of its content, and one append per operator instead of one per character keeps
// writing them a small share of the file's time.
inline constexpr int NumberChars = 24;
char* WriteNumber(char* at, double value);
// A whole number of hundredths of a point, written as WriteNumber writes that length.
char* WriteHundredths(char* at, long long hundredths);
void AppendInt(std::string& out, long long value);
inline void AppendNumber(ContentBuffer& out, double value) { out.Commit(WriteNumber(out.Room(NumberChars), value)); }
inline void AppendInt(ContentBuffer& out, long long value)
{
    std::string digits;
    AppendInt(digits, value);
    out += digits;
}
// A colour with the gray operator when it is a gray, else with the RGB one.
void AppendColor(ContentBuffer& out, const QColor& color, const char* grayOp, const char* rgbOp);
// A text string of the document information, in UTF-16 as the format asks for non-Latin ones.
std::string InfoString(const QString& text);
std::string Deflate(const std::string& data);

// The spellings of the numbers a file has written, by their value: a report puts the same
// coordinates and steps on page after page, and finding a spelling again costs a fifth of
// working it out.
class NumberSpellings {
public:
    NumberSpellings() : lengths_(size_t{1} << LengthBits, Entry{Unused, {}, 0}), hundredths_(size_t{1} << HundredthsBits, Entry{Unused, {}, 0}) {}
    // As WriteNumber and WriteHundredths, with room for 16 characters at `at` whatever the
    // number's spelling.
    char* Number(char* at, double value)
    {
        std::uint64_t key;
        std::memcpy(&key, &value, sizeof key);
        return spell(lengths_[(key * 0x9E3779B97F4A7C15ull) >> (64 - LengthBits)], key, at, [value](char* to) { return WriteNumber(to, value); });
    }
    char* Hundredths(char* at, long long hundredths)
    {
        const auto key = static_cast<std::uint64_t>(hundredths);
        return spell(hundredths_[(key * 0x9E3779B97F4A7C15ull) >> (64 - HundredthsBits)], key, at,
                     [hundredths](char* to) { return WriteHundredths(to, hundredths); });
    }

private:
    struct Entry {
        std::uint64_t Key;
        char Text[15];
        unsigned char Size;  // right after the text: the two are copied as one
    };
    // No length has these bits (a NaN that no arithmetic gives) and no page these hundredths.
    static constexpr std::uint64_t Unused = 0xFFF8DEADBEEF0123ull;
    static constexpr int LengthBits = 11, HundredthsBits = 6;

    template <class Writer>
    static char* spell(Entry& entry, std::uint64_t key, char* at, Writer write)
    {
        if (entry.Key != key) {
            char text[NumberChars];
            const auto size = static_cast<size_t>(write(text) - text);
            if (size > sizeof entry.Text) {
                std::memcpy(at, text, size);
                return at + size;
            }
            entry.Key = key;
            std::memcpy(entry.Text, text, size);
            entry.Size = static_cast<unsigned char>(size);
        }
        std::memcpy(at, entry.Text, 16);
        return at + entry.Size;
    }

    std::vector<Entry> lengths_;
    std::vector<Entry> hundredths_;
};

// Appends numbers separated by blanks, then the operator (of a few letters, copied at its
// known length: a slip's boxes and lines are a few hundred operators a page).
template <size_t OpSize, class... Numbers>
void Op(ContentBuffer& out, NumberSpellings& spellings, const char (&op)[OpSize], Numbers... numbers)
{
    static_assert(OpSize <= 16);
    char* const line = out.Room(sizeof...(Numbers) * (NumberChars + 1) + 16);
    char* at = line;
    ((at = spellings.Number(at, numbers), *at++ = ' '), ...);
    std::memcpy(at, op, OpSize - 1);
    at += OpSize - 1;
    *at++ = '\n';
    out.Commit(at);
}

} // namespace torka::report::pdf
