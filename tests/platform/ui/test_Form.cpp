#include "ScreenTest.h"
#include "TestForms.h"

#include "platform/ui/DataModule.h"
#include "platform/ui/EnterKey.h"

#include <QTest>

namespace torka::ui::testing {
namespace {

using FormTest = ScreenTest;

TEST_F(FormTest, LifecycleEventsComeInTheOrderOfTheVcl) {
    QStringList log;
    CreateForm(F_Teste, nullptr, &log);
    ASSERT_NE(F_Teste, nullptr);
    EXPECT_EQ(log, QStringList({"create"}));

    F_Teste->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(F_Teste));
    EXPECT_EQ(log, QStringList({"create", "show", "activate"}));

    F_Teste->Close();
    EXPECT_FALSE(F_Teste->isVisible());
    FreeAndNil(F_Teste);
    EXPECT_EQ(log, QStringList({"create", "show", "activate", "closequery", "close", "hide", "destroy"}));
    EXPECT_EQ(F_Teste, nullptr);
}

TEST_F(FormTest, CloseActionDecidesWhatHappensToTheForm) {
    struct Case {
        const char* name;
        bool allowClose;
        CloseAction action;
        bool visibleAfter;
        bool aliveAfter;
        QStringList events;
    };
    const Case cases[] = {
        {"query refuses", false, CloseAction::Hide, true, true, {"closequery"}},
        {"none", true, CloseAction::None, true, true, {"closequery", "close"}},
        {"hide", true, CloseAction::Hide, false, true, {"closequery", "close", "hide"}},
        {"free", true, CloseAction::Free, false, false, {"closequery", "close", "hide", "destroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList log;
        CreateForm(F_Teste, nullptr, &log);
        F_Teste->AllowClose = c.allowClose;
        F_Teste->Action = c.action;
        F_Teste->Show();
        log.clear();
        F_Teste->B_Sair->click();
        Application::Instance().ProcessMessages();
        EXPECT_EQ(F_Teste != nullptr, c.aliveAfter);
        if (F_Teste) EXPECT_EQ(F_Teste->isVisible(), c.visibleAfter);
        EXPECT_EQ(log.filter(QRegularExpression("^(closequery|close|hide|destroy)$")), c.events);
        FreeAndNil(F_Teste);
    }
}

TEST_F(FormTest, ShowModalReturnsTheResultSetByTheScreen) {
    CreateForm(F_Teste);
    ConnectHandler(F_Teste->B_Novo, &QPushButton::clicked, F_Teste, [] { F_Teste->SetModalResult(mrOk); });
    dialogs.ExpectModal("F_Teste", [](Form& form) {
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.IsModal());
        form.Component<QPushButton>("B_Novo")->click();
    });
    EXPECT_EQ(F_Teste->ShowModal(), mrOk);
    EXPECT_FALSE(F_Teste->isVisible());
    EXPECT_FALSE(F_Teste->IsModal());
    // A modal form can be shown again.
    dialogs.ExpectModal("TF_Teste", [](Form& form) { form.Component<QPushButton>("B_Sair")->click(); });
    EXPECT_EQ(F_Teste->ShowModal(), mrCancel);
}

TEST_F(FormTest, ModalCloseQueryCanKeepTheFormOpen) {
    CreateForm(F_Teste);
    F_Teste->OnCloseQuery = [](QObject*, bool& canClose) {
        canClose = MessageDlg("Deseja sair?", MsgDlgType::Confirmation, mbYesNo) == mrYes;
    };
    dialogs.ExpectModal("F_Teste", [](Form& form) {
        form.SetModalResult(mrOk);
        Application::Instance().ProcessMessages();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ModalResult(), mrNone);
        form.SetModalResult(mrOk);
    });
    dialogs.ExpectMessage("Deseja sair?", mrNo).ExpectMessage("Deseja sair?", mrYes);
    EXPECT_EQ(F_Teste->ShowModal(), mrOk);
}

// A close query that saves sets the result it closes with (OK) and may still refuse, telling
// the user why in a message: while that message waits for him (its own event loop), the close
// query is not asked again from inside it; the form stays open until closed anew, and a close
// query that accepts ends the loop with the result it set.
TEST_F(FormTest, ResultSetInsideTheCloseQueryIsThatClosesAndAsksNothingAgain) {
    CreateForm(F_Teste);
    int perguntas = 0;
    bool aceita = false;
    F_Teste->OnCloseQuery = [&](QObject*, bool& canClose) {
        ++perguntas;
        F_Teste->SetModalResult(mrOk);
        Application::Instance().ProcessMessages();  // the refusal's message, up for the user
        canClose = aceita;
    };
    dialogs.ExpectModal("F_Teste", [&](Form& form) {
        form.SetModalResult(mrCancel);
        Application::Instance().ProcessMessages();
        Application::Instance().ProcessMessages();
        EXPECT_EQ(perguntas, 1);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ModalResult(), mrNone);
        aceita = true;
        form.SetModalResult(mrCancel);
    });
    EXPECT_EQ(F_Teste->ShowModal(), mrOk);
    EXPECT_EQ(perguntas, 2);
}

TEST_F(FormTest, ModalFormWithFreeActionIsReleasedAfterTheLoop) {
    QStringList log;
    CreateForm(F_Teste, nullptr, &log);
    F_Teste->Action = CloseAction::Free;
    dialogs.ExpectModal("F_Teste", [](Form& form) { form.Close(); });
    EXPECT_EQ(F_Teste->ShowModal(), mrCancel);
    Application::Instance().ProcessMessages();
    EXPECT_EQ(F_Teste, nullptr);
    EXPECT_EQ(log.back(), "destroy");
}

TEST_F(FormTest, UnexpectedOrUnclosedModalScreenIsAFailureAndEndsTheLoop) {
    ScriptedDialogs own;
    DialogServiceScope scope(own);
    CreateForm(F_Teste);
    EXPECT_EQ(F_Teste->ShowModal(), mrCancel);
    ASSERT_EQ(own.Failures().size(), 1);
    EXPECT_TRUE(own.Failures()[0].contains("F_Teste")) << own.Failures()[0].toStdString();

    own.ExpectModal("F_Teste", [](Form&) {});
    EXPECT_EQ(F_Teste->ShowModal(), mrCancel);
    ASSERT_EQ(own.Failures().size(), 2);
    EXPECT_TRUE(own.Failures()[1].contains("left open")) << own.Failures()[1].toStdString();
    EXPECT_FALSE(F_Teste->isVisible());
}

TEST_F(FormTest, ModalScreenOpenedFromAModalScreenIsScriptedInTurn) {
    CreateForm(F_Teste);
    CreateForm(F_TesteFilho, F_Teste);
    F_TesteFilho->setObjectName("F_TesteFilho");
    int childResult = -1;
    ConnectHandler(F_Teste->B_Novo, &QPushButton::clicked, F_Teste, [&] { childResult = F_TesteFilho->ShowModal(); });
    dialogs.ExpectModal("F_Teste", [](Form& form) {
        form.Component<QPushButton>("B_Novo")->click();
        form.SetModalResult(mrOk);
    });
    dialogs.ExpectModal("F_TesteFilho", [](Form& form) {
        EXPECT_TRUE(F_Teste->isVisible());
        form.SetModalResult(mrYes);
    });
    EXPECT_EQ(F_Teste->ShowModal(), mrOk);
    EXPECT_EQ(childResult, mrYes);
}

TEST_F(FormTest, ScriptThatRaisesStillEndsTheLoop) {
    ScriptedDialogs own;
    DialogServiceScope scope(own);
    CreateForm(F_Teste);
    own.ExpectModal("F_Teste", [](Form&) { throw torka::Exception("falha no roteiro"); });
    EXPECT_EQ(F_Teste->ShowModal(), mrCancel);
    EXPECT_EQ(TakeHandlerErrors(), QStringList({"falha no roteiro"}));
    EXPECT_EQ(own.Failures().size(), 1);
}

TEST_F(FormTest, ShowModalOfAVisibleFormRaises) {
    CreateForm(F_Teste);
    F_Teste->Show();
    EXPECT_THROW(F_Teste->ShowModal(), torka::Exception);
}

TEST_F(FormTest, GlobalVariableIsClearedOnlyForItsOwnForm) {
    TF_Teste* first = CreateForm(F_Teste);
    TF_Teste* second = CreateForm(F_Teste);  // every call creates a new instance
    EXPECT_EQ(F_Teste, second);
    first->Free();
    EXPECT_EQ(F_Teste, second);
    second->Release();
    EXPECT_EQ(F_Teste, second);
    Application::Instance().ProcessMessages();
    EXPECT_EQ(F_Teste, nullptr);
}

struct TF_Espia : TF_Teste {
    explicit TF_Espia(QWidget* owner);
    bool variableSetInCreate = false;
};
TF_Espia* F_Espia = nullptr;
TF_Espia::TF_Espia(QWidget* owner) : TF_Teste(owner) {
    OnCreate = [this](QObject*) { variableSetInCreate = F_Espia == this; };
}

TEST_F(FormTest, VariableIsSetBeforeOnCreateRuns) {
    CreateForm(F_Espia);
    EXPECT_TRUE(F_Espia->variableSetInCreate);
    FreeAndNil(F_Espia);
}

TEST_F(FormTest, OwnedFormsGoWithTheirOwnerAndApplicationFreesTheRest) {
    QStringList log;
    CreateForm(F_Teste, nullptr, &log);
    CreateForm(F_TesteFilho, F_Teste, &log);
    EXPECT_TRUE(F_TesteFilho->isWindow());
    EXPECT_FALSE(Application::Instance().Forms().contains(F_TesteFilho));
    EXPECT_TRUE(Application::Instance().Forms().contains(F_Teste));
    log.clear();
    Application::Instance().FreeForms();
    EXPECT_EQ(log, QStringList({"destroy", "destroy"}));
    EXPECT_EQ(F_Teste, nullptr);
    EXPECT_EQ(F_TesteFilho, nullptr);
}

struct TDataModule_Teste : DataModule {
    TDataModule_Teste(QObject* owner, QStringList* log) : DataModule(owner) {
        Database1 = Add<QObject>("Database1");
        OnCreate = [log](QObject*) { log->push_back("create module"); };
        OnDestroy = [log](QObject*) { log->push_back("destroy module"); };
    }
    QObject* Database1;
};
TDataModule_Teste* DataModule_Teste = nullptr;

TEST_F(FormTest, ApplicationFreesFormsAndDataModulesLastCreatedFirst) {
    QStringList log;
    TF_Teste* first = nullptr;
    CreateForm(first, nullptr, &log);
    CreateForm(DataModule_Teste, nullptr, &log);
    CreateForm(F_Teste, nullptr, &log);
    EXPECT_EQ(DataModule_Teste->FindComponent("Database1"), DataModule_Teste->Database1);
    EXPECT_EQ(Application::Instance().Components(),
              QList<QObject*>({first, DataModule_Teste, F_Teste}));
    F_Teste->OnDestroy = [&](QObject*) { log.push_back("destroy last form"); };
    log.clear();
    Application::Instance().FreeForms();
    EXPECT_EQ(log, QStringList({"destroy last form", "destroy module", "destroy"}));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(DataModule_Teste, nullptr);
    EXPECT_EQ(F_Teste, nullptr);
}

TEST_F(FormTest, ComponentsAreFoundByTheirNames) {
    CreateForm(F_Teste);
    EXPECT_EQ(F_Teste->FindComponent("B_Novo"), F_Teste->B_Novo);
    EXPECT_EQ(F_Teste->Component<QLineEdit>("E_Codigo"), F_Teste->E_Codigo);
    EXPECT_EQ(F_Teste->FindComponent("B_Inexistente"), nullptr);
    const QList<QObject*> components = F_Teste->Components();
    ASSERT_EQ(components.size(), 8);
    EXPECT_EQ(components.front()->objectName(), "L_Titulo");
    EXPECT_EQ(components.back()->objectName(), "B_Sair");
}

TEST_F(FormTest, EnterMovesToTheNextControlWhereTheFormAsksIt) {
    CreateForm(F_Teste);
    F_Teste->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(F_Teste));

    // Without the opt-in Enter stays where it is.
    F_Teste->E_Codigo->setFocus();
    QTest::keyClick(F_Teste->E_Codigo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), F_Teste->E_Codigo);

    UseEnterAsTab(*F_Teste);
    QTest::keyClick(F_Teste->E_Codigo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), F_Teste->E_Nome);
    QTest::keyClick(F_Teste->E_Nome, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), F_Teste->M_Obs);

    // A memo: moves on unless the form leaves Enter to memos.
    QTest::keyClick(F_Teste->M_Obs, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), F_Teste->G_Itens);
    UseEnterAsTab(*F_Teste, MemoKeepsEnter);
    F_Teste->M_Obs->setFocus();
    QTest::keyClick(F_Teste->M_Obs, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), F_Teste->M_Obs);
    EXPECT_EQ(F_Teste->M_Obs->toPlainText(), "\n");

    // A grid: next column, from the last back to the first, the focus stays.
    F_Teste->G_Itens->setFocus();
    const int columns[] = {1, 2, 0};
    for (int expected : columns) {
        QTest::keyClick(F_Teste->G_Itens, Qt::Key_Return);
        EXPECT_EQ(F_Teste->G_Itens->currentIndex().column(), expected);
        EXPECT_EQ(QApplication::focusWidget(), F_Teste->G_Itens);
    }

    // A control marked to keep Enter gets it untouched.
    SetKeepsEnter(F_Teste->E_Codigo);
    F_Teste->E_Codigo->setFocus();
    QTest::keyClick(F_Teste->E_Codigo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), F_Teste->E_Codigo);
}

} // namespace
} // namespace torka::ui::testing
