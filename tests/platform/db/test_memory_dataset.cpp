#include "platform/db/MemoryDataset.h"

#include "platform/values/Exceptions.h"

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::db;

namespace {

// The return list of the bank return screen, as the readers fill it.
class ReturnList : public ::testing::Test {
protected:
    ReturnList()
    {
        list.Name = QStringLiteral("Q_Retorno");
        list.AddField(QStringLiteral("ID"), FieldType::Float);
        list.AddField(QStringLiteral("SITUACAO"), FieldType::String, 26);
        list.AddField(QStringLiteral("CAMPO_TOTAL"), FieldType::String, 51);
        list.AddField(QStringLiteral("BANCO"), FieldType::Float);
        list.AddField(QStringLiteral("VALOR_PAGAMENTO"), FieldType::Float);
        list.AddField(QStringLiteral("DATA_PAGAMENTO"), FieldType::DateTime);
        list.AddField(QStringLiteral("TIPO"), FieldType::String, 1);
        list.Open();
        list.Append();
    }
    MemoryDataset list;
};

struct Conversion {
    const char* field;
    Variant input;
    Variant stored;     // Null: the field is empty
    const char* text;   // AsString afterwards
};

void PrintTo(const Conversion& c, std::ostream* os) { *os << c.field << " " << c.input.AsString().toStdString(); }


class Conversions : public ReturnList, public ::testing::WithParamInterface<Conversion> {};

TEST_P(Conversions, FollowTheColumnType)
{
    const Conversion& c = GetParam();
    Field& field = list.FieldByName(QString::fromUtf8(c.field));
    field.SetValue(c.input);
    EXPECT_EQ(field.Value(), c.stored) << c.field;
    EXPECT_EQ(field.AsString(), QString::fromUtf8(c.text)) << c.field;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Conversions,
    ::testing::Values(
        Conversion{"SITUACAO", "OK", "OK", "OK"},
        // Text is cut to the column's width.
        Conversion{"TIPO", "DT", "D", "D"},
        Conversion{"SITUACAO", "REJEITADO POR FALTA DE SALDO NA CONTA", "REJEITADO POR FALTA DE SAL", "REJEITADO POR FALTA DE SAL"},
        // Text into a number column is converted; empty text empties it.
        Conversion{"BANCO", "033", 33.0, "33"},
        Conversion{"BANCO", "", Variant(), ""},
        Conversion{"BANCO", "  ", Variant(), ""},
        Conversion{"VALOR_PAGAMENTO", "1234,56", 1234.56, "1234,56"},
        Conversion{"ID", 7, 7.0, "7"},
        // Numbers into text columns are written with the library's decimal separator.
        Conversion{"SITUACAO", 12.5, "12,5", "12,5"},
        Conversion{"DATA_PAGAMENTO", "05/01/2024", DateTime::fromDate(2024, 1, 5), "05/01/2024"},
        Conversion{"DATA_PAGAMENTO", "", Variant(), ""}));

TEST_F(ReturnList, TextThatIsNotANumberRaisesAConversionError)
{
    for (const char* text : {"12a", "abc", "1,2,3"}) {
        EXPECT_THROW(list.FieldByName(QStringLiteral("BANCO")).SetAsString(QString::fromUtf8(text)), EConvertError)
            << text;
        EXPECT_TRUE(list.FieldByName(QStringLiteral("BANCO")).IsNull()) << text;
    }
    EXPECT_THROW(list.FieldByName(QStringLiteral("DATA_PAGAMENTO")).SetAsString(QStringLiteral("32/01/2024")),
                 EConvertError);
}

TEST_F(ReturnList, RowsStayInMemoryAndReopeningEmptiesTheList)
{
    list.FieldByName(QStringLiteral("ID")).SetAsInteger(1);
    list.Post();
    list.Append();
    list.FieldByName(QStringLiteral("ID")).SetAsInteger(3);
    list.Post();
    list.First();
    EXPECT_EQ(list.RecordCount(), 2);
    EXPECT_EQ(list.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
    list.Delete();
    EXPECT_EQ(list.FieldByName(QStringLiteral("ID")).AsInteger(), 3);
    list.Close();
    list.Open();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.FieldCount(), 7);
}

} // namespace
