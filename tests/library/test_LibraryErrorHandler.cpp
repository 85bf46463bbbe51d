// The library's exception dialog as the host meets it: DBSync installs it for the library's own
// screens only, the host's screens keep the host's handler, and LibExit and dlclose leave
// nothing of the library in the application object.
#include "library/Exports.h"
#include "platform/db/EngineSession.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModuleObjects.h"
#include "platform/ui/ScreenTest.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

using namespace torka;

namespace {

class LibraryErrorHandler : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        session = db::EngineSession::open(dir.filePath("host.db"));
        session->execute("CREATE TABLE TORKA.TORKA_SESSION (NAME VARCHAR2(100), C_VALUE VARCHAR2(400), "
                         "N_VALUE NUMBER)");
        handle = dlopen(TORKA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        dbSync = reinterpret_cast<library::DBSyncExport>(dlsym(handle, "DBSync"));
        libExit = reinterpret_cast<library::LibExitExport>(dlsym(handle, "LibExit"));
        ASSERT_NE(dbSync, nullptr);
        ASSERT_NE(libExit, nullptr);
    }

    void TearDown() override
    {
        if (handle) {
            libExit();
            dlclose(handle);
        }
        ScreenTest::TearDown();
    }

    void Sync() { dbSync(nullptr, session.get(), nullptr); }

    // A start-up form of the library, found by its variable's name.
    ui::Form* LibraryForm(const QString& name)
    {
        for (ui::Form* form : ui::Application::Instance().Forms())
            if (form->objectName() == name)
                return form;
        return nullptr;
    }

    // Raises message from a handler of sender's screen, as a click would.
    static void RaiseFrom(QObject* sender, const QString& message)
    {
        ui::Guard(sender, [&] { throw torka::Exception(message); });
    }

    // The library's dialog is expected: returns the text it showed, closed with its OK button.
    QString* ExpectLibraryDialog()
    {
        shown.clear();
        dialogs.ExpectModal("F_Erro", [this](ui::Form& form) {
            auto* memo = form.findChild<ui::Memo*>("Memo1");
            shown = memo ? memo->Text() : QStringLiteral("<no memo>");
            QTest::mouseClick(form.findChild<QAbstractButton*>("SpeedButton1"), Qt::LeftButton);
        });
        return &shown;
    }

    QTemporaryDir dir;
    std::shared_ptr<db::EngineSession> session;
    void* handle = nullptr;
    library::DBSyncExport dbSync = nullptr;
    library::LibExitExport libExit = nullptr;
    QString shown;
};

TEST_F(LibraryErrorHandler, LibraryScreensGoToItsDialogAndTheHostsScreensToTheHost)
{
    ui::Form* search = LibraryForm("F_PesquisaGlobal5");
    ASSERT_NE(search, nullptr);
    ui::Form* hostForm = ui::NewForm<ui::Form>();
    auto* hostButton = hostForm->Add<ui::SpeedButton>("B_Host", hostForm);
    hostButton->OnClick = [](QObject*) { throw torka::Exception("Erro da tela do programa"); };
    EXPECT_TRUE(ui::IsObjectOfModule(search, dlsym(handle, "DBSync")));
    EXPECT_FALSE(ui::IsObjectOfModule(hostButton, dlsym(handle, "DBSync")));

    // Before DBSync every error is the host's.
    RaiseFrom(search, "ORA-20001: antes da sincronização");
    EXPECT_EQ(TakeHandlerErrors(), QStringList{"ORA-20001: antes da sincronização"});

    Sync();
    Sync();  // a second synchronisation keeps one handler
    EXPECT_EQ(ui::Application::Instance().ScopedExceptionHandlerCount(), 1);

    // An error of a library screen (a child control counts as its form's) reaches TF_Erro with
    // the database's translation; the host's handler sees nothing of it.
    const QString* text = ExpectLibraryDialog();
    RaiseFrom(search->findChild<QWidget*>(), "ORA-20001: Cliente bloqueado\nORA-06512: at line 1");
    EXPECT_EQ(*text, "Cliente bloqueado");
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());

    // The host's own screen, clicked for real, keeps the host's handler.
    hostForm->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hostForm));
    QTest::mouseClick(hostButton, Qt::LeftButton);
    EXPECT_EQ(TakeHandlerErrors(), QStringList{"Erro da tela do programa"});
}

TEST_F(LibraryErrorHandler, LibExitAndUnloadLeaveTheHostHandlerAlone)
{
    Sync();
    ASSERT_EQ(ui::Application::Instance().ScopedExceptionHandlerCount(), 1);
    libExit();
    EXPECT_EQ(ui::Application::Instance().ScopedExceptionHandlerCount(), 0);
    ui::Form* hostForm = ui::NewForm<ui::Form>();
    RaiseFrom(hostForm, "depois do LibExit");
    EXPECT_EQ(TakeHandlerErrors(), QStringList{"depois do LibExit"});

    ASSERT_EQ(dlclose(handle), 0);
    handle = nullptr;
    EXPECT_EQ(ui::Application::Instance().ScopedExceptionHandlerCount(), 0);
    // Nothing of the unloaded library is called: the error reaches the host's handler.
    RaiseFrom(hostForm, "depois do descarregamento");
    EXPECT_EQ(TakeHandlerErrors(), QStringList{"depois do descarregamento"});
}

TEST_F(LibraryErrorHandler, UnloadWithoutLibExitTakesTheHandlerOutToo)
{
    Sync();
    ASSERT_EQ(ui::Application::Instance().ScopedExceptionHandlerCount(), 1);
    ASSERT_EQ(dlclose(handle), 0);
    handle = nullptr;
    EXPECT_EQ(ui::Application::Instance().ScopedExceptionHandlerCount(), 0);
}

} // namespace
