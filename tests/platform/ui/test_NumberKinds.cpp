// A number reads the same wherever a screen shows it: an amount "1.234,50", a quantity
// "5.120" or "1.234,5", a code "99999", in a grid's cell, a label and a read-only edit, and a
// number edit without decimals shows a code without thousands.
#include "ScreenTest.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/NumEdit.h"
#include "platform/values/Format.h"

namespace torka::ui::testing {
namespace {

TEST(NumberKinds, EachKindHasOneLook)
{
    const struct {
        NumberKind kind;
        double value;
        const char* text;
    } cases[] = {
        {NumberKind::Amount, 1234.5, "1.234,50"},  {NumberKind::Amount, 5120, "5.120,00"},
        {NumberKind::Amount, -0.005, "-0,01"},     {NumberKind::Amount, 0, "0,00"},
        {NumberKind::Quantity, 5120, "5.120"},     {NumberKind::Quantity, 1234.5, "1.234,5"},
        {NumberKind::Quantity, 0.12345, "0,1235"}, {NumberKind::Code, 99999, "99999"},
        {NumberKind::Code, 1234567, "1234567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.kind, c.value), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(FormatNumber(NumberKind::Amount, Currency::fromDouble(1234.5)), QStringLiteral("1.234,50"));
}

class NumberKindsOnScreen : public ScreenTest {};

TEST_F(NumberKindsOnScreen, AGridALabelAndAReadOnlyEditShowANumberAlike)
{
    db::MemoryDataset titulos;
    titulos.AddField(QStringLiteral("VALOR"), db::FieldType::Float).SetScale(2);
    titulos.AddField(QStringLiteral("SALDO"), db::FieldType::Currency);
    titulos.AddField(QStringLiteral("QUANTIDADE"), db::FieldType::Float).SetScale(3);
    titulos.AddField(QStringLiteral("CODIGO_FORNECEDOR"), db::FieldType::Integer);
    titulos.Open();
    titulos.Append();
    titulos.FieldByName(QStringLiteral("VALOR")).SetAsFloat(1234.5);
    titulos.FieldByName(QStringLiteral("SALDO")).SetAsCurrency(Currency::fromDouble(5120));
    titulos.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(5120);
    titulos.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsInteger(99999);
    titulos.Post();
    db::DataSource fonte(&titulos);
    const struct {
        const char* field;
        const char* text;
    } cases[] = {
        {"VALOR", "1.234,50"}, {"SALDO", "5.120,00"}, {"QUANTIDADE", "5.120"}, {"CODIGO_FORNECEDOR", "99999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const QString name = QString::fromLatin1(c.field);
        const db::Field& field = titulos.FieldByName(name);
        EXPECT_EQ(CellText(field, field.Value()), QString::fromUtf8(c.text));
        DBText label;
        label.Bind(&fonte, name);
        EXPECT_EQ(label.text(), QString::fromUtf8(c.text));
        DBEdit edit;
        edit.SetReadOnly(true);
        edit.Bind(&fonte, name);
        // A code read only keeps its digits; a number of another kind reads as in the grid.
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.text));
        // A calculator edit without a format of its screen's, left without the focus, too.
        DBCalcEdit calculo;
        calculo.Bind(&fonte, name);
        if (field.DataType() != db::FieldType::Integer)
            EXPECT_EQ(calculo.text(), QString::fromUtf8(c.text));
    }
    // An edit its screen locks after it showed the field (a title whose boleto is stored) turns
    // to the locked look, and back when opened.
    DBEdit travado;
    travado.Bind(&fonte, QStringLiteral("VALOR"));
    EXPECT_EQ(travado.text(), QStringLiteral("1234,5"));
    travado.setReadOnly(true);
    EXPECT_EQ(travado.text(), QStringLiteral("1.234,50"));
    travado.setReadOnly(false);
    EXPECT_EQ(travado.text(), QStringLiteral("1234,5"));
    // A format its screen gave is its own.
    DBCalcEdit dado;
    dado.SetDisplayFormat(QStringLiteral("0.0"));
    dado.Bind(&fonte, QStringLiteral("VALOR"));
    EXPECT_EQ(dado.text(), QStringLiteral("1234,5"));
}

TEST_F(NumberKindsOnScreen, ANumberEditWithoutDecimalsShowsACodeWithoutThousands)
{
    NumEdit codigo;
    codigo.SetDecimals(0);
    codigo.SetValue(99999);
    EXPECT_EQ(codigo.DisplayText(), QStringLiteral("99999"));
    NumEdit valor;
    valor.SetDecimals(2);
    valor.SetValue(1234.5);
    EXPECT_EQ(valor.DisplayText(), QStringLiteral("1.234,50"));
}

} // namespace
} // namespace torka::ui::testing
