#include "platform/ui/LockWaitDialog.h"

#include "platform/ui/Guard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace torka::ui {

namespace {

QPointer<LockWaitDialog>& waitDialog()
{
    static QPointer<LockWaitDialog> dialog;
    return dialog;
}

constexpr int boundedWaitMs = 30 * 1000;
constexpr int longestWaitMs = 5 * 60 * 1000;

} // namespace

LockWaitDialog::LockWaitDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LockWaitDialog"));
    setWindowTitle(QStringLiteral("Banco de dados em uso"));
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    texto_ = new QLabel(this);
    texto_->setWordWrap(true);
    texto_->setMinimumWidth(360);
    desistir_ = new QPushButton(QStringLiteral("Desistir"), this);
    desistir_->setObjectName(QStringLiteral("B_Desistir"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(desistir_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto_);
    layout->addLayout(botoes);
    ConnectHandler(desistir_, &QPushButton::clicked, this, [this] { gaveUp_ = true; });
    // The wait asks again every tenth of a second; when it stops asking, it has ended.
    fim_ = new QTimer(this);
    fim_->setSingleShot(true);
    fim_->setInterval(400);
    ConnectHandler(fim_, &QTimer::timeout, this, [this] { close(); });
}

QString LockWaitDialog::Text(const db::LockWait& wait)
{
    return QStringLiteral("Aguardando %1 terminar uma gravação no banco de dados (%2 s).\n"
                          "Você pode esperar ou desistir desta operação.")
        .arg(wait.holder.describe())
        .arg(wait.elapsedMs / 1000);
}

void LockWaitDialog::Show(const db::LockWait& wait)
{
    texto_->setText(Text(wait));
    if (!isVisible())
        show();
    fim_->start();
}

LockWaitDialog* CurrentLockWaitDialog() { return waitDialog(); }

bool WaitForLockOnScreen(const db::LockWait& wait)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // A job that shows no screen (or another thread) has no user to ask: the bounded wait.
    const auto shown = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                return true;
        return false;
    };
    if (!app || QThread::currentThread() != app->thread() || !shown())
        return wait.elapsedMs < boundedWaitMs;
    QPointer<LockWaitDialog>& dialog = waitDialog();
    if (dialog && dialog->GaveUp())
        dialog->close();  // an earlier wait's answer
    if (!dialog || !dialog->isVisible())
        dialog = new LockWaitDialog(QApplication::activeWindow());
    dialog->Show(wait);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (dialog && (dialog->GaveUp() || wait.elapsedMs >= longestWaitMs)) {
        dialog->close();
        return false;
    }
    return true;
}

} // namespace torka::ui

#include "moc_LockWaitDialog.cpp"
