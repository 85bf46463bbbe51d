// The kit screen's freight letters: the CT-e ticked on its CT-e page print through the shared
// routines with the screen's selection and buttons (a refused CT-e warned, the preview shown,
// the buttons on again), and their purchase invoices follow.
#include "FreteFixture.h"

#include "core/reports/U_Preview.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/servicos/ServicosBancoKit.h"
#include "platform/report/ReportViewer.h"
#include "ui_U_eDoc_Nativo.h"

#include <QApplication>

namespace torka::edoc::testing {
namespace {

// Drives the CT-e page of the kit screen from ticked rows to printed freight letters and on to the
// purchase invoices generated from them. The fixture builds the screen only after pointing the
// kit's configuration and temporary folders into the test's own directory. The test puts its own
// selection in Q_Cte, queues the dialogs it expects, prints, and then generates the invoices with
// that selection still open.
class CartaFreteKitTest : public FreteTest {
protected:
    void SetUp() override
    {
        FreteTest::SetUp();
        DefinePastaConfiguracaoKit(dir.filePath(QStringLiteral("config")));
        DefinePastaTemporariaKit(dir.filePath(QStringLiteral("tmp")));
        tela = std::make_unique<TF_eDoc_Nativo>(nullptr, net::Transport{}, SpoolerFormularios{});
    }
    void TearDown() override
    {
        // The screen goes first, while the folders and the base fixture it was built on are still
        // in place.
        tela.reset();
        DefinePastaConfiguracaoKit(QString());
        DefinePastaTemporariaKit(QString());
        FreteTest::TearDown();
    }
    std::unique_ptr<TF_eDoc_Nativo> tela;
};

TEST_F(CartaFreteKitTest, TheTickedCTeOfTheCTePagePrintTheirLettersAndPurchaseInvoices)
{
    ui::PageControl* pc = tela->tela->PageControl1;
    pc->setTabVisible(pc->indexOf(tela->tela->TabSheetCTe), true);
    pc->setCurrentWidget(tela->tela->TabSheetCTe);
    tela->Q_Cte.Close();
    // SEL is computed here as the tick: 61 and 63 come back '1', the other CT-e '0'.
    tela->Q_Cte.SQL().SetText(QStringLiteral(
        "SELECT ID_CTE, CASE WHEN ID_CTE IN (61, 63) THEN '1' ELSE '0' END SEL FROM TORKA_FIS.CTE ORDER BY ID_CTE"));
    tela->Q_Cte.Open();
    int paginas = 0;
    bool botoesDuranteVista = true;
    dialogs.ExpectMessage(QStringLiteral("O CT-e 302 Não esta com situação Autorizada! Por favor Verifique."));
    // Runs while the preview is open, the only moment when the page count and the disabled button
    // can be seen; Close then lets the print call go on.
    dialogs.ExpectModal(QStringLiteral("F_Preview"), [&](ui::Form& form) {
        QApplication::processEvents();
        paginas = static_cast<reports::TF_Preview&>(form).ppViewer1->PageCount();
        botoesDuranteVista = tela->tela->btnEnvia->isEnabled();
        form.Close();
    });
    tela->cartaFrete->imprimeCartaFrete(false);
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
    EXPECT_EQ(paginas, 1);
    EXPECT_FALSE(botoesDuranteVista);
    EXPECT_TRUE(tela->tela->btnEnvia->isEnabled());
    tela->cartaFrete->geraNotaEntradaCartaFrete();
    // Count and highest sequence are joined in one value, so 1:101 means a single invoice whose
    // letter sequence is 101.
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) || ':' || MAX(SEQUENCIAL_CARTA_FRETE) FROM TORKA_MAT.NOTA_ENTRADA")),
              u"1:101");
}

} // namespace
} // namespace torka::edoc::testing
