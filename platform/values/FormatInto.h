// Two of Format.h's routines writing their text into room the caller gives instead of a string
// of its own: for a report that keeps the texts of its boxes in blocks of characters.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace torka {

// FormatFloat's text written into room of PlainFloatRoom characters, for the masks made only
// of digit placeholders, thousands commas and one point ("#,##0.00") and the values they
// format without the zero section: the number of characters written, or -1 (nothing written)
// for every other mask and value, which FormatFloat formats.
inline constexpr qsizetype PlainFloatRoom = 64;
qsizetype FormatPlainFloat(const QString& mask, double value, char16_t* out);

// A mask read once for FormatPlainFloat's road: a listing's column formats every value of the
// column through one mask, without finding the mask among the ones read for every value.
class PlainFloatMask {
public:
    explicit PlainFloatMask(const QString& mask);
    // FormatPlainFloat(mask, value, out).
    qsizetype Format(double value, char16_t* out) const;

private:
    std::shared_ptr<const void> read_;
};

// IntToStr's digits written into room of IntRoom characters; the number written.
inline constexpr qsizetype IntRoom = 24;
qsizetype IntToChars(std::int64_t value, char16_t* out);

} // namespace torka
