// The designer road of the invoice layouts: refused without a description, opened on the row
// named by it, saved into that row's LAYOUT (read back by another connection, as the print of
// another workstation reads it), and a layout drawn by another engine refused by name.
#include "../EdocFixture.h"

#include "core/reports/U_GeradorRelatorios.h"
#include "edoc/frame/layout/EditorLayoutNotaFiscal.h"
#include "edoc/server/formulario/NotasFormulario.h"
#include "platform/report/ReportViewer.h"

namespace torka::edoc::testing {
namespace {

using namespace torka::report;

// Fixture of the designer tests: it seeds one layout row with an empty LAYOUT and one holding text
// of another engine, and keeps a one-row pipeline standing in for the invoice data the designer
// previews.
class EditorLayoutTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        // LAYOUT is left out, so row 5 starts with no drawing and the designer has to open on an
        // empty one.
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO) VALUES (5, 'NF VENDA')"));
        // The text of row 6 is not XML; its first word is checked again at the end of the first
        // test.
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) VALUES "
                                       "(6, 'ANTIGO', 'object ppReport1: TppReport')"));
        nota.AddRecord({Variant(321)});
    }
    RecordPipeline nota{{QStringLiteral("NUMERO_DOCUMENTO")}};
};

TEST_F(EditorLayoutTest, ANewLayoutIsDrawnOverTheInvoiceDataAndSavedIntoItsRow)
{
    // The expected message is queued before the call that raises it. A description of one space
    // counts as blank.
    dialogs.ExpectMessage(QStringLiteral("É necessário preencher o campo Descrição! Por favor, verifique!"));
    EXPECT_FALSE(AbreGeradorLayoutNotaFiscal(QStringLiteral(" "), {}));

    // This body runs while the designer is open, inside the AbreGeradorLayoutNotaFiscal call
    // further down.
    dialogs.ExpectModal(QStringLiteral("F_GeradorRelatorios"), [&](ui::Form& f) {
        auto& g = static_cast<reports::TF_GeradorRelatorios&>(f);
        EXPECT_EQ(g.Layout().Name, QStringLiteral("NF VENDA"));
        g.NovaBanda();
        g.NovaCaixa();
        g.gridCaixas->item(0, 0)->setText(QStringLiteral("Campo"));
        g.gridCaixas->item(0, 7)->setText(PipelineNotaFiscal);
        g.gridCaixas->item(0, 8)->setText(QStringLiteral("NUMERO_DOCUMENTO"));
        // The preview reads the value through pipeline and field, so 321 from the fixture's record
        // appears before anything is saved.
        EXPECT_EQ(g.Visualizacao->Pages().PageTexts(0), QStringList{QStringLiteral("321")});
        dialogs.ExpectMessage(QStringLiteral("Deseja salvar as alterações?"), ui::mrYes);
        g.Close();
    });
    EXPECT_TRUE(AbreGeradorLayoutNotaFiscal(QStringLiteral("NF VENDA"), {{PipelineNotaFiscal, &nota}}));

    // Another connection sees only committed data, so this also proves that the save was
    // committed.
    const QString gravado = ValorEmOutraConexao(
        QStringLiteral("SELECT LAYOUT FROM TORKA_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = 5"));
    EXPECT_TRUE(gravado.startsWith(QStringLiteral("<?xml"))) << gravado.toStdString();
    const StoredLayout lido = CarregaLayoutNotaFiscal(5);
    ASSERT_EQ(lido.Bands.size(), 1u);
    EXPECT_EQ(lido.Bands[0].Boxes[0].Field, QStringLiteral("NUMERO_DOCUMENTO"));
    // Saving row 5 must leave the neighbouring row as it was.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT LAYOUT FROM TORKA_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = 6"))
                    .AsString()
                    .startsWith(QStringLiteral("object")));
}

TEST_F(EditorLayoutTest, ALayoutOfAnotherEngineDoesNotOpen)
{
    // With nullopt no text is given here; the recorded call is inspected afterwards instead.
    dialogs.ExpectMessage(std::nullopt);
    EXPECT_FALSE(AbreGeradorLayoutNotaFiscal(QStringLiteral("ANTIGO"), {}));
    // An assert, since the next line indexes the first call.
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_TRUE(dialogs.Calls()[0].text.contains(QStringLiteral("\"ANTIGO\""))) << dialogs.Calls()[0].text.toStdString();
}

} // namespace
} // namespace torka::edoc::testing
