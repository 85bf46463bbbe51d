#include "platform/ui/Application.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/LockWaitDialog.h"
#include "platform/db/EngineSession.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace torka::ui {

namespace {

Application* liveInstance = nullptr;

// Runs at the start of the QApplication's destructor (the host's or ours): the forms go while
// Qt can still take their windows down.
void FreeFormsBeforeQtEnds() {
    if (liveInstance) liveInstance->FreeForms();
}

// The key of a key press as a menu shortcut names it (the keypad's Enter is Enter).
QKeySequence ShortcutOf(const QKeyEvent& event) {
    int key = event.key();
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_unknown:
        return {};
    case Qt::Key_Enter:
        key = Qt::Key_Return;
        break;
    default:
        break;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

// Menu shortcuts first (the focused control's pop-up menu, its parents', the form's menus), then
// KeyPreview: a form that asks for it sees the characters typed in its controls first.
class KeyPreviewFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(target);
        // Only the first delivery, to the focused control; a key that it ignores travels on to
        // its parents and must not be seen twice.
        if (!widget || widget != QApplication::focusWidget()) return false;
        if (RouteMenuShortcut(widget, ShortcutOf(*static_cast<QKeyEvent*>(event)))) return true;
        QWidget* window = widget->window();
        auto* form = dynamic_cast<ApplicationComponent*>(window);
        if (!form || !form->PreviewsKeys()) return false;
        QChar key = CharacterOf(*static_cast<QKeyEvent*>(event));
        if (key.isNull()) return false;
        Guard(window, [&] { form->PreviewKey(key); });
        return key.isNull();
    }

private:
    static QChar CharacterOf(const QKeyEvent& event) {
        switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return (event.modifiers() & Qt::ControlModifier) ? QChar(10) : QChar(13);
        case Qt::Key_Escape: return QChar(27);
        case Qt::Key_Backspace: return QChar(8);
        case Qt::Key_Tab: return QChar(9);
        default: break;
        }
        const QString text = event.text();
        return text.isEmpty() ? QChar() : text.front();
    }
};

// The menu a widget names in the property (a control's pop-up menu, a form's main menu).
ShortcutMenu* MenuOf(const QWidget* widget, const char* property) {
    return widget ? dynamic_cast<ShortcutMenu*>(widget->property(property).value<QObject*>()) : nullptr;
}

} // namespace

bool RouteMenuShortcut(QWidget* focused, const QKeySequence& key) {
    if (!focused || key.isEmpty()) return false;
    for (QWidget* w = focused; w; w = w->parentWidget()) {
        if (ShortcutMenu* menu = MenuOf(w, PopupMenuProperty); menu && menu->IsShortCut(key)) return true;
        if (w->isWindow()) break;
    }
    if (ShortcutMenu* menu = MenuOf(focused->window(), MainMenuProperty); menu && menu->IsShortCut(key)) return true;
    return false;
}

Application& Application::Instance() {
    static Application instance;
    return instance;
}

namespace {

// The dialogs and the lock wait dialog, below the application, reach it through these from
// the moment the library is loaded.
[[maybe_unused]] const bool applicationHooksInstalled = [] {
    InstallApplicationHooks({[] { Application::Instance(); },
                             [](QObject* sender) { Application::Instance().HandleException(sender); }});
    return true;
}();

} // namespace

Application* Application::Existing() { return liveInstance; }

Application::Application() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "torka";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        ownsQApp_ = true;
    } else if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        throw torka::Exception(QStringLiteral("A aplicação do programa não aceita telas (QApplication ausente)"));
    }
    liveInstance = this;
    qAddPostRoutine(FreeFormsBeforeQtEnds);
    // A write that waits for another workstation says whom it waits for and may be given up.
    db::SetLockWaitHandler(WaitForLockOnScreen);
    QCoreApplication::instance()->installEventFilter(new KeyPreviewFilter(QCoreApplication::instance()));
    // A screen waiting for its user holds no lock of the database file: a list it shows keeps
    // its statement running until its rows are read, and a running statement keeps every other
    // connection from committing. Its rows are read to the end when the loop has nothing left
    // to do (the first page is painted first).
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread()))
        idleCursors_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] {
            Guard(nullptr, [] { db::EngineSession::finishEveryCursor(); });
        });
}

// At process exit Qt's own globals may already be gone, so nothing of Qt is touched here: the
// forms go with the QApplication (post routine) or with Shutdown, never from a static destructor.
// At a library's unload the QApplication (the host's) lives on: the idle hook of this copy goes.
Application::~Application() {
    liveInstance = nullptr;
    db::SetLockWaitHandler({});
    if (QCoreApplication::instance()) QObject::disconnect(idleCursors_);
}

void Application::Shutdown() {
    FreeForms();
    QObject::disconnect(idleCursors_);
    if (ownsQApp_ && QCoreApplication::instance()) {
        ownsQApp_ = false;
        delete QCoreApplication::instance();
    }
}

ExceptionHandler Application::SetOnException(ExceptionHandler handler) {
    std::swap(onException_, handler);
    return handler;
}

int Application::AddScopedExceptionHandler(SenderFilter appliesTo, ExceptionHandler handler) {
    const int key = nextScopedKey_++;
    scoped_.push_back({key, std::move(appliesTo), std::move(handler)});
    return key;
}

void Application::RemoveScopedExceptionHandler(int key) {
    std::erase_if(scoped_, [key](const ScopedHandler& h) { return h.key == key; });
}

const ExceptionHandler* Application::HandlerFor(const QObject* sender) const {
    for (auto it = scoped_.rbegin(); it != scoped_.rend(); ++it)
        if (it->handler && it->appliesTo && it->appliesTo(sender)) return &it->handler;
    return onException_ ? &onException_ : nullptr;
}

void Application::HandleException(QObject* sender) {
    auto report = [&](const torka::Exception& error) {
        try {
            // A copy: the handler may remove itself (a library released from its own screen).
            const ExceptionHandler* chosen = HandlerFor(sender);
            if (ExceptionHandler handler = chosen ? *chosen : ExceptionHandler{})
                handler(sender, error);
            else
                ShowException(error);
        } catch (const torka::EAbort&) {
        } catch (const torka::Exception& inner) {
            ShowException(inner);
        } catch (const std::exception& inner) {
            ShowException(torka::Exception(QString::fromUtf8(inner.what())));
        } catch (...) {
            ShowException(torka::Exception(QStringLiteral("Erro desconhecido")));
        }
    };
    try {
        throw;
    } catch (const torka::EAbort&) {
        // The silent abort ends the action and is shown to nobody.
    } catch (const torka::Exception& error) {
        report(error);
    } catch (const std::exception& error) {
        report(torka::Exception(QString::fromUtf8(error.what())));
    } catch (...) {
        report(torka::Exception(QStringLiteral("Erro desconhecido")));
    }
}

void Application::ShowException(const torka::Exception& error) {
    QString text = error.Message().trimmed();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    MessageBox(text, ApplicationTitle(), MB_OK | MB_ICONSTOP);
}

void Application::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
}

QList<Form*> Application::Forms() const {
    QList<Form*> list;
    for (const auto& c : owned_)
        if (c.object)
            if (Form* form = c.component->ComponentForm()) list.push_back(form);
    return list;
}

QList<QObject*> Application::Components() const {
    QList<QObject*> list;
    for (const auto& c : owned_)
        if (c.object) list.push_back(c.object.data());
    return list;
}

void Application::FreeForms() {
    QList<Owned> list;
    for (const Owned& c : owned_)
        if (c.object) list.push_front(c);
    for (const Owned& c : list)
        if (c.object) c.component->FreeComponent();
    owned_.clear();
}

void Application::Adopt(QObject* object, ApplicationComponent* component) { owned_.push_back({object, component}); }

void Application::Forget(QObject* component) {
    owned_.removeIf([component](const Owned& c) { return !c.object || c.object.data() == component; });
}

} // namespace torka::ui
