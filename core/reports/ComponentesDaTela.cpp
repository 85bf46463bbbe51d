#include "core/reports/ComponentesDaTela.h"

#include "platform/ui/Form.h"

namespace torka::reports {

void RegistraComponentes(ui::Form& form)
{
    const QList<QWidget*> widgets = form.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        const QString name = widget->objectName();
        // Qt's own inner widgets (scroll bars, viewports) carry "qt_" names or none.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || form.Components().contains(widget))
            continue;
        form.AddComponent(widget, name);
    }
}

} // namespace torka::reports
