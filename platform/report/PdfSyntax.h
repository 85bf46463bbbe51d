// The pieces of PDF syntax the report's PDF writer is made of: numbers as the page operators
// take them, colours, document strings, compressed streams.
#pragma once

#include <QColor>
#include <QString>
#include <string>

namespace torka::report::pdf {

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
// A colour with the gray operator when it is a gray, else with the RGB one.
void AppendColor(std::string& out, const QColor& color, const char* grayOp, const char* rgbOp);
// A text string of the document information, in UTF-16 as the format asks for non-Latin ones.
std::string InfoString(const QString& text);
std::string Deflate(const std::string& data);

// Appends numbers separated by blanks, then the operator.
template <class... Numbers>
void Op(std::string& out, const char* op, Numbers... numbers)
{
    char line[sizeof...(Numbers) * (NumberChars + 1) + 16];
    char* at = line;
    ((at = WriteNumber(at, numbers), *at++ = ' '), ...);
    for (const char* c = op; *c; ++c)
        *at++ = *c;
    *at++ = '\n';
    out.append(line, static_cast<size_t>(at - line));
}

} // namespace torka::report::pdf
