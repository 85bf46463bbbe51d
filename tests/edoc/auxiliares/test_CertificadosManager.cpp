// The server-mode manager's "Certificados" clicked on the NF-e page: the certificate and guide
// dialog opens for an authorised note, with the note's output note and the manager's row, and a
// note still in processing is refused before any dialog.
#include "../EdocFixture.h"
#include "../ManagerEmProcesso.h"

#include "edoc/frame/auxiliares/TelasAuxiliaresManager.h"
#include "edoc/frame/certificados/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "edoc/server/U_eDoc.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Exceptions.h"

#include "ui_U_eDoc.h"

namespace torka::edoc::testing {
namespace {

class CertificadosManagerTest : public EdocTest {
protected:
    void NaPaginaNFe(TF_eDoc& t, int nota)
    {
        LigaTelasAuxiliares(t);
        ui::PageControl* paginas = t.tela->PageControl1;
        for (QWidget* p : {static_cast<QWidget*>(t.tela->TabSheetCTe), static_cast<QWidget*>(t.tela->TabSheetViagem),
                           static_cast<QWidget*>(t.tela->TabSheetMDFe), static_cast<QWidget*>(t.tela->TabSheetNFSe)})
            paginas->setTabVisible(paginas->indexOf(p), false);
        t.Q_NFe.Close();
        t.Q_NFe.SQL().SetText(
            QStringLiteral("SELECT ID_NOTA_FISCAL FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(nota));
        t.Q_NFe.Open();
    }
    ManagerEmProcesso manager;
};

TEST_F(CertificadosManagerTest, AnAuthorisedNoteOpensTheDialogForItsOutputNote)
{
    ExecutaComoDono("UPDATE TORKA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 7002");
    TF_eDoc t(nullptr, manager.Transporte());
    NaPaginaNFe(t, 7002);
    certificados::NotaDoCertificado vista;
    dialogs.ExpectModal(QStringLiteral("F_Rel_Nota_Avulsa_Certificado_Inspecao"), [&](ui::Form& f) {
        auto& tela = static_cast<certificados::TF_Rel_Nota_Avulsa_Certificado_Inspecao&>(f);
        vista = tela.Nota();
        EXPECT_EQ(tela.edVias->Text(), u"3");
        tela.AbortModal(ui::mrCancel);
    });
    t.findChild<ui::SpeedButton*>(QStringLiteral("BtnCertificados"))->Click();
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
    EXPECT_EQ(vista.SequencialNotaSaida, 7002);
    EXPECT_EQ(vista.NotaSaida, 2);
    EXPECT_EQ(vista.CodigoEmpresa, 1);
    EXPECT_EQ(vista.Cidade, u"Presidente Prudente");
    EXPECT_EQ(vista.NomeEmpresa, u"FRIGORIFICO DEMO LTDA");
}

TEST_F(CertificadosManagerTest, ANoteInProcessingIsRefusedBeforeAnyDialog)
{
    TF_eDoc t(nullptr, manager.Transporte());
    NaPaginaNFe(t, 7001);
    dialogs.ExpectMessage(std::nullopt);
    // The refusal ends the click silently, as every selection check of the manager does.
    EXPECT_THROW(t.findChild<ui::SpeedButton*>(QStringLiteral("BtnCertificados"))->Click(), EAbort);
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_TRUE(dialogs.Calls()[0].text.startsWith(QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) 1")))
        << dialogs.Calls()[0].text.toStdString();
}

} // namespace
} // namespace torka::edoc::testing
