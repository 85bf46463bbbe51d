// The receipt choice: at least one document ticked, preview for "Visualiza", print for
// "Imprime", and "Sair" closing with Cancel.
#include "edoc/frame/layout/U_eDoc_Impressao_Comprovantes.h"
#include "platform/ui/ScreenTest.h"
#include "platform/values/Exceptions.h"

#include <QCheckBox>

namespace torka::edoc {
namespace {

// Each case queues a handler that plays the user on the modal form, then runs ShowModal and reads
// the modal result and vVisualiza, which stay readable on the form object after it closes.
class ImpressaoComprovantesTest : public ui::testing::ScreenTest {};

TEST_F(ImpressaoComprovantesTest, TheTickedDocumentsAndTheButtonDecide)
{
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Impressao_Comprovantes"), [&](ui::Form& f) {
        auto& d = static_cast<TF_eDoc_Impressao_Comprovantes&>(f);
        // Both documents start ticked, so the empty choice has to be made by hand.
        EXPECT_TRUE(d.cbxComprovanteEntrega->isChecked() && d.cbxRelacaoCanhotos->isChecked());
        d.cbxComprovanteEntrega->setChecked(false);
        d.cbxRelacaoCanhotos->setChecked(false);
        dialogs.ExpectMessage(QStringLiteral("Não foi selecionado uma opção para impressão!"));
        // EAbort stops the click before the form closes, which is why the same dialog can be
        // corrected and clicked again below.
        EXPECT_THROW(d.B_VisualizaClick(d.B_Imprime), EAbort);
        d.cbxRelacaoCanhotos->setChecked(true);
        // Both buttons share this handler; the button passed as sender decides between printing
        // and preview.
        d.B_VisualizaClick(d.B_Imprime);
    });
    TF_eDoc_Impressao_Comprovantes d;
    EXPECT_EQ(d.ShowModal(), ui::mrOk);
    // B_Imprime was the sender, so the form closes with mrOk and the preview flag stays false.
    EXPECT_FALSE(d.vVisualiza);

    dialogs.ExpectModal(QStringLiteral("F_eDoc_Impressao_Comprovantes"), [&](ui::Form& f) {
        auto& e = static_cast<TF_eDoc_Impressao_Comprovantes&>(f);
        e.B_VisualizaClick(e.B_Visualiza);
    });
    TF_eDoc_Impressao_Comprovantes e;
    EXPECT_EQ(e.ShowModal(), ui::mrOk);
    EXPECT_TRUE(e.vVisualiza);

    dialogs.ExpectModal(QStringLiteral("F_eDoc_Impressao_Comprovantes"), [&](ui::Form& f) {
        static_cast<TF_eDoc_Impressao_Comprovantes&>(f).B_SairClick(nullptr);
    });
    TF_eDoc_Impressao_Comprovantes s;
    EXPECT_EQ(s.ShowModal(), ui::mrCancel);
}

} // namespace
} // namespace torka::edoc
