// The containers and static controls the screens are laid out with: panels, group boxes,
// labels, bevels, splitters, page controls with their tab sheets, and the tool bar of flat
// buttons. Align places a control against a side of its parent (or in what is left), as the
// VCL's Align does: aligned controls are laid out in the order they were aligned.
#pragma once

#include "platform/ui/Controls.h"

#include <QColor>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>

namespace torka::ui {

enum class Align { None, Top, Bottom, Left, Right, Client };
void SetAlign(QWidget* control, Align align);
Align AlignOf(const QWidget* control);
// The control's background colour (the VCL's Color).
void SetColor(QWidget* control, const QColor& color);
// Moves the control into parent keeping the visibility it was given (a new parent hides it).
void Reparent(QWidget* control, QWidget* parent);

enum class BevelCut { None, Lowered, Raised };

// TPanel: a container with an optional caption and bevel.
class Panel : public QFrame {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TPanel")
    Q_CLASSINFO("VclKinds", "TCustomPanel;TWinControl")
public:
    explicit Panel(QWidget* parent = nullptr);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    void SetBevelOuter(BevelCut cut);
    void SetColor(const QColor& color) { torka::ui::SetColor(this, color); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

class GroupBox : public QGroupBox {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TGroupBox")
    Q_CLASSINFO("VclKinds", "TCustomGroupBox;TWinControl")
public:
    explicit GroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}
    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
};

// TLabel: an "&" of the caption marks its accelerator (underlined, "&&" shows one "&"), with or
// without a control to focus; Qt shows the marks of a label only when it has a buddy.
class Label : public QLabel {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TLabel")
    Q_CLASSINFO("VclKinds", "TCustomLabel;TGraphicControl")
public:
    explicit Label(QWidget* parent = nullptr) : QLabel(parent) {}
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

enum class BevelShape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine };

// TBevel: a line or frame.
class Bevel : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TBevel")
    Q_CLASSINFO("VclKinds", "TGraphicControl")
public:
    explicit Bevel(QWidget* parent = nullptr) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    BevelShape Shape = BevelShape::Box;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class Splitter : public QSplitter {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TSplitter")
public:
    explicit Splitter(QWidget* parent = nullptr) : QSplitter(parent) {}
};

class TabSheet : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TTabSheet")
    Q_CLASSINFO("VclKinds", "TTabSheet;TWinControl")
public:
    explicit TabSheet(QWidget* parent = nullptr) : QWidget(parent) {}
    class PageControl* PageControl() const;
    bool TabVisible() const;
    void SetTabVisible(bool visible);
};

// TPageControl: pages of tab sheets; ActivePage is the one shown.
class PageControl : public QTabWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TPageControl")
    Q_CLASSINFO("VclKinds", "TPageControl;TWinControl")
public:
    explicit PageControl(QWidget* parent = nullptr);
    // Adds a page named name (a component of the form when the control has one).
    TabSheet* AddPage(const QString& name, const QString& caption);
    TabSheet* ActivePage() const { return qobject_cast<TabSheet*>(currentWidget()); }
    void SetActivePage(TabSheet* page) { setCurrentWidget(page); }
    int PageCount() const { return count(); }
    TabSheet* Pages(int index) const { return qobject_cast<TabSheet*>(widget(index)); }
    NotifyEvent OnChange;
};

// TToolButton with the divider style (a gap between button groups).
class ToolDivider : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TToolButton")
public:
    explicit ToolDivider(QWidget* parent = nullptr);
};

// TToolBar: flat buttons side by side, left to right in the order they were added (visible
// ones only); ButtonWidth and ButtonHeight size the speed buttons. OrdenaToolBar moves them by
// their tags.
class ToolBar : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TToolBar")
    Q_CLASSINFO("VclKinds", "TToolBar;TWinControl")
public:
    explicit ToolBar(QWidget* parent = nullptr);
    int ButtonWidth = 70;
    int ButtonHeight = 26;
    // Adds a flat button named name (a component of the form when the tool bar is on one).
    SpeedButton* AddButton(const QString& name, const QString& caption, const QString& hint = {}, int width = 0);
    ToolDivider* AddDivider(const QString& name);
    // Takes a control made elsewhere (a button of an heir's .ui file) at the end of the row.
    void AddControl(QWidget* control);
    // The bar's controls in the order they were added.
    QList<QWidget*> Controls() const;
    // Places the visible controls side by side in the order they were added.
    void Arrange();

protected:
    bool event(QEvent* event) override;

private:
    QList<QWidget*> controls_;
};

// Adds a component named name to the form of parent (when it is on one), else names it.
void RegisterOnForm(QWidget* parent, QObject* component, const QString& name);

} // namespace torka::ui
