#include "ScreenTest.h"
#include "TestForms.h"

#include "platform/ui/Cursor.h"

#include <stdexcept>

namespace torka::ui::testing {
namespace {

using HandlerTest = ScreenTest;

TEST_F(HandlerTest, ExceptionsOfHandlersReachTheApplicationHandler) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        QStringList reported;
    };
    const Case cases[] = {
        {"torka exception", [] { throw torka::Exception("Conta sem convênio"); }, {"Conta sem convênio"}},
        {"std exception", [] { throw std::runtime_error("disk full"); }, {"disk full"}},
        {"unknown", [] { throw 42; }, {"Erro desconhecido"}},
        {"silent abort", [] { torka::Abort(); }, {}},
        {"no exception", [] {}, {}},
    };
    CreateForm(F_Teste);
    QObject* sender = nullptr;
    Application::Instance().SetOnException([&](QObject* s, const torka::Exception& e) {
        sender = s;
        handlerErrors << e.Message();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sender = nullptr;
        auto connection = ConnectHandler(F_Teste->B_Novo, &QPushButton::clicked, F_Teste, c.raise);
        F_Teste->B_Novo->click();
        QObject::disconnect(connection);
        EXPECT_EQ(TakeHandlerErrors(), c.reported);
        if (!c.reported.isEmpty()) EXPECT_EQ(sender, F_Teste->B_Novo);
    }
}

TEST_F(HandlerTest, HandlerMayTakeTheSignalArguments) {
    CreateForm(F_Teste);
    bool checked = true;
    ConnectHandler(F_Teste->B_Novo, &QPushButton::clicked, F_Teste, [&](bool c) { checked = c; });
    F_Teste->B_Novo->click();
    EXPECT_FALSE(checked);
}

TEST_F(HandlerTest, LifecycleEventsRunThroughTheHandlerToo) {
    CreateForm(F_Teste);
    F_Teste->OnShow = [](QObject*) { throw torka::Exception("Sem permissão"); };
    F_Teste->Show();
    EXPECT_EQ(TakeHandlerErrors(), QStringList({"Sem permissão"}));
    EXPECT_TRUE(F_Teste->isVisible());
}

TEST_F(HandlerTest, WithoutHandlerTheErrorIsShownAndAFailingHandlerFallsBackToIt) {
    CreateForm(F_Teste);
    SetApplicationTitle("Torka");
    ConnectHandler(F_Teste->B_Novo, &QPushButton::clicked, F_Teste, [] { throw torka::Exception("Banco inválido"); });

    Application::Instance().SetOnException({});
    dialogs.ExpectMessage("Banco inválido.");
    F_Teste->B_Novo->click();
    EXPECT_EQ(dialogs.Calls().back().type, MsgDlgType::Error);
    EXPECT_EQ(dialogs.Calls().back().caption, "Torka");

    Application::Instance().SetOnException([](QObject*, const torka::Exception&) { throw torka::Exception("sem conexão"); });
    dialogs.ExpectMessage("sem conexão.");
    F_Teste->B_Novo->click();
}

TEST_F(HandlerTest, ExceptionInAModalCloseQueryKeepsTheFormOpen) {
    CreateForm(F_Teste);
    int attempts = 0;
    F_Teste->OnCloseQuery = [&](QObject*, bool&) {
        if (++attempts == 1) throw torka::Exception("Erro ao gravar");
    };
    dialogs.ExpectModal("F_Teste", [&](Form& form) {
        form.SetModalResult(mrOk);
        Application::Instance().ProcessMessages();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(TakeHandlerErrors(), QStringList({"Erro ao gravar"}));
        form.SetModalResult(mrOk);
    });
    EXPECT_EQ(F_Teste->ShowModal(), mrOk);
    EXPECT_EQ(attempts, 2);
}

TEST_F(HandlerTest, WaitCursorIsRestoredOnEveryPath) {
    EXPECT_EQ(ScreenCursor(), Cursor::Default);
    {
        WaitCursor outer(Cursor::HourGlass);
        EXPECT_EQ(ScreenCursor(), Cursor::HourGlass);
        try {
            WaitCursor inner(Cursor::SQLWait);
            EXPECT_EQ(ScreenCursor(), Cursor::SQLWait);
            throw torka::Exception("falhou");
        } catch (const torka::Exception&) {
        }
        EXPECT_EQ(ScreenCursor(), Cursor::HourGlass);
    }
    EXPECT_EQ(ScreenCursor(), Cursor::Default);

    // Through a handler: the exception leaves the handler, the cursor is back.
    CreateForm(F_Teste);
    ConnectHandler(F_Teste->B_Novo, &QPushButton::clicked, F_Teste, [] {
        WaitCursor wait;
        torka::Abort();
    });
    F_Teste->B_Novo->click();
    EXPECT_EQ(ScreenCursor(), Cursor::Default);
}

} // namespace
} // namespace torka::ui::testing
