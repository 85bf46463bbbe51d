// The host's main window: one menu per group of exports, an entry per export
// of the catalogue. An entry is enabled when the loaded library has the export
// and the host can call it: through the host action (and host screen)
// registered for it.
#pragma once

#include "host/HostRegistry.h"

#include <QMainWindow>

class QPlainTextEdit;

namespace torka::host {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(HostContext& context, QWidget* parent = nullptr);

private:
    void buildMenus();
    void runExport(const char* name);

    HostContext& context_;
    QPlainTextEdit* log_ = nullptr;
};

} // namespace torka::host
