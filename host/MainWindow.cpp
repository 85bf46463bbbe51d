#include "host/MainWindow.h"

#include "host/HostLibrary.h"
#include "host/HostSession.h"
#include "platform/db/dialect/UserMessages.h"
#include "platform/ui/Application.h"
#include "platform/values/Exceptions.h"

#include <QAction>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QString>

#include <map>

namespace torka::host {

namespace {

// The menus in the order they stand in the bar; kinds without a menu are absent.
struct MenuOfKind {
    library::ExportKind kind;
    const char* title;
};
constexpr MenuOfKind kMenus[] = {
    {library::ExportKind::PaymentFile, "Pagamento &Eletrônico"},
    {library::ExportKind::ReturnFile, "&Retorno Bancário"},
    {library::ExportKind::Boleto, "&Boletos"},
    {library::ExportKind::BoletoPdf, "&Boletos"},
    {library::ExportKind::BoletoRun, "&Boletos"},
    {library::ExportKind::Collection, "&Cobrança"},
    {library::ExportKind::Duplicata, "&Duplicatas"},
    {library::ExportKind::Screen, "&Telas"},
    {library::ExportKind::Devolucao, "&Vendas"},
    {library::ExportKind::Monitoramento, "&Vendas"},
    {library::ExportKind::Roteirizacao, "&Vendas"},
};

const char* menuTitle(library::ExportKind kind)
{
    for (const MenuOfKind& m : kMenus)
        if (m.kind == kind)
            return m.title;
    return nullptr;
}

QString plain(const QString& text)
{
    return QString(text).remove(QLatin1Char('&'));
}

} // namespace

MainWindow::MainWindow(HostContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("F_Principal"));
    setWindowTitle(QStringLiteral("Torka - ERP de demonstração"));
    log_ = new QPlainTextEdit(this);
    log_->setObjectName(QStringLiteral("M_Log"));
    log_->setReadOnly(true);
    log_->setPlaceholderText(QStringLiteral("Escolha nos menus o arquivo a gerar ou a ler."));
    setCentralWidget(log_);

    databaseLabel_ = new QLabel(QStringLiteral("Banco de dados: %1").arg(context.session.databasePath()), this);
    databaseLabel_->setObjectName(QStringLiteral("L_BancoDados"));
    userLabel_ = new QLabel(QStringLiteral("Usuário: %1   Empresa: %2")
                                .arg(context.session.databaseUser(), QString::number(context.session.login().company)),
                            this);
    userLabel_->setObjectName(QStringLiteral("L_Usuario"));
    statusBar()->addWidget(databaseLabel_, 1);
    statusBar()->addPermanentWidget(userLabel_);
    statusBar()->setToolTip(QStringLiteral("Biblioteca: %1").arg(context.library.path()));
    buildMenus();

    // Two thirds of the screen, never smaller than the screens it opens need.
    QSize size(1100, 700);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize available = screen->availableGeometry().size();
        size = size.expandedTo(available * 2 / 3).boundedTo(available);
    }
    resize(size);
}

void MainWindow::buildMenus()
{
    std::map<QString, QMenu*> menus;
    for (const MenuOfKind& m : kMenus)
        for (const library::ExportEntry& entry : library::kExports) {
            if (entry.kind != m.kind || !context_.library.has(entry.name) || !findHostAction(entry.name))
                continue;
            const QString title = QString::fromUtf8(m.title);
            QMenu*& menu = menus[title];
            if (!menu)
                menu = menuBar()->addMenu(title);
            const QString caption = QString::fromUtf8(entry.caption.data(), qsizetype(entry.caption.size()));
            QAction* action = menu->addAction(caption + QStringLiteral("..."));
            const std::string name(entry.name);
            // Exceptions of an export reach the host: the guard hands them to the
            // application's exception handler, which shows them.
            ui::ConnectHandler(action, &QAction::triggered, this,
                               [this, caption, name] { runExport(caption, name.c_str()); });
        }
    QMenu* session = menuBar()->addMenu(QStringLiteral("&Sessão"));
    QAction* quit = session->addAction(QStringLiteral("&Sair"));
    quit->setShortcut(QKeySequence::Quit);
    ui::ConnectHandler(quit, &QAction::triggered, this, [this] { close(); });
}

QStringList MainWindow::EntryPaths() const
{
    QStringList paths;
    for (QAction* menu : menuBar()->actions())
        if (menu->menu())
            for (QAction* entry : menu->menu()->actions())
                paths << plain(menu->text()) + QLatin1Char('/') + plain(entry->text());
    return paths;
}

void MainWindow::runExport(const QString& caption, const char* name)
{
    const HostAction* action = findHostAction(name);
    if (!action)
        return;
    const auto registra = [this, &caption](const QString& texto) {
        log_->appendPlainText(QStringLiteral("%1  %2%3").arg(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                                                              caption, texto));
    };
    registra(QString());
    // The outcome follows the entry: done, or the failure's reason (the error is still shown
    // by the application's handler).
    try {
        action->run(context_, this, context_.library.symbol(name));
    } catch (const EAbort&) {
        registra(QStringLiteral(": cancelado"));
        throw;
    } catch (const std::exception& e) {
        const auto* erro = dynamic_cast<const Exception*>(&e);
        registra(QStringLiteral(": falhou: ") +
                 db::oracle::MessageInPortuguese(erro ? erro->Message() : QString::fromUtf8(e.what())));
        throw;
    }
    registra(QStringLiteral(": concluído"));
}

} // namespace torka::host

#include "moc_MainWindow.cpp"
