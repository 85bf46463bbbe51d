// A screen export of libtorka.so called as the host calls it: the library loaded with
// dlopen, handed the test's session through DBSync, and the dialog service swapped for
// one that records the messages and runs a step on each modal screen. TearDown releases
// and unloads the library and puts the dialog service back.
#pragma once

#include "tests/finance/payables/approvals/RecordingDialogs.h"
#include "library/Exports.h"
#include "platform/db/EngineSession.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

namespace torka::library::testing {

class ScreenExportFixture : public ::testing::Test {
protected:
    // Loads the library, hands it `session` and finds the export named `nome`; a test
    // checks HasFatalFailure() after it.
    void CarregaBiblioteca(const char* nome)
    {
        ui::Application::Instance();
        handle = dlopen(TORKA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        auto dbSync = reinterpret_cast<DBSyncExport>(dlsym(handle, "DBSync"));
        libExit = reinterpret_cast<LibExitExport>(dlsym(handle, "LibExit"));
        tela = reinterpret_cast<ScreenExport>(dlsym(handle, nome));
        ASSERT_NE(dbSync, nullptr);
        ASSERT_NE(libExit, nullptr);
        ASSERT_NE(tela, nullptr) << nome;
        if (!servicoTrocado) {
            previous = ui::SetDialogService(&dialogs);
            servicoTrocado = true;
        }
        dbSync(nullptr, session.get(), nullptr);
    }
    // Releases and unloads the library, as the host does before it loads it again.
    void DescarregaBiblioteca()
    {
        if (!handle)
            return;
        libExit();
        dlclose(handle);
        handle = nullptr;
        libExit = nullptr;
        tela = nullptr;
    }
    void TearDown() override
    {
        DescarregaBiblioteca();
        if (servicoTrocado)
            ui::SetDialogService(previous);
    }
    // The export checks the database clock first: four hours from the local clock, either
    // way, the warning shows instead of the screen; within three hours the screen is shown.
    void ConfereAvisoDoRelogio(const QString& janelaDaTela)
    {
        for (double horas : {4.0, -4.0}) {
            SCOPED_TRACE(horas);
            dialogs.messages.clear();
            db::oracle::OracleDialect::stateOf(*session)->clockOffsetDays = horas / 24.0;
            tela(nullptr, true);
            EXPECT_TRUE(dialogs.modalForms.empty());
            EXPECT_EQ(dialogs.messages,
                      std::vector<QString>{QStringLiteral("Data/hora do servidor é muito diferente do computador local.")});
            EXPECT_EQ(janela(janelaDaTela), nullptr);
        }
        db::oracle::OracleDialect::stateOf(*session)->clockOffsetDays = 2.5 / 24.0;
        tela(nullptr, true);
        EXPECT_EQ(dialogs.modalForms.size(), 1u) << "within three hours the screen is shown";
    }
    // The top-level window of that name the library left open, or null.
    static QWidget* janela(const QString& objectName)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == objectName)
                return w;
        return nullptr;
    }

    QTemporaryDir dir;
    std::shared_ptr<db::EngineSession> session;
    void* handle = nullptr;
    LibExitExport libExit = nullptr;
    ScreenExport tela = nullptr;
    payables::testing::RecordingDialogs dialogs;

private:
    ui::DialogService* previous = nullptr;
    bool servicoTrocado = false;
};

} // namespace torka::library::testing
