#include "platform/values/TextCodec.h"

#include <gtest/gtest.h>

using namespace torka;

namespace {

TEST(Windows1252, AccentedTextIsOneBytePerCharacter)
{
    const QString text = QStringLiteral("AÇÃO São João ÁÉÍÓÚ âêô àü ñ ª º ° £ ©");
    const QByteArray bytes = ToWindows1252(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(ToWindows1252(QStringLiteral("Ação")), QByteArray("A\xe7\xe3o"));
    EXPECT_EQ(FromWindows1252(bytes), text);
}

TEST(Windows1252, TheRange80To9F)
{
    // Code page table for 0x80-0x9F; the five undefined bytes read as C1 controls.
    const char16_t expected[32] = {
        u'€', 0x81, u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š', u'‹', u'Œ', 0x8D, u'Ž', 0x8F,
        0x90, u'‘', u'’', u'“', u'”', u'•', u'–', u'—', u'˜', u'™', u'š', u'›', u'œ', 0x9D, u'ž', u'Ÿ'};
    for (int b = 0x80; b <= 0x9F; ++b) {
        const QByteArray byte(1, static_cast<char>(b));
        const QString decoded = FromWindows1252(byte);
        ASSERT_EQ(decoded.size(), 1);
        EXPECT_EQ(decoded[0].unicode(), expected[b - 0x80]) << std::hex << b;
        EXPECT_EQ(ToWindows1252(decoded), byte) << std::hex << b;
    }
}

TEST(Windows1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(ToWindows1252(FromWindows1252(all)), all);
}

TEST(Windows1252, CharactersOutsideBecomeQuestionMarks)
{
    EXPECT_EQ(ToWindows1252(QStringLiteral("a\u0080b")), QByteArray("a?b"));  // U+0080 is not €
    EXPECT_EQ(ToWindows1252(QStringLiteral("Ωx")), QByteArray("?x"));
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("\xF0\x9F\x98\x80!")), QByteArray("?!"));  // one emoji
}

TEST(Utf8, RoundTripAndByteOrderMark)
{
    const QString text = QStringLiteral("Operação não é válida – €");
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_EQ(ToUtf8(QStringLiteral("ç")), QByteArray("\xc3\xa7"));
    EXPECT_EQ(FromUtf8(QByteArray("\xEF\xBB\xBF<a/>")), QStringLiteral("<a/>"));
    EXPECT_EQ(FromUtf8(QByteArray("a\xff")), QStringLiteral("a\uFFFD"));
}

} // namespace
