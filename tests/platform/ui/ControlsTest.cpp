#include "ScreenTest.h"

#include "platform/ui/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace torka::ui::testing {
namespace {

// The shape of the simple base forms: B_Sair on the tool bar, PopupMenu3 with Sair1 (Esc).
class TF_Simples : public Form {
    Q_OBJECT
public:
    explicit TF_Simples(QWidget* owner) : Form(owner) {
        setObjectName("F_Simples");
        B_Novo = Add<SpeedButton>("B_Novo", this);
        B_Sair = Add<SpeedButton>("B_Sair", this);
        B_Sair->move(0, 40);
        E_Codigo = Add<QLineEdit>("E_Codigo", this);
        E_Codigo->move(0, 80);
        PopupMenu3 = Add<PopupMenu>("PopupMenu3", nullptr, this);
        Sair1 = PopupMenu3->Add("Sair1", "&Sair", QKeySequence(Qt::Key_Escape));
        Novo1 = PopupMenu3->Add("Novo1", "&Novo", QKeySequence(Qt::Key_Insert));
        PopupMenu3->AttachTo(this);
        B_Sair->OnClick = [this](QObject*) { Close(); };
        Sair1->OnClick = [this](QObject*) { B_Sair->Click(); };
        Novo1->OnClick = [this](QObject*) { B_Novo->Click(); };
        B_Novo->OnClick = [this](QObject*) { ++novos; };
    }
    SpeedButton* B_Novo;
    SpeedButton* B_Sair;
    QLineEdit* E_Codigo;
    PopupMenu* PopupMenu3;
    MenuItem* Sair1;
    MenuItem* Novo1;
    int novos = 0;
};
TF_Simples* F_Simples = nullptr;

class DerivedButton : public SpeedButton {
    Q_OBJECT
public:
    using SpeedButton::SpeedButton;
};

using ControlsTest = ScreenTest;

TEST_F(ControlsTest, EscClosesTheFormThroughItsMenuItemAndExitButton) {
    CreateForm(F_Simples);
    F_Simples->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(F_Simples));
    F_Simples->E_Codigo->setFocus();
    QTest::keyClick(F_Simples->E_Codigo, Qt::Key_Escape);
    EXPECT_FALSE(F_Simples->isVisible());
}

TEST_F(ControlsTest, DisabledMenuItemDoesNotFireItsShortcutButItsButtonStillClicks) {
    CreateForm(F_Simples);
    F_Simples->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(F_Simples));
    F_Simples->E_Codigo->setFocus();
    QTest::keyClick(F_Simples->E_Codigo, Qt::Key_Insert);
    EXPECT_EQ(F_Simples->novos, 1);
    F_Simples->Novo1->setEnabled(false);
    QTest::keyClick(F_Simples->E_Codigo, Qt::Key_Insert);
    F_Simples->Novo1->Click();
    EXPECT_EQ(F_Simples->novos, 1);
    F_Simples->B_Novo->setEnabled(false);
    F_Simples->B_Novo->Click();  // the VCL's Click ignores Enabled
    EXPECT_EQ(F_Simples->novos, 2);
}

TEST_F(ControlsTest, UserClickGoesThroughTheHandlerCodeClickPropagates) {
    CreateForm(F_Simples);
    F_Simples->Show();
    F_Simples->B_Novo->OnClick = [](QObject*) { throw torka::Exception("Registro bloqueado"); };
    QTest::mouseClick(F_Simples->B_Novo, Qt::LeftButton);
    EXPECT_EQ(TakeHandlerErrors(), QStringList({"Registro bloqueado"}));
    EXPECT_THROW(F_Simples->B_Novo->Click(), torka::Exception);
}

TEST_F(ControlsTest, VclClassNamesAreExact) {
    CreateForm(F_Simples);
    DerivedButton derived;
    QLabel label;
    EXPECT_EQ(VclClassName(F_Simples->B_Sair), "TSpeedButton");
    EXPECT_EQ(VclClassName(F_Simples->Sair1), "TMenuItem");
    EXPECT_EQ(VclClassName(F_Simples->PopupMenu3), "TPopupMenu");
    EXPECT_EQ(VclClassName(&derived), "DerivedButton");
    EXPECT_EQ(VclClassName(&label), "QLabel");
    EXPECT_EQ(F_Simples->FindComponent("Sair1"), F_Simples->Sair1);
    EXPECT_EQ(F_Simples->Component<MenuItem>("Novo1")->shortcut(), QKeySequence(Qt::Key_Insert));
}

} // namespace
} // namespace torka::ui::testing

#include "ControlsTest.moc"
