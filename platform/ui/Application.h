// The library's application object (the VCL's TApplication): it makes sure a QApplication
// exists, owns the forms created without another owner, and is the one place where exceptions
// raised in event handlers end up.
//
// Qt does not carry exceptions through its event loop, so every handler that a screen connects
// runs through ConnectHandler (or Guard): an exception is caught there and handed to the
// application's exception handler; the silent abort (torka::EAbort) ends the action and is shown
// to nobody.
#pragma once

#include "platform/ui/Guard.h"
#include "platform/values/Exceptions.h"

#include <QChar>
#include <QList>
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

class QKeySequence;
class QWidget;

namespace torka::ui {

class Form;
class DataModule;

// What the application asks of the forms and data modules it owns, and of the window a key is
// typed in: Form and DataModule are ones.
class ApplicationComponent {
public:
    // Fires OnDestroy and frees the component now (Form::Free, DataModule::Free).
    virtual void FreeComponent() = 0;
    // The form the component is; nullptr for a data module.
    virtual Form* ComponentForm() { return nullptr; }
    // KeyPreview: whether the window sees the characters typed in its controls first, and
    // the character to it (its OnKeyPress; setting key to 0 swallows it).
    virtual bool PreviewsKeys() const { return false; }
    virtual void PreviewKey(QChar& key) { (void)key; }

protected:
    ~ApplicationComponent() = default;
};

// A menu the application's key filter offers the keys typed in a window to (the pop-up and
// main menus of Controls.h): a control names its pop-up menu in its property PopupMenuProperty,
// a form its main menu in MainMenuProperty.
class ShortcutMenu {
public:
    // Fires the first item with the key when it and its parents are enabled and visible; true
    // when the key is used up.
    virtual bool IsShortCut(const QKeySequence& key) = 0;

protected:
    ~ShortcutMenu() = default;
};
inline constexpr char PopupMenuProperty[] = "torkaPopupMenu";
inline constexpr char MainMenuProperty[] = "torkaMainMenu";

// Routes a key to the menus of the focused control, its parents and its form; true when an
// item fired (the key is used up). The application's key filter calls it for every key press.
bool RouteMenuShortcut(QWidget* focused, const QKeySequence& key);

// The application's exception handler (Application.OnException): the sender of the event and
// the exception. A std::exception that is not a torka::Exception arrives as a torka::Exception
// with its what() text.
using ExceptionHandler = std::function<void(QObject* sender, const torka::Exception& error)>;
// Whether an error raised with this sender belongs to a scoped handler (below).
using SenderFilter = std::function<bool(const QObject* sender)>;

class Application {
public:
    // The one application object; creates a QApplication when the process has none.
    static Application& Instance();
    // The application object while it lives: nullptr before the first Instance() and once the
    // process's exit has destroyed it (a library unloaded at exit must not touch it then).
    static Application* Existing();

    // Application.OnException; an empty handler shows the error text in an error dialog.
    // Returns the previous handler.
    ExceptionHandler SetOnException(ExceptionHandler handler);
    const ExceptionHandler& OnException() const { return onException_; }

    // A handler for part of the screens: a loaded library's own, while it is loaded. An error
    // whose sender the filter takes goes to the newest such handler that takes it; every other
    // error goes to OnException as before, so the program's own screens keep its handler.
    // Returns the key that RemoveScopedExceptionHandler takes; whoever adds one removes it before
    // its code goes away (a library at LibExit and at unload).
    int AddScopedExceptionHandler(SenderFilter appliesTo, ExceptionHandler handler);
    void RemoveScopedExceptionHandler(int key);
    int ScopedExceptionHandlerCount() const { return static_cast<int>(scoped_.size()); }

    // Application.HandleException: call inside a catch block. EAbort is swallowed; any other
    // exception goes to OnException (or the default dialog). An exception raised by the handler
    // itself is shown by the default dialog.
    void HandleException(QObject* sender);
    // The default report: the message in an error dialog with the application's title.
    void ShowException(const torka::Exception& error);

    // Runs pending events and deferred form releases (Application.ProcessMessages).
    void ProcessMessages();

    // Forms owned by the application, in creation order (freed ones are gone).
    QList<Form*> Forms() const;
    // Forms and data modules owned by the application, in creation order.
    QList<QObject*> Components() const;
    // Frees every form and data module the application owns, the last created first.
    void FreeForms();

    // Frees the forms and, when this object created it, the QApplication (before unload; not
    // from a static destructor, when Qt's own globals may be gone).
    void Shutdown();

    // Whether this object created the QApplication (false when the host brought its own).
    bool OwnsQApplication() const { return ownsQApp_; }

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    Application();
    ~Application();
    friend class Form;
    friend class DataModule;
    void Adopt(QObject* object, ApplicationComponent* component);
    void Forget(QObject* component);

    struct ScopedHandler {
        int key;
        SenderFilter appliesTo;
        ExceptionHandler handler;
    };
    const ExceptionHandler* HandlerFor(const QObject* sender) const;

    ExceptionHandler onException_;
    std::vector<ScopedHandler> scoped_;
    int nextScopedKey_ = 1;
    struct Owned {
        QPointer<QObject> object;
        ApplicationComponent* component;  // the same object, valid while object is
    };
    QList<Owned> owned_;
    bool ownsQApp_ = false;
    // Before the event loop waits, the open cursors of the sessions are read to their end.
    QMetaObject::Connection idleCursors_;
};

} // namespace torka::ui
