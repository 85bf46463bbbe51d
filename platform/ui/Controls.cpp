#include "platform/ui/Controls.h"

#include "platform/ui/Application.h"

#include <QMetaClassInfo>

namespace torka::ui {

QString VclClassName(const QObject* obj) {
    if (!obj) return {};
    const QMetaObject* meta = obj->metaObject();
    const int index = meta->indexOfClassInfo("VclClass");
    if (index >= meta->classInfoOffset()) return QString::fromLatin1(meta->classInfo(index).value());
    const QString name = QString::fromLatin1(meta->className());
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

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

MenuItem::MenuItem(QObject* parent) : QAction(parent) {
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(this, &QAction::triggered, this, [this] {
        Guard(this, [&] {
            if (OnClick) OnClick(this);
        });
    });
}

void MenuItem::Click() {
    if (isEnabled() && OnClick) OnClick(this);
}

PopupMenu::PopupMenu(QObject* parent) : QObject(parent), menu_(new QMenu()) {}

PopupMenu::~PopupMenu() {
    if (control_)
        for (MenuItem* item : items_) control_->removeAction(item);
    delete menu_;
}

MenuItem* PopupMenu::Add(const QString& name, const QString& caption, const QKeySequence& shortcut) {
    auto* item = new MenuItem(this);
    item->setObjectName(name);
    if (caption == QLatin1String("-"))
        item->setSeparator(true);
    else
        item->setText(caption);
    if (!shortcut.isEmpty()) item->setShortcut(shortcut);
    items_.push_back(item);
    menu_->addAction(item);
    if (control_) control_->addAction(item);
    // A form that owns the menu knows the item by its name.
    if (auto* form = qobject_cast<Form*>(parent())) form->AddComponent(item, name);
    return item;
}

void PopupMenu::AttachTo(QWidget* control) {
    if (control_) {
        for (MenuItem* item : items_) control_->removeAction(item);
        disconnect(control_, &QWidget::customContextMenuRequested, this, nullptr);
    }
    control_ = control;
    if (!control) return;
    for (MenuItem* item : items_) control->addAction(item);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(control_->mapToGlobal(at)); });
}

} // namespace torka::ui
