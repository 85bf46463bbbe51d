// The record dialog over a caller's query on an in-memory database: the three entry methods
// (a new record after each OK until Cancel, one change posted, a consultation that writes
// nothing), the activation without an entry method, and leaving by the window's close.
#include "finance/treasury/C_Detail_Grid.h"

#include "SourceDir.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ScreenTest.h"

#include <QTest>

namespace torka::treasury {
namespace {

// An heir as a screen makes one: two bound edits, the first one named for the focus.
class TF_BancoDetalhe : public TF_Detail_Grid {
public:
    TF_BancoDetalhe(QWidget* owner, db::DataSource* fonte) : TF_Detail_Grid(owner)
    {
        setObjectName(QStringLiteral("F_BancoDetalhe"));
        E_Codigo = Add<ui::DBEdit>(QStringLiteral("E_Codigo"), this);
        E_Codigo->setGeometry(10, 50, 80, 22);
        E_Codigo->Bind(fonte, QStringLiteral("CODIGO_BANCO"));
        E_Nome = Add<ui::DBEdit>(QStringLiteral("E_Nome"), this);
        E_Nome->setGeometry(100, 50, 200, 22);
        E_Nome->Bind(fonte, QStringLiteral("NOME"));
        FirstTabField = E_Codigo;
    }
    ui::DBEdit* E_Codigo;
    ui::DBEdit* E_Nome;
};

class DetailGridTest : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        session = test::seedModel().openInMemory();
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->SetHandle(session);
        database->Execute(QStringLiteral("INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil')"));
        bancos.SQL().SetText(QStringLiteral("SELECT CODIGO_BANCO, NOME FROM TORKA_FIN.BANCO ORDER BY CODIGO_BANCO"));
        gravacao.InsertSQL().SetText(QStringLiteral("INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (:CODIGO_BANCO, :NOME)"));
        gravacao.ModifySQL().SetText(QStringLiteral("UPDATE TORKA_FIN.BANCO SET NOME = :NOME WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
        bancos.SetUpdateObject(&gravacao);
        bancos.Open();
        bancos.FieldByName(QStringLiteral("CODIGO_BANCO")).SetProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
        fonte.SetDataSet(&bancos);
        dialogo = ui::NewForm<TF_BancoDetalhe>(nullptr, &fonte);
    }
    void TearDown() override
    {
        bancos.Close();
        ScreenTest::TearDown();
        database.reset();
    }
    QString Nomes()
    {
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT CODIGO_BANCO || '=' || NOME FROM TORKA_FIN.BANCO ORDER BY CODIGO_BANCO"));
        q.Open();
        QStringList nomes;
        for (; !q.Eof(); q.Next())
            nomes << q.Fields(0).AsString();
        return nomes.join(u',');
    }
    static void Digita(ui::DBEdit* edit, const QString& texto)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, texto);
    }
    static void Clica(QWidget* botao) { QTest::mouseClick(botao, Qt::LeftButton); }

    std::shared_ptr<db::EngineSession> session;
    std::unique_ptr<db::Database> database;
    db::UpdateSQL gravacao;
    db::Query bancos;
    db::DataSource fonte;
    TF_BancoDetalhe* dialogo = nullptr;
};

// The form file's OK and Cancel stand in the frame's tool bar, in that order.
TEST_F(DetailGridTest, OkAndCancelStandInTheToolBar)
{
    QStringList botoes;
    for (QWidget* w : dialogo->ToolBar1->Controls()) {
        EXPECT_EQ(w->parentWidget(), dialogo->ToolBar1);
        botoes << w->objectName() + QLatin1Char('=') + qobject_cast<ui::SpeedButton*>(w)->text();
    }
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("B_OK=&OK"), QStringLiteral("B_Cancela=&Cancela")}));
    EXPECT_EQ(dialogo->B_OK->parentWidget(), dialogo->ToolBar1);
}

TEST_F(DetailGridTest, NewRecordsFollowEachOtherUntilCancelWhichDropsTheEmptyOne)
{
    dialogs.ExpectModal("F_BancoDetalhe", [&](ui::Form& form) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_EQ(bancos.State(), db::DataSetState::Insert);
        Digita(dialogo->E_Codigo, QStringLiteral("237"));
        Digita(dialogo->E_Nome, QStringLiteral("Bradesco"));
        Clica(dialogo->B_OK);
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_EQ(bancos.State(), db::DataSetState::Insert);
        Digita(dialogo->E_Codigo, QStringLiteral("341"));
        Digita(dialogo->E_Nome, QStringLiteral("Itau"));
        Clica(dialogo->B_OK);
        Clica(dialogo->B_Cancela);
    });
    dialogo->NovoRegistro(bancos);
    EXPECT_EQ(bancos.State(), db::DataSetState::Browse);
    EXPECT_EQ(Nomes(), QStringLiteral("1=Banco do Brasil,237=Bradesco,341=Itau"));
}

TEST_F(DetailGridTest, AChangeIsPostedOnOkAndTheWindowsCloseAfterwardsKeepsIt)
{
    dialogs.ExpectModal("F_BancoDetalhe", [&](ui::Form& form) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_EQ(bancos.State(), db::DataSetState::Edit);
        Digita(dialogo->E_Nome, QStringLiteral("Banco do Brasil S.A."));
        Clica(dialogo->B_OK);
    });
    dialogo->AlteraRegistro(bancos);
    EXPECT_TRUE(dialogo->press_ok);
    dialogo->close();
    EXPECT_EQ(Nomes(), QStringLiteral("1=Banco do Brasil S.A."));

    // Typed but closed by the window: nothing is written.
    dialogs.ExpectModal("F_BancoDetalhe", [&](ui::Form& form) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        Digita(dialogo->E_Nome, QStringLiteral("Outro nome"));
        form.close();
    });
    dialogo->AlteraRegistro(bancos);
    EXPECT_FALSE(dialogo->press_ok);
    EXPECT_EQ(bancos.State(), db::DataSetState::Browse);
    EXPECT_EQ(Nomes(), QStringLiteral("1=Banco do Brasil S.A."));
}

TEST_F(DetailGridTest, ConsultationDisablesTheFieldsAndOkOnlyCloses)
{
    dialogs.ExpectModal("F_BancoDetalhe", [&](ui::Form& form) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_FALSE(dialogo->E_Codigo->isEnabled());
        EXPECT_FALSE(dialogo->E_Nome->isEnabled());
        EXPECT_TRUE(dialogo->B_OK->isEnabled());
        EXPECT_EQ(bancos.State(), db::DataSetState::Browse);
        Clica(dialogo->B_OK);
    });
    dialogo->ConsultaRegistro(bancos);
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_EQ(Nomes(), QStringLiteral("1=Banco do Brasil"));
}

TEST_F(DetailGridTest, WithoutAnEntryMethodTheDialogSaysSoAndTouchesNothing)
{
    dialogs.ExpectModal("F_BancoDetalhe", [&](ui::Form& form) { (void)QTest::qWaitForWindowActive(&form); });
    dialogs.ExpectMessage(QStringLiteral("Procedimento inválido de ativação do formulário."));
    dialogo->ShowModal();
    EXPECT_EQ(bancos.State(), db::DataSetState::Browse);
    EXPECT_EQ(Nomes(), QStringLiteral("1=Banco do Brasil"));
}

} // namespace
} // namespace torka::treasury
