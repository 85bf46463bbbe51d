// The host's main window, the stand-in for the host ERP's: one menu per group
// of exports, an entry per export of the catalogue that the loaded library has
// and the host can run (its screen or its job); entries of exports not built
// are not shown, nor a menu left without entries. The status line names the
// database, the user and the company; the pane below the menus records what
// each entry did.
#pragma once

#include "host/HostRegistry.h"

#include <QMainWindow>

class QLabel;
class QPlainTextEdit;

namespace torka::host {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(HostContext& context, QWidget* parent = nullptr);

    // The entries shown, as "Menu/Entry" without the accelerator marks, in order.
    QStringList EntryPaths() const;

private:
    void buildMenus();
    void runExport(const QString& caption, const char* name);

    HostContext& context_;
    QPlainTextEdit* log_ = nullptr;
    QLabel* databaseLabel_ = nullptr;
    QLabel* userLabel_ = nullptr;
};

} // namespace torka::host
