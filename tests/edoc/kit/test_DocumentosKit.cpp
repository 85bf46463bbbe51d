// The kit screen's "Documentos" and "Exportar para Excel", clicked: on the NF-e page an
// authorised note whose boletos are refused (no open title) gets its pallet voucher previewed,
// four copies on four pages, and the buttons are on again; the load list, a plain data grid,
// goes to a spreadsheet whose sheet is read back.
#include "KitServicosFixture.h"

#include "core/U_TORKA_Telas.h"
#include "core/reports/PlanilhaXlsx.h"
#include "core/reports/U_Preview.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>

namespace torka::edoc {
namespace {

using namespace torka::edoc::testing;

// Clicks two buttons of the kit screen and checks what comes out of them, each on a page shown
// alone. Both tests take the same road: one query of the screen reopened with the test's own
// SELECT, the expected dialogs registered on dialogs, then the Click. The expectations have to
// come before the Click, because the dialogs are answered while it runs. What can be seen only
// while a modal is open is copied to locals inside its callback and asserted afterwards.
class DocumentosKitTest : public KitServicosTest {
protected:
    void SoPagina(QWidget* pagina)
    {
        Ui::TF_eDoc_Nativo& u = *Tela().tela;
        ui::PageControl* paginas = u.PageControl1;
        // The index is looked up for each page because setTabVisible takes an index, so the order
        // of the tabs does not matter here. A page left out of this list would keep whatever
        // visibility it had.
        for (QWidget* p : {static_cast<QWidget*>(u.TabSheetCTe), static_cast<QWidget*>(u.TabSheetViagem),
                           static_cast<QWidget*>(u.TabSheetMDFe), static_cast<QWidget*>(u.TabSheetNFSe),
                           static_cast<QWidget*>(u.TabSheetNFe), static_cast<QWidget*>(u.TabSheetRomaneio)})
            paginas->setTabVisible(paginas->indexOf(p), p == pagina);
        paginas->setCurrentWidget(pagina);
    }
};

TEST_F(DocumentosKitTest, DocumentosOnTheNFePagePreviewsThePalletVoucher)
{
    ExecutaComoDono({"INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO) VALUES (2, 4402)",
                     "INSERT INTO TORKA_VEN.VALE_PALLET (ID_VALE_PALLET, SEQUENCIAL_PEDIDO, TIPO_PALLET, QUANTIDADE) VALUES (1, 2, 'PBR', 10)"});
    TF_eDoc_Nativo& t = Tela();
    SoPagina(t.tela->TabSheetNFe);
    t.Q_NFe.Close();
    // The SQL is replaced between Close and Open, so note 7002 is the one row the button can work
    // on, whatever the screen had queried.
    t.Q_NFe.SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7002"));
    t.Q_NFe.Open();
    QString relatorio;
    int paginas = 0;
    bool desligado = false;
    dialogs.ExpectMessage(QStringLiteral("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito direto no "
                                         "programa de Títulos a Receber."));
    dialogs.ExpectModal(QStringLiteral("F_Preview"), [&](ui::Form& form) {
        // Queued events run first, so that the viewer is read after the work left pending at its
        // opening.
        QApplication::processEvents();
        auto& f = static_cast<reports::TF_Preview&>(form);
        relatorio = f.ppViewer1->TheReport()->Name;
        paginas = f.ppViewer1->PageCount();
        // Has to be read in here: by the time Click returns the button is enabled again.
        desligado = !t.tela->btnEnvia->isEnabled();
        // Ends the modal, without which Click would not return.
        form.Close();
    });
    t.tela->btnDocumentos->Click();
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(u'\n').toStdString();
    EXPECT_EQ(relatorio, QStringLiteral("ValePallet"));
    EXPECT_EQ(paginas, 4);
    EXPECT_TRUE(desligado) << "the buttons are off while the documents print";
    EXPECT_TRUE(t.tela->btnEnvia->isEnabled());
}

TEST_F(DocumentosKitTest, TheLoadListGoesToASpreadsheet)
{
    reports::InstalaExportacaoDeGrades();
    TF_eDoc_Nativo& t = Tela();
    SoPagina(t.tela->TabSheetRomaneio);
    t.Q_Romaneio.Close();
    t.Q_Romaneio.SQL().SetText(QStringLiteral(
        "SELECT '0' SEL, NF.NUMERO_DOCUMENTO, NF.RAZAO_SOCIAL, NF.VALOR_TOTAL, 0 PESO_BRUTO, 500 SEQUENCIAL_ROMANEIO, "
        "NF.ID_NOTA_FISCAL FROM TORKA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL BETWEEN 7001 AND 7005 ORDER BY NF.ID_NOTA_FISCAL"));
    t.Q_Romaneio.Open();
    const QString arquivo = dir.filePath(QStringLiteral("carga.xlsx"));
    dialogs.ExpectSaveFile(arquivo).ExpectMessage(QStringLiteral("Exportação do grid concluída."));
    t.tela->btnExportaRomaneioExcel->Click();
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    QProcess unzip;
    // With -p the zip entry goes to standard output, so nothing is unpacked on disk.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, QStringLiteral("xl/worksheets/sheet1.xml")});
    unzip.waitForFinished(30000);
    const QString folha = QString::fromUtf8(unzip.readAllStandardOutput());
    // One heading row and the notes 7001 to 7005 make 6.
    EXPECT_EQ(folha.count(QStringLiteral("<row ")), 1 + 5) << folha.toStdString();
    torka::DefineEscritorPlanilha({});
}

} // namespace
} // namespace torka::edoc
