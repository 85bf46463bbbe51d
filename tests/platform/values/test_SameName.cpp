// Names the same in any letter case, told as Qt's case-insensitive compare tells them.
#include "platform/values/SameName.h"

#include <gtest/gtest.h>

namespace {

bool qtSays(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

// Every pair of ASCII characters, alone and inside a name, at its start and at its end.
TEST(SameName, EveryPairOfAsciiCharactersAsQtComparesThem)
{
    for (char16_t p = 0; p < 0x80; ++p)
        for (char16_t q = 0; q < 0x80; ++q) {
            const QString a{QChar(p)}, b{QChar(q)};
            ASSERT_EQ(torka::SameName(a, b), qtSays(a, b)) << int(p) << " " << int(q);
            const QString inA = QStringLiteral("Val") + a + QStringLiteral("or");
            const QString inB = QStringLiteral("VAL") + b + QStringLiteral("OR");
            ASSERT_EQ(torka::SameName(inA, inB), qtSays(inA, inB)) << int(p) << " " << int(q);
            const QString endA = a + QStringLiteral("_1"), endB = b + QStringLiteral("_1");
            ASSERT_EQ(torka::SameName(endA, endB), qtSays(endA, endB)) << int(p) << " " << int(q);
        }
}

// Names with letters beyond ASCII, and of other lengths.
TEST(SameName, AccentsAndOtherLengthsAsQtComparesThem)
{
    const char* names[] = {"AÇÃO", "ação", "Ação", "acao", "AÇAO", "ÀÉÎÕÜ", "àéîõü", "ß", "SS", "ſ", "S", "s",
                           "Ǆ", "ǅ", "ǆ", "İ", "i", "ı", "I", "Ω", "ω", "VALOR", "valor_", "", "K", "K"};
    for (const char* x : names)
        for (const char* y : names) {
            const QString a = QString::fromUtf8(x), b = QString::fromUtf8(y);
            EXPECT_EQ(torka::SameName(a, b), qtSays(a, b)) << x << " / " << y;
        }
}
