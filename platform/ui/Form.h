// The form (the VCL's TForm) on Qt Widgets, with the VCL's lifecycle:
//
//   create (OnCreate, once the object is complete) -> show (OnShow, before it becomes visible)
//   -> activate (OnActivate) -> close query (OnCloseQuery) -> close (OnClose with its action:
//   none keeps the form open, hide hides it, free releases it) -> destroy (OnDestroy).
//
// Forms are made with CreateForm, which assigns the global variable that holds the form (the
// VCL's one-variable-per-form pattern) before OnCreate runs and clears it when the form is freed.
// A form without an owner belongs to the application object; a form owned by another form is a
// window of its own that is freed with its owner. Free forms with Free, FreeAndNil or Release
// (never with a bare delete, which would skip OnDestroy).
//
// Components are named as the screens name them: the object name is the component name, so a
// screen's B_Novo is found with FindComponent("B_Novo").
//
// Every form, and every message dialog, draws in the screens' font (ScreenFont): the places and
// widths of a screen's controls were laid out for the VCL's 8-point form font, and the desktop's
// larger default font cuts their captions.
#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

class QEventLoop;

namespace torka::ui {

enum class CloseAction { None, Hide, Free, Minimize };

using NotifyEvent = std::function<void(QObject* sender)>;
using CloseQueryEvent = std::function<void(QObject* sender, bool& canClose)>;
using CloseEvent = std::function<void(QObject* sender, CloseAction& action)>;
// A typed character (13 Enter, 27 Esc, 8 Backspace); setting it to 0 swallows the key.
using KeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

class Form : public QWidget, public ApplicationComponent {
    Q_OBJECT
public:
    // owner nullptr: the application object owns the form.
    explicit Form(QWidget* owner = nullptr);
    ~Form() override;

    // What the application asks of its forms: Free, the form, and its key preview.
    void FreeComponent() final { Free(); }
    Form* ComponentForm() final { return this; }
    bool PreviewsKeys() const final { return KeyPreview && OnKeyPress; }
    void PreviewKey(QChar& key) final { OnKeyPress(this, key); }

    // Events, assigned by the heirs (usually to their published handlers).
    NotifyEvent OnCreate;
    NotifyEvent OnShow;
    NotifyEvent OnHide;
    NotifyEvent OnActivate;
    NotifyEvent OnDeactivate;
    NotifyEvent OnDestroy;
    CloseQueryEvent OnCloseQuery;
    CloseEvent OnClose;
    // With KeyPreview the form sees the keys typed in its controls first (OnKeyPress).
    bool KeyPreview = false;
    KeyPressEvent OnKeyPress;
    // Esc that no control of the form used closes the form (as its close button would).
    bool CloseOnEscape = false;

    QString Caption() const { return windowTitle(); }
    // The caption in the screens' language when the screen's catalog holds it: a screen sets
    // the window title of its .ui file again, and the catalog's context is the screen's class
    // (its name without namespaces), as the .ui file's is.
    void SetCaption(const QString& caption);

    // Shows the form without a modal loop and brings it to the front.
    void Show();
    // Shows the form modally and returns its modal result once the loop ends; a form whose
    // close action is free is released afterwards. Raises when the form is already visible.
    int ShowModal();
    // Close: for a modal form sets the modal result to cancel; otherwise runs the close query
    // and OnClose and applies the action. Exceptions of OnCloseQuery and OnClose propagate.
    void Close();
    // Runs OnCloseQuery; true when the form may close.
    bool CloseQuery();
    void Hide() { hide(); }

    int ModalResult() const { return modalResult_; }
    // Setting a result other than mrNone on a modal form ends its loop once the running
    // handler returns, after the close query and OnClose agree.
    void SetModalResult(int result);
    bool IsModal() const { return modal_; }
    // Ends the modal loop at once with the result, without close query or OnClose (tests).
    void AbortModal(int result = mrCancel);

    // Fires OnDestroy and frees the form (and the forms it owns) now.
    void Free();
    // Frees the form once the running event handler has returned (the VCL's Release).
    void Release();

    // Components owned by the form, in the order they were added.
    QList<QObject*> Components() const;
    QObject* FindComponent(const QString& name) const;
    template <class T>
    T* Component(const QString& name) const {
        return qobject_cast<T*>(FindComponent(name));
    }
    // Creates a component named name, owned by the form; widgets go into parent (the form when
    // parent is nullptr), other objects are children of the form.
    template <class T, class... Args>
    T* Add(const QString& name, QWidget* parent, Args&&... args) {
        T* component = new T(std::forward<Args>(args)...);
        if constexpr (std::is_base_of_v<QWidget, T>)
            component->setParent(parent ? parent : this);
        else
            component->setParent(this);
        AddComponent(component, name);
        return component;
    }
    // Registers an object as a component of the form under name. The form owns its components:
    // one without a parent becomes the form's child (AddComponent(new ...) is freed with the
    // form); one with a parent stays where it is and goes with that parent.
    void AddComponent(QObject* component, const QString& name);

    // Clears variable when this form is freed, unless it then holds another form.
    template <class T>
    void BindGlobal(T*& variable) {
        T* self = static_cast<T*>(this);
        clearers_.push_back([&variable, self] {
            if (variable == self) variable = nullptr;
        });
    }

    // Runs the creation events: the texts of the active language, then OnCreate. Called by
    // CreateForm and NewForm once the object is complete.
    void DoCreate();

    // Sets the form's texts in the active language; called at creation and on every language
    // change. Heirs set their texts with tr() here and call their parent's Retranslate first.
    virtual void Retranslate() {}

protected:
    void setVisible(bool visible) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CheckModal();
    void ApplyCloseAction(CloseAction action);

    QList<QPointer<QObject>> components_;
    std::vector<std::function<void()>> clearers_;
    QEventLoop* loop_ = nullptr;
    int modalResult_ = mrNone;
    CloseAction modalAction_ = CloseAction::Hide;
    bool modal_ = false;
    bool checkPending_ = false;
    bool checking_ = false;  // inside the close check: a result set now is this close's
    bool releasePending_ = false;
    bool freeing_ = false;
    bool ownedByApplication_ = false;
};

// Creates a form or data module of class T (constructor T(owner, args...)) into variable,
// which is set before OnCreate runs and cleared when the object is freed (the VCL's
// Application.CreateForm). An exception of the constructor leaves variable nil; one of OnCreate
// goes to the application's exception handler.
template <class T, class Owner = std::nullptr_t, class... Args>
T* CreateForm(T*& variable, Owner owner = nullptr, Args&&... args) {
    T* form = new T(owner, std::forward<Args>(args)...);
    variable = form;
    form->BindGlobal(variable);
    form->DoCreate();
    return form;
}

// Creates a form that no global variable holds.
template <class T, class Owner = std::nullptr_t, class... Args>
T* NewForm(Owner owner = nullptr, Args&&... args) {
    T* form = new T(owner, std::forward<Args>(args)...);
    form->DoCreate();
    return form;
}

// Shows a form that nothing else holds: modally, freed once it closes, or modeless, freed by
// its own close.
inline void ShowUnownedForm(Form* form, bool modal) {
    if (modal) {
        form->ShowModal();
        delete form;
        return;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Show();
}

// Takes the form from its variable, sets the variable to nil, then frees the form.
template <class T>
void FreeAndNil(T*& variable) {
    T* form = variable;
    variable = nullptr;
    if (form) form->Free();
}

} // namespace torka::ui
