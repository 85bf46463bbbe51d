// The client's text routines.
#include "finance/boletos/registration/FMXUtils.h"

#include "platform/values/Exceptions.h"

#include <gtest/gtest.h>

using torka::plugboleto::TFMXUtils;

TEST(FMXUtils, ReplaceHexToStringKeepsTheLastTwoDigitsOfEachEscape)
{
    struct Case {
        QString in, out;
    };
    const Case cases[] = {
        {QStringLiteral(R"(Jos\u00e9)"), QStringLiteral("José")},
        {QStringLiteral(R"(a\u2013b)"), QStringLiteral("a") + QChar(0x13) + QStringLiteral("b")},
        {QStringLiteral(R"(\u00C7\u00c7 \u00C7)"), QStringLiteral("ÇÇ Ç")},
        {QStringLiteral("sem escapes"), QStringLiteral("sem escapes")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFMXUtils::ReplaceHexToString(c.in), c.out) << qPrintable(c.in);
    EXPECT_THROW(TFMXUtils::ReplaceHexToString(QStringLiteral(R"(x\u00g1)")), torka::Exception);
    EXPECT_THROW(TFMXUtils::ReplaceHexToString(QStringLiteral(R"(x\u00)")), torka::Exception);
}

TEST(FMXUtils, HexRoundTripDropsTheFirstCharacterAndKeepsAHundred)
{
    EXPECT_EQ(TFMXUtils::StringToHex(QStringLiteral("A\n")), QStringLiteral("410A"));
    EXPECT_EQ(TFMXUtils::StringToHex(QStringLiteral("é")), QStringLiteral("E9"));
    EXPECT_EQ(TFMXUtils::HexToString(QStringLiteral("58414243")), QStringLiteral("ABC"));
    EXPECT_EQ(TFMXUtils::HexToString(TFMXUtils::StringToHex(QString(150, u'x'))).size(), 100);
}

TEST(FMXUtils, RemoveAcentoGivesAscii)
{
    struct Case {
        QString in, out;
    };
    const Case cases[] = {
        {QStringLiteral("Ação Cobrança ÂÊÔ àèìòù"), QStringLiteral("Acao Cobranca AEO aeiou")},
        {QStringLiteral("Ñandú über Æsir"), QStringLiteral("Nandu uber AEsir")},
        {QStringLiteral("“aspas” – traço"), QStringLiteral("\"aspas\" - traco")},
        {QStringLiteral("Ł€"), QStringLiteral("??")},
        {QStringLiteral("plain 123."), QStringLiteral("plain 123.")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFMXUtils::RemoveAcento(c.in), c.out) << qPrintable(c.in);
    EXPECT_EQ(TFMXUtils::ReplaceCommaText(QStringLiteral(R"("a","b")")), QStringLiteral("a,b"));
}
