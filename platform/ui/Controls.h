// Stand-ins for the VCL controls the base forms are made of: speed buttons, menu items and
// pop-up menus. Their events are handler properties, as in the VCL, so a form can read, keep
// aside and give back a control's handler; a click by the user runs through the application's
// exception handler, a Click() called by code lets the exception go to the caller.
//
// VclClassName gives the VCL class a control stands for ("TSpeedButton"), for code that tells
// controls apart by their exact class name.
#pragma once

#include "platform/ui/Form.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QToolButton>

namespace torka::ui {

// The VCL class name of obj: its class's "VclClass" class info when the class itself declares
// one, otherwise its C++ class name without the namespace. A subclass with its own Q_OBJECT and
// no "VclClass" of its own gets its own name, so an exact comparison does not take it.
QString VclClassName(const QObject* obj);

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
};

// TPopupMenu: a menu of items, shown on a right click of the control it is attached to; the
// items' shortcuts work inside that control (inside the whole window when it is the form).
class PopupMenu : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TPopupMenu")
public:
    explicit PopupMenu(QObject* parent = nullptr);
    ~PopupMenu() override;

    // Adds an item named name (a separator when caption is "-").
    MenuItem* Add(const QString& name, const QString& caption, const QKeySequence& shortcut = {});
    QList<MenuItem*> Items() const { return items_; }
    // Makes this the pop-up menu of control (the form's PopupMenu property, or a grid's).
    void AttachTo(QWidget* control);
    QWidget* AttachedTo() const { return control_; }
    QMenu* Menu() const { return menu_; }

private:
    QList<MenuItem*> items_;
    QPointer<QWidget> control_;
    QMenu* menu_;
};

} // namespace torka::ui
