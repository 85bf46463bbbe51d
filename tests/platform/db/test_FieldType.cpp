// The field types of declared column types, as every open of a query asks them.
#include "platform/db/FieldType.h"

#include <gtest/gtest.h>

using namespace torka::db;

namespace {

struct Declared {
    const char* text;
    FieldType type;
    int size;
    int scale;
};

// Texts that differ only a little must not share an answer.
constexpr Declared kDeclared[] = {
    {"NUMBER(15,2)", FieldType::Float, 0, 2},    {"number(15,2)", FieldType::Float, 0, 2},
    {" NUMBER(15, 3) ", FieldType::Float, 0, 3},  {"NUMBER(15)", FieldType::Float, 0, -1},
    {"NUMBER", FieldType::Float, 0, -1},          {"VARCHAR2(40)", FieldType::String, 40, -1},
    {"VARCHAR2(41)", FieldType::String, 41, -1},  {"varchar2(40 char)", FieldType::String, 40, -1},
    {"CHAR(1)", FieldType::String, 1, -1},        {"CLOB", FieldType::Memo, 0, -1},
    {"LONG", FieldType::Memo, 0, -1},             {"LONG RAW", FieldType::Blob, 0, -1},
    {"DATE", FieldType::DateTime, 0, -1},         {"TIMESTAMP(6)", FieldType::DateTime, 0, -1},
    {"RAW(16)", FieldType::Blob, 0, -1},          {"INTEGER", FieldType::Integer, 0, -1},
    {"BOOLEAN", FieldType::Boolean, 0, -1},       {"MONEY", FieldType::Currency, 0, -1},
    {"", FieldType::Unknown, 0, -1},              {"   ", FieldType::Unknown, 0, -1},
};

void expectAll(const char* round)
{
    for (const Declared& d : kDeclared) {
        const DeclaredType got = fieldTypeOfDeclared(QString::fromUtf8(d.text));
        EXPECT_EQ(got.type, d.type) << round << " '" << d.text << "'";
        EXPECT_EQ(got.size, d.size) << round << " '" << d.text << "'";
        EXPECT_EQ(got.scale, d.scale) << round << " '" << d.text << "'";
    }
}

} // namespace

// Asked again (the answers are kept), and again after more distinct texts than are kept.
TEST(FieldTypeOfDeclared, GivesEachTextItsOwnTypeEveryTimeItIsAsked)
{
    expectAll("first");
    expectAll("again");
    for (int n = 1; n <= 1500; ++n)
        EXPECT_EQ(fieldTypeOfDeclared(QStringLiteral("VARCHAR2(%1)").arg(n)).size, n);
    expectAll("after many others");
}
