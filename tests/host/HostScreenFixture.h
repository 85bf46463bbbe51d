// Screens of the host on a copy of the demo database, as the host shows them:
// the host's session (its database object "Host_Base") and the loaded
// libtorka.so synchronised on it. TORKA_SCREENSHOTS names a folder where the
// tests leave pictures of the screens they drive.
#pragma once

#include "host/HostLibrary.h"
#include "host/HostSession.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "platform/ui/ScreenTest.h"
#include "SourceDir.h"

#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

#include <optional>

namespace torka::host::testing {

class HostScreenTest : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("torka.db"));
        torka::test::demoSeedModel().copyTo(path);
        session.emplace(path, login);
        library.emplace(QStringLiteral(TORKA_LIBRARY_PATH));
        session->writeHandshake();
        library->dbSync(session->handle());
    }

    void TearDown() override
    {
        ScreenTest::TearDown();
        library.reset();
        session.reset();
    }

    // Runs a statement of the host's own on the demo database.
    static void Execute(const QString& sql) { db::Database::Find(QStringLiteral("Host_Base"))->Execute(sql); }

    // Leaves a picture of the widget in $TORKA_SCREENSHOTS (nothing without it).
    static void Screenshot(QWidget& widget, const QString& name)
    {
        const QString folder = qEnvironmentVariable("TORKA_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    QTemporaryDir dir;
    QString path;
    HostLogin login;  // a test's constructor may change it (its language)
    std::optional<HostSession> session;
    std::optional<HostLibrary> library;
};

} // namespace torka::host::testing
