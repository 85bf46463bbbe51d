#include "core/forms/TeclaEnter.h"

#include "platform/ui/Controls.h"
#include "platform/ui/EnterKey.h"

#include <QAbstractItemView>

namespace torka::forms {

namespace {
// The control a focused widget stands for (a grid's viewport is its grid).
QWidget* ControleDe(QWidget* focused) {
    for (QWidget* w = focused; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QAbstractItemView*>(w)) return w;
    return focused;
}
} // namespace

void TeclaEnter(ui::Form& form, QChar& key, RegraEnter regra) {
    if (key != QChar(13)) return;
    QWidget* focused = form.focusWidget();
    if (!focused) {
        if (regra == RegraEnter::Filter5) return;
    }
    QWidget* controle = focused ? ControleDe(focused) : nullptr;
    if (controle && ui::VclInheritsFrom(controle, QStringLiteral("TDBGrid"))) {
        ui::NextGridColumn(static_cast<QAbstractItemView*>(controle));
        return;
    }
    const bool memo = controle && ui::VclInheritsFrom(controle, QStringLiteral("TCustomMemo"));
    if (memo && (regra == RegraEnter::SingleForm5 || regra == RegraEnter::Filter)) return;
    if (controle && regra == RegraEnter::SingleForm5 && ui::VclInheritsFrom(controle, QStringLiteral("TcxGridSite")))
        return;
    key = QChar(0);
    if (regra == RegraEnter::Filter5) {
        // Errors while moving are ignored here.
        try {
            ui::FocusNextControl(&form);
        } catch (...) {
        }
        return;
    }
    ui::FocusNextControl(&form);
}

} // namespace torka::forms
