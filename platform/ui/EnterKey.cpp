#include "platform/ui/EnterKey.h"

#include "platform/ui/Form.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace torka::ui {

namespace {
const char kKeepsEnter[] = "torkaKeepsEnter";

bool IsMemo(const QWidget* w) {
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// The item view a focused widget belongs to (the view itself or its viewport).
QAbstractItemView* GridOf(QWidget* w) {
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(p)) return view;
    return nullptr;
}
} // namespace

bool FocusNextControl(QWidget* window) {
    QWidget* current = window->focusWidget();
    if (!current) current = window;
    for (QWidget* w = current->nextInFocusChain(); w && w != current; w = w->nextInFocusChain()) {
        if (w->window() != window || w == window) continue;
        if (!w->isEnabled() || !w->isVisible() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (w->focusProxy()) continue;
        w->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

void NextGridColumn(QAbstractItemView* grid) {
    QAbstractItemModel* model = grid->model();
    if (!model) return;
    QModelIndex current = grid->currentIndex();
    const int columns = model->columnCount(current.parent());
    if (columns == 0) return;
    const int row = current.isValid() ? current.row() : 0;
    const int column = current.isValid() ? (current.column() + 1) % columns : 0;
    grid->setCurrentIndex(model->index(row, column, current.parent()));
}

void SetKeepsEnter(QWidget* control, bool keeps) { control->setProperty(kKeepsEnter, keeps); }

bool HandleEnterKey(Form& form, unsigned rules) {
    QWidget* focused = form.focusWidget();
    if (!focused) return false;
    for (QWidget* p = focused; p && p != &form; p = p->parentWidget())
        if (p->property(kKeepsEnter).toBool()) return false;
    if (IsMemo(focused) || (focused->parentWidget() && IsMemo(focused->parentWidget()))) {
        if (rules & MemoKeepsEnter) return false;
        FocusNextControl(&form);
        return true;
    }
    if (QAbstractItemView* grid = GridOf(focused); grid && grid->hasFocus()) {
        NextGridColumn(grid);
        return false;
    }
    FocusNextControl(&form);
    return true;
}

void UseEnterAsTab(Form& form, unsigned rules) {
    form.KeyPreview = true;
    Form* self = &form;
    form.OnKeyPress = [self, rules](QObject*, QChar& key) {
        if (key == QChar(13) && HandleEnterKey(*self, rules)) key = QChar(0);
    };
}

} // namespace torka::ui
