#include "host/MainWindow.h"

#include "host/HostLibrary.h"
#include "host/HostSession.h"
#include "library/Exports.h"
#include "platform/values/Exceptions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QString>

#include <map>

namespace torka::host {

namespace {

const char* groupTitle(library::ExportKind kind)
{
    switch (kind) {
    case library::ExportKind::PaymentFile: return "Pagamento &Eletrônico";
    case library::ExportKind::ReturnFile: return "&Retorno Bancário";
    case library::ExportKind::Boleto: return "&Boletos";
    case library::ExportKind::Duplicata: return "&Duplicatas";
    case library::ExportKind::Screen: return "&Telas";
    case library::ExportKind::DBSync:
    case library::ExportKind::LibExit: break;
    }
    return nullptr;
}

} // namespace

MainWindow::MainWindow(HostContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context)
{
    setWindowTitle(QStringLiteral("Torka - %1").arg(context.session.databasePath()));
    log_ = new QPlainTextEdit(this);
    log_->setObjectName(QStringLiteral("M_Log"));
    log_->setReadOnly(true);
    setCentralWidget(log_);
    log_->appendPlainText(QStringLiteral("Banco de dados: %1").arg(context.session.databasePath()));
    log_->appendPlainText(QStringLiteral("Biblioteca: %1").arg(context.library.path()));
    buildMenus();
    resize(800, 500);
}

void MainWindow::buildMenus()
{
    std::map<library::ExportKind, QMenu*> menus;
    for (const library::ExportEntry& entry : library::kExports) {
        const char* title = groupTitle(entry.kind);
        if (!title)
            continue;
        QMenu*& menu = menus[entry.kind];
        if (!menu)
            menu = menuBar()->addMenu(QString::fromUtf8(title));
        const QString caption = QString::fromUtf8(entry.caption.data(), qsizetype(entry.caption.size()));
        const bool present = context_.library.has(entry.name);
        const bool callable =
            entry.kind == library::ExportKind::Screen || findHostAction(entry.name) != nullptr;
        if (entry.kind == library::ExportKind::Screen) {
            // The host opens its screens modally or not; both roads of the export.
            for (bool modal : {false, true}) {
                QAction* action = menu->addAction(modal ? caption + QStringLiteral(" (modal)") : caption);
                action->setEnabled(present);
                const std::string name(entry.name);
                connect(action, &QAction::triggered, this, [this, name, modal] {
                    try {
                        auto fn = reinterpret_cast<TorkaScreenFunction>(context_.library.symbol(name.c_str()));
                        fn(nullptr, modal ? 1 : 0);
                    } catch (const torka::Exception& e) {
                        QMessageBox::critical(this, windowTitle(), e.Message());
                    }
                });
            }
            continue;
        }
        QAction* action = menu->addAction(caption);
        action->setEnabled(present && callable);
        if (!present)
            action->setToolTip(QStringLiteral("A biblioteca carregada não tem esta função."));
        const std::string name(entry.name);
        connect(action, &QAction::triggered, this, [this, name] { runExport(name.c_str()); });
    }
    QMenu* session = menuBar()->addMenu(QStringLiteral("&Sessão"));
    QAction* quit = session->addAction(QStringLiteral("&Sair"));
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::runExport(const char* name)
{
    const HostAction* action = findHostAction(name);
    if (!action)
        return;
    try {
        action->run(context_, this, context_.library.symbol(name));
    } catch (const torka::Exception& e) {
        // Exceptions of an export reach the host: the host shows them.
        QMessageBox::critical(this, windowTitle(), e.Message());
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

} // namespace torka::host
