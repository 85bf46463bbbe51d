// Colours compared at the speed the report's style checks and the PDF writer need.
#pragma once

#include <QColor>

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace torka::report {

// QColor's equality, found at once for colours of the very same bytes (the spec and the five
// components, all that equality reads): styles compare their colours for every box, and the
// library call was half of telling an unchanged style.
[[gnu::always_inline]] inline bool SameColor(const QColor& a, const QColor& b)
{
    static_assert(sizeof(QColor) == 16 && std::is_trivially_copyable_v<QColor>);
    constexpr size_t SpecAndComponents = sizeof(int) + 5 * sizeof(ushort);
    // Two RGB colours are equal just when those bytes are: Qt's comparison is asked only of
    // the other specs (a page's black texts between white boxes differ on every change).
    return std::memcmp(&a, &b, SpecAndComponents) == 0 || ((a.spec() != QColor::Rgb || b.spec() != QColor::Rgb) && a == b);
}

} // namespace torka::report
