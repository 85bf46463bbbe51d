// Stand-ins for the VCL controls the base forms are made of: speed buttons, menu items and
// pop-up menus. Their events are handler properties, as in the VCL, so a form can read, keep
// aside and give back a control's handler; a click by the user runs through the application's
// exception handler, a Click() called by code lets the exception go to the caller.
//
// VclClassName gives the VCL class a control stands for ("TSpeedButton"), for code that tells
// controls apart by their exact class name; VclInheritsFrom answers the VCL's "is" (a TDBMemo is
// a TCustomMemo).
//
// Menu shortcuts are routed as the VCL routes them (RouteMenuShortcut, in the application's key
// filter, which knows the menus as ShortcutMenu): the pop-up menu of the focused control
// first, then those of its parents up to the form, then the form's main menu. In each menu the
// first item with the key counts: when it (and every item above it) is enabled and visible it
// fires and the key is used up; otherwise the key travels on.
#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace torka::ui {

// The VCL class name of obj: its class's "VclClass" class info when the class itself declares
// one, otherwise its C++ class name without the namespace. A subclass with its own Q_OBJECT and
// no "VclClass" of its own gets its own name, so an exact comparison does not take it.
QString VclClassName(const QObject* obj);
// The VCL's "obj is TName": its VCL class or one of its kinds ("VclKinds" class info of the
// class or its ancestors); plain Qt widgets answer for the VCL kinds they stand for
// (QPlainTextEdit is a TCustomMemo, QLineEdit a TCustomEdit).
bool VclInheritsFrom(const QObject* obj, const QString& vclClass);

// The VCL's Tag of any component (0 until set).
int TagOf(const QObject* obj);
void SetTag(QObject* obj, int tag);

// TSpeedButton: a flat tool-bar button with a caption ("&Novo"), a hint and OnClick.
class SpeedButton : public QToolButton {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TSpeedButton")
public:
    explicit SpeedButton(QWidget* parent = nullptr);

    NotifyEvent OnClick;

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& hint) { setToolTip(hint); }
    // The glyph above the caption, as the newer bases lay out their tool bars.
    void SetGlyphAbove(bool above) { setToolButtonStyle(above ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextOnly); }

    // Runs OnClick now, also when the button is disabled (the VCL's Click); exceptions propagate.
    void Click();
};

// TMenuItem: an item of a pop-up menu with caption, shortcut and OnClick. Its shortcut works
// while the window (or the control the menu belongs to) has the focus, only when the item is
// enabled.
class MenuItem : public QAction {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TMenuItem")
public:
    explicit MenuItem(QObject* parent = nullptr);

    NotifyEvent OnClick;

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    void SetShortCut(const QKeySequence& shortcut) { setShortcut(shortcut); }
    // A caption "-" makes the item a separator, as in the VCL.
    bool IsSeparator() const { return isSeparator(); }

    // Runs OnClick when the item is enabled; exceptions propagate.
    void Click();

    bool Visible() const { return isVisible(); }
    void SetVisible(bool visible) { setVisible(visible); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    // A sub-item (the item becomes a sub-menu).
    MenuItem* Add(const QString& name, const QString& caption, const QKeySequence& shortcut = {});
    QList<MenuItem*> Items() const { return items_; }
    MenuItem* ParentItem() const { return qobject_cast<MenuItem*>(parent()); }
    // The first item of this one's sub-items (at any depth) with the shortcut.
    MenuItem* FindShortCut(const QKeySequence& key) const;

private:
    QList<MenuItem*> items_;
    QMenu* subMenu_ = nullptr;
};

// What both menu kinds share: their items and the shortcut search.
class Menu : public QObject, public ShortcutMenu {
    Q_OBJECT
public:
    explicit Menu(QObject* parent = nullptr) : QObject(parent) {}
    QList<MenuItem*> Items() const { return items_; }
    // Fires the first item with the key when it and its parents are enabled and visible.
    bool IsShortCut(const QKeySequence& key) final;

protected:
    MenuItem* NewItem(const QString& name, const QString& caption, const QKeySequence& shortcut);
    QList<MenuItem*> items_;
};

// TPopupMenu: a menu of items, shown on a right click of the control it is attached to; the
// items' shortcuts work inside that control (inside the whole window when it is the form).
class PopupMenu : public Menu {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TPopupMenu")
public:
    explicit PopupMenu(QObject* parent = nullptr);
    ~PopupMenu() override;

    // Adds an item named name (a separator when caption is "-").
    MenuItem* Add(const QString& name, const QString& caption, const QKeySequence& shortcut = {});
    // Makes this the pop-up menu of control (the form's PopupMenu property, or a grid's).
    void AttachTo(QWidget* control);
    QWidget* AttachedTo() const { return control_; }
    QMenu* Menu() const { return menu_; }

    // The pop-up menu attached to a control, nullptr when none.
    static PopupMenu* Of(const QWidget* control);

private:
    QPointer<QWidget> control_;
    QMenu* menu_;
};


// TMainMenu: the form's menu bar (Form's Menu property once attached).
class MainMenu : public Menu {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TMainMenu")
public:
    explicit MainMenu(QObject* parent = nullptr);
    ~MainMenu() override;
    MenuItem* Add(const QString& name, const QString& caption, const QKeySequence& shortcut = {});
    // Shows the bar at the top of form and routes its shortcuts there.
    void AttachTo(QWidget* form);
    QMenuBar* Bar() const { return bar_; }
    static MainMenu* Of(const QWidget* form);

private:
    QMenuBar* bar_;
    QPointer<QWidget> form_;
};

} // namespace torka::ui
