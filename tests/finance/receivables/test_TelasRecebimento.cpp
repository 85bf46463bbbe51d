// The receipt screens headless: the bank receipt dialog's proposals from the write-off
// type and the company, its refusal of a missing field with the dialog left open, its
// removal of a title, its confirmation, and a picture of it.
#include "RecebimentoFixture.h"

#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Banco.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

#include <QDir>
#include <QTest>

namespace torka::receivables::testing {
namespace {

using namespace receipts;

class TelaRecebimentoBanco : public RecebimentoTest {
public:
    TF_Recebimento_Titulo_Banco* Abre(std::vector<double> titulos)
    {
        PreparaLiquidacao(tipo(2), titulos, 1, base());
        auto* f = new TF_Recebimento_Titulo_Banco(2, 1, base());
        f->show();
        return f;
    }
};

TEST_F(TelaRecebimentoBanco, TheDialogProposesTheTypesAccountAndHistory)
{
    Executa(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET CODIGO_HISTORICO_RECEBIMENTO = 99 WHERE CODIGO_EMPRESA = 1"));
    auto* f = Abre({500, 501, 502});
    EXPECT_EQ(f->Edit3->text(), QStringLiteral("12345"));
    EXPECT_EQ(f->Label12->text(), QStringLiteral("ITAU COBRANCA"));
    EXPECT_EQ(f->Edit5->text(), QStringLiteral("10"));  // the type's history over the company's
    EXPECT_EQ(f->Label13->text(), QStringLiteral("RECEBIMENTO DE TITULOS"));
    EXPECT_EQ(f->Edit6->text(), QStringLiteral("DEP"));
    EXPECT_TRUE(f->Edit6->isReadOnly());
    EXPECT_EQ(f->Edit7->text(), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(f->Label9->text(), QStringLiteral("150,75"));
    EXPECT_EQ(f->DBGrid1->ColumnCount(), 6);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const QImage shot = f->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    const QString folder = qEnvironmentVariable("TORKA_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        shot.save(QDir(folder).filePath("recebimento-titulo-banco.png"));
    }
}

TEST_F(TelaRecebimentoBanco, OneTitleProposesItsNumberAndARemovedTitleLeavesTheTotal)
{
    auto* um = Abre({500});
    EXPECT_EQ(um->Edit7->text(), QStringLiteral("NF-500"));
    um->close();
    auto* f = Abre({500, 501});
    dialogs.ExpectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    f->b_excluiClick();
    EXPECT_EQ(f->Label9->text(), QStringLiteral("50,50"));
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM WORK_RECEBIMENTO")), 1);
}

TEST_F(TelaRecebimentoBanco, AMissingFieldIsRefusedAndTheConfirmationWrites)
{
    auto* f = Abre({500, 501, 502});
    f->Edit6->setText(QString());
    dialogs.ExpectMessage(QStringLiteral("Falta Dados !"));
    f->B_OKClick();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO")), 0);
    f->Edit6->setText(QStringLiteral("DEP"));
    f->B_OKClick();
    EXPECT_EQ(f->Movimentos.size(), 2u);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.RECEBIMENTO_TITULO")), 3);
}

} // namespace
} // namespace torka::receivables::testing
