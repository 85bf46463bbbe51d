#include "platform/values/Exceptions.h"
#include "platform/values/Variant.h"

#include <gtest/gtest.h>

using namespace torka;

namespace {

TEST(Variant, KnowsItsType)
{
    const struct {
        Variant value;
        VarType type;
    } cases[] = {{Variant(), VarType::Null},
                 {Variant(true), VarType::Boolean},
                 {Variant(42), VarType::Integer},
                 {Variant(std::int64_t{1} << 40), VarType::Int64},
                 {Variant(2.5), VarType::Double},
                 {Variant(Currency::fromCents(150)), VarType::Currency},
                 {Variant(DateTime(45000)), VarType::DateTime},
                 {Variant("texto"), VarType::String},
                 {Variant::blob("\x01\x02"), VarType::Blob}};
    for (const auto& c : cases)
        EXPECT_EQ(c.value.type(), c.type) << VarTypeName(c.type);
    EXPECT_TRUE(Variant::null().isNull());
    EXPECT_TRUE(Variant(1.5).isNumeric());
    EXPECT_FALSE(Variant("1").isNumeric());
    EXPECT_EQ(Variant(1), Variant(1));
    EXPECT_NE(Variant(1), Variant(std::int64_t{1}));  // same value, other type
}

TEST(Variant, AsString)
{
    EXPECT_EQ(Variant().AsString(), "");
    EXPECT_EQ(Variant(true).AsString(), "True");
    EXPECT_EQ(Variant(-15).AsString(), "-15");
    EXPECT_EQ(Variant(1234.5).AsString(), "1234,5");
    EXPECT_EQ(Variant(Currency::fromString("10,50")).AsString(), "10,5");
    EXPECT_EQ(Variant(DateTime::fromDate(2025, 3, 7)).AsString(), "07/03/2025");
    EXPECT_EQ(Variant(DateTime::fromParts({2025, 3, 7, 8, 0, 0, 0})).AsString(),
              "07/03/2025 08:00:00");
    EXPECT_EQ(Variant::blob("Jos\xe9").AsString(), QStringLiteral("José"));
}

TEST(Variant, NumbersFromEachType)
{
    EXPECT_EQ(Variant().AsFloat(), 0.0);
    EXPECT_EQ(Variant(true).AsInteger(), -1);
    EXPECT_EQ(Variant(false).AsFloat(), 0.0);
    EXPECT_EQ(Variant("1.234,5").AsFloat(), 1234.5);
    EXPECT_EQ(Variant(" 42 ").AsInteger(), 42);
    EXPECT_EQ(Variant("12,7").AsInteger(), 13);
    EXPECT_EQ(Variant(2.5).AsInteger(), 2);  // halves to even
    EXPECT_EQ(Variant(3.5).AsInteger(), 4);
    EXPECT_EQ(Variant(Currency::fromString("2,5")).AsInteger(), 2);
    EXPECT_EQ(Variant(Currency::fromString("-3,5")).AsInt64(), -4);
    EXPECT_EQ(Variant(Currency::fromString("2,5001")).AsInteger(), 3);
    EXPECT_EQ(Variant(std::int64_t{5000000000}).AsInt64(), 5000000000);
    EXPECT_EQ(Variant(DateTime(45000.75)).AsFloat(), 45000.75);
    EXPECT_EQ(Variant("0,1").AsCurrency(), Currency::fromString("0,1"));
    EXPECT_EQ(Variant(0.1 + 0.2).AsCurrency(), Currency::fromString("0,3"));
    EXPECT_EQ(Variant(7).AsCurrency(), Currency::fromInt(7));
}

TEST(Variant, BooleansAndDates)
{
    EXPECT_FALSE(Variant().AsBoolean());
    EXPECT_TRUE(Variant(5).AsBoolean());
    EXPECT_FALSE(Variant(0.0).AsBoolean());
    EXPECT_TRUE(Variant("TRUE").AsBoolean());
    EXPECT_FALSE(Variant("false").AsBoolean());
    EXPECT_TRUE(Variant("-1").AsBoolean());
    EXPECT_EQ(Variant("07/03/2025").AsDateTime(), DateTime::fromDate(2025, 3, 7));
    EXPECT_EQ(Variant(45000).AsDateTime(), DateTime(45000));
    EXPECT_EQ(Variant(0.25).AsDateTime(), DateTime::fromTime(6, 0, 0));
    EXPECT_EQ(Variant::blob("abc").AsBlob(), QByteArray("abc"));
    EXPECT_EQ(Variant(QStringLiteral("ção")).AsBlob(), QByteArray("\xe7\xe3o"));
}

QString messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

TEST(Variant, FailedConversionsRaiseWithClearMessages)
{
    const struct {
        std::function<void()> action;
        const char* message;
    } cases[] = {
        {[] { Variant("abc").AsFloat(); }, "'abc' não é um valor de ponto flutuante válido"},
        {[] { Variant("abc").AsInteger(); }, "'abc' não é um valor de ponto flutuante válido"},
        {[] { Variant("abc").AsCurrency(); }, "'abc' não é um valor monetário válido"},
        {[] { Variant("31/02/2024").AsDateTime(); }, "'31/02/2024' não é uma data e hora válida"},
        {[] { Variant("talvez").AsBoolean(); }, "'talvez' não é um valor booleano válido"},
        {[] { Variant().AsDateTime(); },
         "Não foi possível converter variant do tipo (Null) para o tipo (Date)"},
        {[] { Variant(true).AsDateTime(); },
         "Não foi possível converter variant do tipo (Boolean) para o tipo (Date)"},
        {[] { Variant::blob("x").AsInteger(); },
         "Não foi possível converter variant do tipo (Blob) para o tipo (Integer)"},
        {[] { Variant(3).AsBlob(); },
         "Não foi possível converter variant do tipo (Integer) para o tipo (Blob)"},
        {[] { Variant(std::int64_t{1} << 40).AsInteger(); },
         "Estouro de capacidade na conversão de variant do tipo (Int64) para o tipo (Integer)"},
        {[] { Variant(1e300).AsInt64(); },
         "Estouro de capacidade na conversão de variant do tipo (Double) para o tipo (Int64)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(messageOf(c.action), QString::fromUtf8(c.message));
}

} // namespace
