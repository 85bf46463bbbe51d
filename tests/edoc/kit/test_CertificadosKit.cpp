// "Certificados" of the kit screen on the NF-e page: the certificate and guide dialog opens for
// an authorised note with its output note and company, and a note still in processing is
// refused before any dialog.
#include "KitServicosFixture.h"

#include "edoc/frame/certificados/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace torka::edoc {
namespace {

using namespace torka::edoc::testing;

// Brings the screen to the state both tests click from: the NF-e page current and Q_NFe holding
// one chosen note.
class CertificadosKitTest : public KitServicosTest {
protected:
    void NaPaginaNFe(int nota)
    {
        Ui::TF_eDoc_Nativo& u = *Tela().tela;
        ui::PageControl* paginas = u.PageControl1;
        // The other document pages are hidden first, then NF-e is shown and made current.
        for (QWidget* p : {static_cast<QWidget*>(u.TabSheetCTe), static_cast<QWidget*>(u.TabSheetViagem),
                           static_cast<QWidget*>(u.TabSheetMDFe), static_cast<QWidget*>(u.TabSheetNFSe)})
            paginas->setTabVisible(paginas->indexOf(p), false);
        paginas->setTabVisible(paginas->indexOf(u.TabSheetNFe), true);
        paginas->setCurrentWidget(u.TabSheetNFe);
        // The list is closed before its statement changes and opened afterwards, so its single row
        // is the asked note.
        tela->Q_NFe.Close();
        tela->Q_NFe.SQL().SetText(
            QStringLiteral("SELECT ID_NOTA_FISCAL FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(nota));
        tela->Q_NFe.Open();
    }
};

TEST_F(CertificadosKitTest, AnAuthorisedNoteOpensTheDialogForItsOutputNote)
{
    // With 2 here, the output note differs from both company 1 and sequence 7002, so mixed-up
    // fields would fail the checks below.
    ExecutaComoDono("UPDATE TORKA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 7002");
    NaPaginaNFe(7002);
    certificados::NotaDoCertificado vista;
    // The callback runs inside click(): it copies the dialog's note into vista and then cancels
    // the dialog.
    dialogs.ExpectModal(QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao"), [&](ui::Form& f) {
        vista = static_cast<certificados::TF_Rel_Nota_Avulsa_Certificado_Inspecao&>(f).Nota();
        f.AbortModal(ui::mrCancel);
    });
    tela->tela->BtnCertificados->click();
    EXPECT_EQ(vista.SequencialNotaSaida, 7002);
    EXPECT_EQ(vista.NotaSaida, 2);
    EXPECT_EQ(vista.CodigoEmpresa, 1);
}

TEST_F(CertificadosKitTest, ANoteInProcessingIsRefusedBeforeAnyDialog)
{
    NaPaginaNFe(7001);
    dialogs.ExpectMessage(std::nullopt);
    tela->tela->BtnCertificados->click();
    // One call in total means the refusal was shown and no dialog followed; the assertion also
    // guards the index below.
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_TRUE(dialogs.Calls()[0].text.startsWith(QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) 1")))
        << dialogs.Calls()[0].text.toStdString();
}

} // namespace
} // namespace torka::edoc
