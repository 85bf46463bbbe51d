// The password re-confirmation through a second connection of the stand-in: the password as
// typed, the session's own account, a wrong password keeping the dialog open, an unreachable
// database, Esc.
#include "FormsFixture.h"

#include "core/forms/U_Login_Confirmacao.h"

#include <QTest>

namespace torka::forms::testing {
namespace {

class LoginTest : public FormsTest {
protected:
    // Shows the dialog; act types and clicks inside its modal loop.
    int Confirma(const std::function<void(TF_Login_Confirmacao&)>& act) {
        ui::CreateForm(F_Login_Confirmacao);
        F_Login_Confirmacao->Usuario->setEnabled(false);
        dialogs.ExpectModal("F_Login_Confirmacao", [&](ui::Form& form) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
            act(static_cast<TF_Login_Confirmacao&>(form));
        });
        return F_Login_Confirmacao->ShowModal();
    }
    void TearDown() override {
        ui::FreeAndNil(F_Login_Confirmacao);
        FormsTest::TearDown();
    }
};

TEST_F(LoginTest, TheRightPasswordAsTypedConfirmsTheSessionUser) {
    Confirma([](TF_Login_Confirmacao& tela) {
        EXPECT_EQ(tela.Usuario->Text(), "JOAO");
        tela.Senha->setFocus();
        QTest::keyClicks(tela.Senha, "Segredo1");
        EXPECT_EQ(tela.Senha->Text(), "Segredo1");
        QTest::keyClick(tela.Senha, Qt::Key_Return);
    });
    EXPECT_TRUE(F_Login_Confirmacao->conectou);
    EXPECT_EQ(F_Login_Confirmacao->current_user, "JOAO");
    // The second connection lives only until the dialog closed.
    EXPECT_FALSE(F_Login_Confirmacao->Database_Login && F_Login_Confirmacao->Database_Login->Connected());
}

TEST_F(LoginTest, AWrongPasswordKeepsTheDialogOpenWithTheFocusInThePassword) {
    bool aberta = false;
    bool focoNaSenha = false;
    Confirma([&](TF_Login_Confirmacao& tela) {
        dialogs.ExpectMessage("Senha e usuário não combinam !");
        tela.Senha->setFocus();
        QTest::keyClicks(tela.Senha, "segredo1");  // the case counts
        QTest::mouseClick(tela.B_OK, Qt::LeftButton);
        aberta = tela.isVisible();
        focoNaSenha = tela.Senha->hasFocus();
        EXPECT_FALSE(tela.conectou);
        QTest::keyClick(tela.Senha, Qt::Key_Escape);
    });
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(focoNaSenha);
    EXPECT_FALSE(F_Login_Confirmacao->conectou);
}

TEST_F(LoginTest, AnotherAccountConfirmsWithItsOwnPasswordWhenTheUserEditIsLeftEnabled) {
    ui::CreateForm(F_Login_Confirmacao);
    dialogs.ExpectModal("F_Login_Confirmacao", [this](ui::Form& form) {
        auto& tela = static_cast<TF_Login_Confirmacao&>(form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        dialogs.ExpectMessage("Senha e usuário não combinam !");
        tela.Usuario->setFocus();
        tela.Usuario->SetText("");
        QTest::keyClicks(tela.Usuario, "maria");
        tela.Senha->SetText("Segredo1");  // the session user's password is no proof for MARIA
        QTest::mouseClick(tela.B_OK, Qt::LeftButton);
        EXPECT_FALSE(tela.conectou);
        tela.Senha->SetText("Outra2");
        QTest::mouseClick(tela.B_OK, Qt::LeftButton);
    });
    F_Login_Confirmacao->ShowModal();
    EXPECT_TRUE(F_Login_Confirmacao->conectou);
    EXPECT_EQ(F_Login_Confirmacao->current_user, "MARIA");
}

TEST_F(LoginTest, WithTheUserEditDisabledTheSessionsOwnUserIsProved) {
    Confirma([this](TF_Login_Confirmacao& tela) {
        dialogs.ExpectMessage("Senha e usuário não combinam !");
        tela.Usuario->SetText("MARIA");
        tela.Senha->SetText("Outra2");
        QTest::mouseClick(tela.B_OK, Qt::LeftButton);
        EXPECT_FALSE(tela.conectou);
        tela.Senha->SetText("Segredo1");
        QTest::mouseClick(tela.B_OK, Qt::LeftButton);
    });
    EXPECT_TRUE(F_Login_Confirmacao->conectou);
    EXPECT_EQ(F_Login_Confirmacao->current_user, "JOAO");
}

// The library's main connection is the host's session, attached without parameter lines of
// its own: the second connection reaches the same file through that session.
TEST_F(LoginTest, AMainConnectionAttachedToTheHostsSessionConfirmsToo) {
    auto host = db::EngineSession::open(arquivo, {"USER NAME=JOAO", "PASSWORD=Segredo1"});
    database.reset();
    database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    database->SetHandle(host);
    Confirma([](TF_Login_Confirmacao& tela) {
        EXPECT_EQ(tela.Usuario->Text(), "JOAO");
        tela.Senha->SetText("Segredo1");
        QTest::mouseClick(tela.B_OK, Qt::LeftButton);
    });
    EXPECT_TRUE(F_Login_Confirmacao->conectou);
}

TEST_F(LoginTest, AnUnreachableDatabaseSaysSo) {
    database->Params().SetValue("PATH", pasta.filePath("nao/existe/torka.db"));
    database->Params().SetValue("SERVER NAME", pasta.filePath("nao/existe/torka.db"));
    Confirma([this](TF_Login_Confirmacao& tela) {
        dialogs.ExpectMessage(std::nullopt);
        tela.Senha->SetText("Segredo1");
        QTest::mouseClick(tela.B_OK, Qt::LeftButton);
        QTest::mouseClick(tela.B_Cancela, Qt::LeftButton);
    });
    ASSERT_GE(dialogs.Calls().size(), 2u);
    const QString vista = dialogs.Calls().at(1).text;
    EXPECT_TRUE(vista.startsWith("Não foi possível conectar ao banco de dados.")) << vista.toStdString();
    EXPECT_FALSE(vista.contains("Segredo1"));
    EXPECT_FALSE(F_Login_Confirmacao->conectou);
}

TEST_F(LoginTest, EscInTheUserEditCancels) {
    const int resultado = Confirma([](TF_Login_Confirmacao& tela) {
        tela.Usuario->setEnabled(true);
        tela.Usuario->setFocus();
        QTest::keyClick(tela.Usuario, Qt::Key_Escape);
    });
    EXPECT_EQ(resultado, ui::mrCancel);
    EXPECT_FALSE(F_Login_Confirmacao->conectou);
}

} // namespace
} // namespace torka::forms::testing
