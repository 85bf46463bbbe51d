// Text helpers the Oracle stand-in shares: ASCII case folding (Oracle folds
// unquoted names; letters beyond ASCII are left as written), the characters of
// an unquoted name, and the quoting of names and literals for the engine.
// Every function works on UTF-8 bytes and leaves bytes >= 0x80 alone.
#pragma once

#include <string>
#include <string_view>

namespace torka::db::oracle {

inline char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string upperAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = upperAscii(c);
    return out;
}

inline std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = lowerAscii(c);
    return out;
}

inline bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

inline bool isAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool isAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool isAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// An unquoted name starts with a letter and goes on with letters, digits, _ $ #;
// bytes of UTF-8 letters count as letters.
inline bool isNameStart(unsigned char c) { return isAsciiLetter(c) || c >= 0x80; }
inline bool isNameChar(unsigned char c) { return isNameStart(c) || isAsciiDigit(c) || c == '_' || c == '$' || c == '#'; }

// "name" with inner double quotes doubled: an identifier the engine takes as written.
inline std::string quotedName(std::string_view name)
{
    std::string out;
    out.reserve(name.size() + 2);
    out += '"';
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// 'text' with inner single quotes doubled: a string literal.
inline std::string quotedLiteral(std::string_view value)
{
    std::string out;
    out.reserve(value.size() + 2);
    out += '\'';
    for (char c : value) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    out += '\'';
    return out;
}

} // namespace torka::db::oracle
