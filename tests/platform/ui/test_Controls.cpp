#include "ScreenTest.h"

#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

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


// Menus at three levels: the form's main menu and pop-up menu, a panel's, an edit's with a
// sub-menu. The nearest menu that has the key takes it.
class TF_Menus : public Form {
    Q_OBJECT
public:
    explicit TF_Menus(QWidget* owner) : Form(owner) {
        setObjectName("F_Menus");
        resize(300, 200);
        Painel = Add<QWidget>("Painel", this);
        Painel->setGeometry(0, 40, 300, 100);
        E_Nome = Add<QLineEdit>("E_Nome", Painel);
        E_Outro = Add<QLineEdit>("E_Outro", this);
        E_Outro->move(0, 150);
        MainMenu1 = Add<MainMenu>("MainMenu1", nullptr, this);
        Arquivo1 = MainMenu1->Add("Arquivo1", "&Arquivo");
        Atualizar1 = Arquivo1->Add("Atualizar1", "&Atualizar", QKeySequence(Qt::Key_F6));
        MainMenu1->AttachTo(this);
        PopupForm = Add<PopupMenu>("PopupForm", nullptr, this);
        NovoForm = PopupForm->Add("NovoForm", "&Novo", QKeySequence(Qt::CTRL | Qt::Key_N));
        PopupForm->AttachTo(this);
        PopupPainel = Add<PopupMenu>("PopupPainel", nullptr, this);
        NovoPainel = PopupPainel->Add("NovoPainel", "&Novo item", QKeySequence(Qt::CTRL | Qt::Key_N));
        PopupPainel->AttachTo(Painel);
        PopupNome = Add<PopupMenu>("PopupNome", nullptr, this);
        Opcoes1 = PopupNome->Add("Opcoes1", "&Opções");
        Buscar1 = Opcoes1->Add("Buscar1", "&Buscar", QKeySequence(Qt::Key_F5));
        PopupNome->AttachTo(E_Nome);
        for (MenuItem* item : {Atualizar1, NovoForm, NovoPainel, Buscar1})
            item->OnClick = [this](QObject* sender) { fired << sender->objectName(); };
    }
    QWidget* Painel;
    QLineEdit* E_Nome;
    QLineEdit* E_Outro;
    MainMenu* MainMenu1;
    MenuItem* Arquivo1;
    MenuItem* Atualizar1;
    PopupMenu* PopupForm;
    MenuItem* NovoForm;
    PopupMenu* PopupPainel;
    MenuItem* NovoPainel;
    PopupMenu* PopupNome;
    MenuItem* Opcoes1;
    MenuItem* Buscar1;
    QStringList fired;
};
TF_Menus* F_Menus = nullptr;

TEST_F(ControlsTest, ShortcutsGoToTheFocusedControlsMenuThenItsParentsThenTheForms) {
    CreateForm(F_Menus);
    F_Menus->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(F_Menus));
    struct Step {
        QLineEdit* focus;
        QKeySequence key;
        std::function<void()> before;
        QStringList fired;
    };
    const QKeySequence ctrlN(Qt::CTRL | Qt::Key_N);
    const Step steps[] = {
        {F_Menus->E_Nome, QKeySequence(Qt::Key_F5), {}, {"Buscar1"}},        // the edit's own sub-menu
        {F_Menus->E_Nome, ctrlN, {}, {"NovoPainel"}},                        // the panel before the form
        {F_Menus->E_Outro, ctrlN, {}, {"NovoForm"}},                         // outside the panel: the form's
        {F_Menus->E_Outro, QKeySequence(Qt::Key_F5), {}, {}},                // not in this control's chain
        {F_Menus->E_Outro, QKeySequence(Qt::Key_F6), {}, {"Atualizar1"}},   // the main menu, nested
        {F_Menus->E_Nome, ctrlN, [] { F_Menus->NovoPainel->SetEnabled(false); }, {"NovoForm"}},
        {F_Menus->E_Nome, QKeySequence(Qt::Key_F5), [] { F_Menus->Opcoes1->SetVisible(false); }, {}},
        {F_Menus->E_Outro, QKeySequence(Qt::Key_F6), [] { F_Menus->Arquivo1->SetEnabled(false); }, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key.toString().toStdString());
        if (step.before) step.before();
        F_Menus->fired.clear();
        step.focus->setFocus();
        const QKeyCombination combination = step.key[0];
        QTest::keyClick(step.focus, combination.key(), combination.keyboardModifiers());
        EXPECT_EQ(F_Menus->fired, step.fired);
    }
}

// A label's "&" marks its accelerator whether or not it has a control to focus: it draws as Qt
// draws a label with a buddy, never the "&" itself; "&&" is one "&".
TEST_F(ControlsTest, LabelsDrawTheirAcceleratorMarkWithoutABuddy) {
    QWidget window;
    window.setFont(ScreenFont());
    QLineEdit edit(&window);
    const auto picture = [&](const QString& text, bool vcl, bool buddy) {
        std::unique_ptr<QLabel> label = vcl ? std::make_unique<Label>(&window) : std::make_unique<QLabel>(&window);
        label->setText(text);
        if (buddy) label->setBuddy(&edit);
        label->setGeometry(0, 0, 120, 20);
        return label->grab().toImage();
    };
    for (const char* text : {"T&ipo Baixa", "&Critério", "Perdas && Danos"}) {
        SCOPED_TRACE(text);
        const QString caption = QString::fromUtf8(text);
        EXPECT_EQ(picture(caption, true, false), picture(caption, false, true));
        EXPECT_NE(picture(caption, true, false), picture(caption, false, false));
    }
    // A caption without a mark draws as any label.
    EXPECT_EQ(picture("Tipo Baixa", true, false), picture("Tipo Baixa", false, false));
    EXPECT_EQ(ScreenFont().pointSize(), 8);
    Form* form = NewForm<Form>();
    EXPECT_EQ(form->font(), ScreenFont());
    form->Free();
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

#include "test_Controls.moc"
