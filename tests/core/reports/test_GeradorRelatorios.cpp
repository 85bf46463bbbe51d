// The report designer: edits of the layout's tables shown at once in the preview over the
// caller's data, refused values put back, the save rule on closing ("Deseja salvar as
// alterações?": Yes saves, No leaves, Cancel stays) and a failed save that keeps it open.
#include "ReportsFixture.h"

#include "core/reports/U_GeradorRelatorios.h"
#include "platform/report/ReportViewer.h"
#include "platform/values/Exceptions.h"

#include <QTableWidget>

using namespace torka;
using namespace torka::report;
using namespace torka::reports;

namespace {

const QString Pergunta = QStringLiteral("Deseja salvar as alterações?");

class GeradorRelatoriosTest : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        nota.AddRecord({Variant(4711), Variant(QStringLiteral("CLIENTE BETA"))});
    }
    // A layout with one band holding the invoice number.
    static StoredLayout layoutInicial()
    {
        StoredLayout l;
        l.Name = QStringLiteral("NF VENDA");
        StoredBand b{QStringLiteral("cabecalho"), BandKind::Title, 20};
        StoredBox c;
        c.Kind = StoredBoxKind::Field;
        c.Name = QStringLiteral("txtNumero");
        c.Width = 40;
        c.Height = 6;
        c.Pipeline = QStringLiteral("RBpp_NotaFiscal");
        c.Field = QStringLiteral("NUMERO_DOCUMENTO");
        b.Boxes.push_back(c);
        l.Bands.push_back(b);
        return l;
    }
    static QString textoVisualizado(TF_GeradorRelatorios& g)
    {
        return g.Visualizacao->PageCount() == 0 ? QString() : g.Visualizacao->Pages().PageTexts(0).join(u'|');
    }

    RecordPipeline nota{{QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("RAZAO_SOCIAL")}};
    std::vector<StoredLayout> salvos;
};

TEST_F(GeradorRelatoriosTest, EditsShowInThePreviewAndBadValuesArePutBack)
{
    TF_GeradorRelatorios g(layoutInicial(), {{QStringLiteral("RBpp_NotaFiscal"), &nota}});
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Gerador de Relatórios"));
    EXPECT_EQ(g.lblSituacao->text(), QStringLiteral("1 página(s)."));
    EXPECT_EQ(textoVisualizado(g), QStringLiteral("4711"));
    EXPECT_FALSE(g.Modified());

    g.NovaCaixa();
    ASSERT_EQ(g.gridCaixas->rowCount(), 2);
    g.gridCaixas->item(1, 0)->setText(QStringLiteral("campo"));  // the kind, letter case ignored
    g.gridCaixas->item(1, 2)->setText(QStringLiteral("50"));
    g.gridCaixas->item(1, 7)->setText(QStringLiteral("RBpp_NotaFiscal"));
    g.gridCaixas->item(1, 8)->setText(QStringLiteral("RAZAO_SOCIAL"));
    EXPECT_TRUE(g.Modified());
    EXPECT_EQ(textoVisualizado(g), QStringLiteral("4711|CLIENTE BETA"));
    const StoredBox& caixa = g.Layout().Bands[0].Boxes[1];
    EXPECT_EQ(caixa.Kind, StoredBoxKind::Field);
    EXPECT_EQ(caixa.Left, 50);

    g.gridCaixas->item(1, 4)->setText(QStringLiteral("larga"));
    EXPECT_EQ(g.gridCaixas->item(1, 4)->text(), QStringLiteral("30"));
    EXPECT_TRUE(g.lblSituacao->text().contains(QStringLiteral("larga")));
    g.gridBandas->item(0, 1)->setText(QStringLiteral("Rodapé"));
    EXPECT_EQ(g.Layout().Bands[0].Kind, BandKind::Title);
    EXPECT_TRUE(g.lblSituacao->text().contains(QStringLiteral("Rodapé de página")));

    // Data the designer has none for (the retention receipt) previews empty, not as an error.
    g.gridCaixas->item(1, 7)->setText(QStringLiteral("RBpp_Imprime_Comprovante_Retencao"));
    EXPECT_EQ(textoVisualizado(g), QStringLiteral("4711|"));
    EXPECT_EQ(g.lblSituacao->text(), QStringLiteral("1 página(s)."));
    g.OnSave = [&](const StoredLayout& l) { salvos.push_back(l); };
    dialogs.ExpectMessage(Pergunta, ui::mrNo);
    EXPECT_TRUE(g.CloseQuery());
    EXPECT_TRUE(salvos.empty());
}

TEST_F(GeradorRelatoriosTest, ClosingAChangedLayoutAsksAndAFailedSaveKeepsTheDesignerOpen)
{
    TF_GeradorRelatorios g(layoutInicial(), {{QStringLiteral("RBpp_NotaFiscal"), &nota}});
    EXPECT_TRUE(g.CloseQuery());  // unchanged: no question
    g.NovaBanda();
    EXPECT_EQ(g.Layout().Bands.size(), 2u);

    dialogs.ExpectMessage(Pergunta, ui::mrCancel);
    EXPECT_FALSE(g.CloseQuery());

    bool falha = true;
    g.OnSave = [&](const StoredLayout& l) {
        if (falha)
            throw Exception(QStringLiteral("ORA-00054: resource busy"));
        salvos.push_back(l);
    };
    dialogs.ExpectMessage(Pergunta, ui::mrYes);
    // The engine's words reach the clerk in Portuguese, the code kept.
    dialogs.ExpectMessage(QStringLiteral("Não foi possível salvar o layout: ORA-00054: o registro está em uso por outra "
                                         "estação; tente novamente"));
    EXPECT_FALSE(g.CloseQuery());
    EXPECT_TRUE(g.Modified());

    falha = false;
    dialogs.ExpectMessage(Pergunta, ui::mrYes);
    EXPECT_TRUE(g.CloseQuery());
    ASSERT_EQ(salvos.size(), 1u);
    EXPECT_EQ(salvos[0].Bands.size(), 2u);
    EXPECT_EQ(salvos[0].Name, QStringLiteral("NF VENDA"));
    // What was saved reads back as it was drawn.
    EXPECT_EQ(ReadStoredLayout(WriteStoredLayout(salvos[0]), QStringLiteral("NF VENDA")), salvos[0]);
}

} // namespace
