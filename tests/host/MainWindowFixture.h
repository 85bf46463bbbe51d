// The host's main window on the demo database and the loaded libtorka.so: a test
// triggers its menu entries as a clerk does.
#pragma once

#include "HostScreenFixture.h"

#include "host/MainWindow.h"
#include "SourceDir.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTextStream>

#include <optional>

namespace torka::host::testing {

class MainWindowTest : public torka::host::testing::HostScreenTest {
protected:
    void SetUp() override
    {
        HostScreenTest::SetUp();
        context.emplace(HostContext{*session, *library, out, {}});
        window.emplace(*context);
    }
    void TearDown() override
    {
        window.reset();
        HostScreenTest::TearDown();
    }
    // Triggers the entry "Menu/Entry" of the window's menus.
    void Trigger(const QString& path)
    {
        for (QAction* menu : window->menuBar()->actions())
            if (menu->menu())
                for (QAction* entry : menu->menu()->actions())
                    if (QString(menu->text()).remove(u'&') + u'/' + QString(entry->text()).remove(u'&') == path) {
                        entry->trigger();
                        return;
                    }
        ADD_FAILURE() << "no entry " << path.toStdString();
    }
    static QString Golden(const char* path) { return torka::test::sourcePath(QString::fromLatin1(path)); }
    static QByteArray Contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString text;
    QTextStream out{&text};
    std::optional<HostContext> context;
    std::optional<MainWindow> window;
};

} // namespace torka::host::testing
