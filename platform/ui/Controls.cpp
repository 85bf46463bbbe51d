#include "platform/ui/Controls.h"

#include "platform/ui/Application.h"

#include <QLineEdit>
#include <QMetaClassInfo>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace torka::ui {

namespace {
const char kTag[] = "torkaTag";
// The properties the application's key filter finds the menus by.
constexpr const char* kPopupMenu = PopupMenuProperty;
constexpr const char* kMainMenu = MainMenuProperty;

// The VCL kinds of the plain Qt widgets a screen may place.
struct QtKind {
    const char* qtClass;
    const char* vclKinds;
};
const QtKind kQtKinds[] = {
    {"QPlainTextEdit", "TCustomMemo;TMemo"},
    {"QTextEdit", "TCustomMemo;TMemo"},
    {"QLineEdit", "TCustomEdit;TEdit"},
    {"QCheckBox", "TCustomCheckBox;TCheckBox"},
    {"QComboBox", "TCustomComboBox;TComboBox"},
    {"QPushButton", "TButton"},
    {"QAbstractItemView", "TCustomGrid"},
};

bool KindListHas(const char* kinds, const QString& wanted) {
    for (const QString& kind : QString::fromLatin1(kinds).split(QLatin1Char(';')))
        if (kind.compare(wanted, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool EnabledAndVisible(const MenuItem* item) {
    for (const MenuItem* i = item; i; i = i->ParentItem())
        if (!i->isEnabled() || !i->isVisible()) return false;
    return true;
}

MenuItem* FindIn(const QList<MenuItem*>& items, const QKeySequence& key) {
    for (MenuItem* item : items) {
        if (!item->shortcut().isEmpty() && item->shortcut() == key) return item;
        if (MenuItem* inner = item->FindShortCut(key)) return inner;
    }
    return nullptr;
}
} // namespace

QString VclClassName(const QObject* obj) {
    if (!obj) return {};
    const QMetaObject* meta = obj->metaObject();
    const int index = meta->indexOfClassInfo("VclClass");
    if (index >= meta->classInfoOffset()) return QString::fromLatin1(meta->classInfo(index).value());
    const QString name = QString::fromLatin1(meta->className());
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

// The VCL class of the nearest class that names one, and the kinds listed nearest: a subclass
// without a VCL class of its own is what its parent is; a VCL class is not its C++ parent's
// VCL class (a TDBEdit is no TEdit), so each class lists all its kinds.
bool VclInheritsFrom(const QObject* obj, const QString& vclClass) {
    if (!obj) return false;
    const QMetaObject* meta = obj->metaObject();
    if (const int index = meta->indexOfClassInfo("VclClass"); index >= 0 &&
        QString::fromLatin1(meta->classInfo(index).value()).compare(vclClass, Qt::CaseInsensitive) == 0)
        return true;
    if (const int index = meta->indexOfClassInfo("VclKinds"); index >= 0 && KindListHas(meta->classInfo(index).value(), vclClass))
        return true;
    // Plain Qt widgets only: a control of ours says what it is itself.
    if (meta->indexOfClassInfo("VclClass") >= 0) return false;
    for (const QtKind& kind : kQtKinds)
        if (obj->inherits(kind.qtClass) && KindListHas(kind.vclKinds, vclClass)) return true;
    return false;
}

int TagOf(const QObject* obj) { return obj ? obj->property(kTag).toInt() : 0; }
void SetTag(QObject* obj, int tag) { obj->setProperty(kTag, tag); }

// --- SpeedButton ---------------------------------------------------------------------------

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolButton::clicked, this, [this] {
        Guard(this, [&] {
            if (OnClick) OnClick(this);
        });
    });
}

void SpeedButton::Click() {
    if (OnClick) OnClick(this);
}

// --- MenuItem ------------------------------------------------------------------------------

// The items' shortcuts are routed by RouteMenuShortcut; Qt's own shortcut map sees them only
// inside the open menu (WidgetShortcut on the hidden menu widget).
MenuItem::MenuItem(QObject* parent) : QAction(parent) {
    setShortcutContext(Qt::WidgetShortcut);
    connect(this, &QAction::triggered, this, [this] {
        Guard(this, [&] {
            if (OnClick) OnClick(this);
        });
    });
}

void MenuItem::Click() {
    if (isEnabled() && OnClick) OnClick(this);
}

MenuItem* MenuItem::Add(const QString& name, const QString& caption, const QKeySequence& shortcut) {
    if (!subMenu_) {
        subMenu_ = new QMenu();
        connect(this, &QObject::destroyed, subMenu_, &QObject::deleteLater);
        setMenu(subMenu_);
    }
    auto* item = new MenuItem(this);
    item->setObjectName(name);
    if (caption == QLatin1String("-"))
        item->setSeparator(true);
    else
        item->setText(caption);
    if (!shortcut.isEmpty()) item->setShortcut(shortcut);
    items_.push_back(item);
    subMenu_->addAction(item);
    // The form that owns the top of the tree knows the item by its name.
    QObject* top = this;
    while (top && (qobject_cast<MenuItem*>(top) || qobject_cast<Menu*>(top))) top = top->parent();
    if (auto* form = qobject_cast<Form*>(top)) form->AddComponent(item, name);
    return item;
}

MenuItem* MenuItem::FindShortCut(const QKeySequence& key) const { return FindIn(items_, key); }

// --- Menu ----------------------------------------------------------------------------------

bool Menu::IsShortCut(const QKeySequence& key) {
    MenuItem* item = FindIn(items_, key);
    if (!item || !EnabledAndVisible(item)) return false;
    Guard(item, [&] {
        if (item->OnClick) item->OnClick(item);
    });
    return true;
}

MenuItem* Menu::NewItem(const QString& name, const QString& caption, const QKeySequence& shortcut) {
    auto* item = new MenuItem(this);
    item->setObjectName(name);
    if (caption == QLatin1String("-"))
        item->setSeparator(true);
    else
        item->setText(caption);
    if (!shortcut.isEmpty()) item->setShortcut(shortcut);
    items_.push_back(item);
    // A form that owns the menu knows the item by its name.
    if (auto* form = qobject_cast<Form*>(parent())) form->AddComponent(item, name);
    return item;
}

// --- PopupMenu -----------------------------------------------------------------------------

PopupMenu::PopupMenu(QObject* parent) : torka::ui::Menu(parent), menu_(new QMenu()) {}

PopupMenu::~PopupMenu() {
    if (control_ && control_->property(kPopupMenu).value<QObject*>() == this) control_->setProperty(kPopupMenu, {});
    delete menu_;
}

MenuItem* PopupMenu::Add(const QString& name, const QString& caption, const QKeySequence& shortcut) {
    MenuItem* item = NewItem(name, caption, shortcut);
    menu_->addAction(item);
    return item;
}

void PopupMenu::AttachTo(QWidget* control) {
    if (control_) {
        control_->setProperty(kPopupMenu, {});
        disconnect(control_, &QWidget::customContextMenuRequested, this, nullptr);
    }
    control_ = control;
    if (!control) return;
    control->setProperty(kPopupMenu, QVariant::fromValue<QObject*>(this));
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(control_->mapToGlobal(at)); });
}

PopupMenu* PopupMenu::Of(const QWidget* control) {
    return control ? qobject_cast<PopupMenu*>(control->property(kPopupMenu).value<QObject*>()) : nullptr;
}

// --- MainMenu ------------------------------------------------------------------------------

MainMenu::MainMenu(QObject* parent) : Menu(parent), bar_(new QMenuBar()) {}

MainMenu::~MainMenu() {
    if (form_ && form_->property(kMainMenu).value<QObject*>() == this) form_->setProperty(kMainMenu, {});
    if (!form_) delete bar_;
}

MenuItem* MainMenu::Add(const QString& name, const QString& caption, const QKeySequence& shortcut) {
    MenuItem* item = NewItem(name, caption, shortcut);
    bar_->addAction(item);
    return item;
}

void MainMenu::AttachTo(QWidget* form) {
    form_ = form;
    form->setProperty(kMainMenu, QVariant::fromValue<QObject*>(this));
    bar_->setParent(form);
    bar_->setGeometry(0, 0, form->width(), bar_->sizeHint().height());
    bar_->show();
}

MainMenu* MainMenu::Of(const QWidget* form) {
    return form ? qobject_cast<MainMenu*>(form->property(kMainMenu).value<QObject*>()) : nullptr;
}

} // namespace torka::ui

#include "moc_Controls.cpp"
