#include "platform/ui/Form.h"

#include "platform/ui/Application.h"
#include "platform/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>

namespace torka::ui {

namespace {
// Posted by Release; the form frees itself when it arrives.
const QEvent::Type ReleaseEventType = static_cast<QEvent::Type>(QEvent::registerEventType());
} // namespace

Form::Form(QWidget* owner) : QWidget(owner, Qt::Window) {
    setFont(ScreenFont());
    if (!owner) {
        ownedByApplication_ = true;
        Application::Instance().Adopt(this, this);
    }
}

void Form::SetCaption(const QString& caption) {
    QByteArray context(metaObject()->className());
    if (const qsizetype colons = context.lastIndexOf("::"); colons >= 0) context = context.mid(colons + 2);
    setWindowTitle(QCoreApplication::translate(context.constData(), caption.toUtf8().constData()));
}

Form::~Form() {
    if (loop_) loop_->exit();
    for (auto& clear : clearers_) clear();
    if (ownedByApplication_) Application::Instance().Forget(this);
}

void Form::DoCreate() {
    Guard(this, [&] { Retranslate(); });
    Guard(this, [&] {
        if (OnCreate) OnCreate(this);
    });
}

void Form::setVisible(bool visible) {
    if (visible && !isVisible()) {
        Guard(this, [&] {
            if (OnShow) OnShow(this);
        });
        // Opened where its opener is, within the screen; a form its code moved keeps its place.
        const bool place = isWindow() && !testAttribute(Qt::WA_Moved) &&
                           !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
        QWidget* owner = parentWidget() ? parentWidget() : OwnerWindow();
        if (place)
            PlaceWindow(this, owner);
        QWidget::setVisible(true);
        // Shown, its frame is known: placed again when the frame runs past the screen.
        if (place && screen() && !screen()->availableGeometry().contains(frameGeometry()))
            PlaceWindow(this, owner);
        return;
    } else if (!visible && isVisible()) {
        Guard(this, [&] {
            if (OnHide) OnHide(this);
        });
    }
    QWidget::setVisible(visible);
}

void Form::Show() {
    show();
    raise();
    activateWindow();
}

int Form::ShowModal() {
    if (isVisible() || modal_)
        throw torka::Exception(QStringLiteral("Não é possível tornar modal uma janela visível"));
    QPointer<Form> self(this);
    modalResult_ = mrNone;
    modalAction_ = CloseAction::Hide;
    modal_ = true;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    loop_ = &loop;
    Show();
    // The dialog service sees the screen from inside its loop, so a test can act on it.
    QMetaObject::invokeMethod(
        this, [this] {
            if (modal_ && loop_) Guard(this, [&] { Dialogs().ModalShown(*this); });
        },
        Qt::QueuedConnection);
    loop.exec(QEventLoop::DialogExec);
    if (!self) return mrCancel;
    loop_ = nullptr;
    modal_ = false;
    const int result = modalResult_;
    hide();
    setWindowModality(Qt::NonModal);
    if (modalAction_ == CloseAction::Free) Release();
    return result;
}

void Form::SetModalResult(int result) {
    modalResult_ = result;
    // Set by the close query itself, the result is the one this close ends with: a second
    // check queued now would ask the close query again from inside its own dialogs.
    if (modal_ && result != mrNone && !checkPending_ && !checking_) {
        checkPending_ = true;
        QMetaObject::invokeMethod(this, [this] { CheckModal(); }, Qt::QueuedConnection);
    }
}

// The modal loop's close check (the VCL's CloseModal): the close query and OnClose may keep
// the form open, which clears the modal result.
void Form::CheckModal() {
    checkPending_ = false;
    if (!modal_ || !loop_ || modalResult_ == mrNone) return;
    try {
        checking_ = true;
        const bool canClose = CloseQuery();
        checking_ = false;
        if (!canClose) {
            modalResult_ = mrNone;
            return;
        }
        CloseAction action = CloseAction::Hide;
        if (OnClose) OnClose(this, action);
        if (action == CloseAction::None) {
            modalResult_ = mrNone;
            return;
        }
        modalAction_ = action;
    } catch (...) {
        checking_ = false;
        modalResult_ = mrNone;
        Application::Instance().HandleException(this);
        return;
    }
    loop_->exit();
}

void Form::AbortModal(int result) {
    modalResult_ = result;
    modalAction_ = CloseAction::Hide;
    if (loop_) loop_->exit();
}

bool Form::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void Form::Close() {
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery()) return;
    CloseAction action = CloseAction::Hide;
    if (OnClose) OnClose(this, action);
    ApplyCloseAction(action);
}

void Form::ApplyCloseAction(CloseAction action) {
    switch (action) {
    case CloseAction::None:
        break;
    case CloseAction::Hide:
        hide();
        break;
    case CloseAction::Minimize:
        showMinimized();
        break;
    case CloseAction::Free:
        hide();
        Release();
        break;
    }
}

void Form::Free() {
    if (freeing_) return;
    freeing_ = true;
    if (loop_) AbortModal(modalResult_ == mrNone ? mrCancel : modalResult_);
    Guard(this, [&] {
        if (OnDestroy) OnDestroy(this);
    });
    // Owned forms go first, while this form is still whole (their handlers may reach it).
    for (Form* child : findChildren<Form*>(Qt::FindDirectChildrenOnly)) child->Free();
    // Then its data modules: the components among its children that are no widgets.
    std::vector<ApplicationComponent*> modules;
    for (QObject* child : children())
        if (!child->isWidgetType())
            if (auto* module = dynamic_cast<ApplicationComponent*>(child); module && !module->ComponentForm())
                modules.push_back(module);
    for (ApplicationComponent* module : modules) module->FreeComponent();
    delete this;
}

void Form::Release() {
    if (releasePending_) return;
    releasePending_ = true;
    QCoreApplication::postEvent(this, new QEvent(ReleaseEventType));
}

QList<QObject*> Form::Components() const {
    QList<QObject*> list;
    for (const auto& c : components_)
        if (c) list.push_back(c.data());
    return list;
}

QObject* Form::FindComponent(const QString& name) const {
    if (name.isEmpty()) return nullptr;
    for (const auto& c : components_)
        if (c && c->objectName().compare(name, Qt::CaseInsensitive) == 0) return c.data();
    return findChild<QObject*>(name);
}

void Form::AddComponent(QObject* component, const QString& name) {
    if (!component->parent()) {
        if (auto* widget = qobject_cast<QWidget*>(component))
            widget->setParent(this);
        else
            component->setParent(this);
    }
    component->setObjectName(name);
    components_.push_back(component);
}

bool Form::event(QEvent* event) {
    if (event->type() == ReleaseEventType) {
        // A modal loop still running on this form ends first; the release comes back after it.
        if (loop_) {
            releasePending_ = false;
            AbortModal(modalResult_ == mrNone ? mrCancel : modalResult_);
            Release();
            return true;
        }
        Free();
        return true;
    }
    switch (event->type()) {
    case QEvent::WindowActivate:
        Guard(this, [&] {
            if (OnActivate) OnActivate(this);
        });
        break;
    case QEvent::WindowDeactivate:
        Guard(this, [&] {
            if (OnDeactivate) OnDeactivate(this);
        });
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Form::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Guard(this, [&] { Retranslate(); });
    QWidget::changeEvent(event);
}

// A close asked by the window system (title-bar button, Alt+F4) takes the form's own road.
void Form::keyPressEvent(QKeyEvent* event) {
    if (CloseOnEscape && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Guard(this, [this] { Close(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
    event->ignore();
    Guard(this, [&] { Close(); });
}

} // namespace torka::ui

#include "moc_Form.cpp"
