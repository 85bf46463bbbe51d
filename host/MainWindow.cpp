#include "host/MainWindow.h"

#include "host/HostLibrary.h"
#include "host/HostSession.h"
#include "platform/ui/Application.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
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
    case library::ExportKind::LibExit:
    case library::ExportKind::Collection: break;
    case library::ExportKind::BoletoPdf: break;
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
        QAction* action = menu->addAction(caption);
        action->setEnabled(present && findHostAction(entry.name) != nullptr);
        if (!present)
            action->setToolTip(QStringLiteral("A biblioteca carregada não tem esta função."));
        const std::string name(entry.name);
        // Exceptions of an export reach the host: the guard hands them to the
        // application's exception handler, which shows them.
        ui::ConnectHandler(action, &QAction::triggered, this, [this, name] { runExport(name.c_str()); });
    }
    QMenu* session = menuBar()->addMenu(QStringLiteral("&Sessão"));
    QAction* quit = session->addAction(QStringLiteral("&Sair"));
    ui::ConnectHandler(quit, &QAction::triggered, this, [this] { close(); });
}

void MainWindow::runExport(const char* name)
{
    if (const HostAction* action = findHostAction(name))
        action->run(context_, this, context_.library.symbol(name));
}

} // namespace torka::host
