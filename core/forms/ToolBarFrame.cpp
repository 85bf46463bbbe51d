#include "core/forms/ToolBarFrame.h"
#include "ui_ToolBarFrame.h"

#include "platform/ui/UiBinder.h"

namespace torka::forms {

ToolBarFrame CriaToolBarFrame(ui::Form& form, int buttonWidth, int buttonHeight) {
    // The file's root is the form itself: its name stays the form's.
    const QString nome = form.objectName();
    Ui_ToolBarFrame arquivo;
    arquivo.setupUi(&form);
    form.setObjectName(nome);
    arquivo.Panel_ToolBar->resize(form.width(), arquivo.Panel_ToolBar->height());
    ui::UiBinder(form).Within(arquivo.Panel_ToolBar).Apply();
    ToolBarFrame frame;
    frame.Panel_ToolBar = arquivo.Panel_ToolBar;
    frame.Bevel_Panel = arquivo.Bevel_Panel;
    frame.Panel_TopToolBar = arquivo.Panel_TopToolBar;
    frame.ToolBar1 = arquivo.ToolBar1;
    frame.ToolBar1->ButtonWidth = buttonWidth;
    frame.ToolBar1->ButtonHeight = buttonHeight;
    return frame;
}

void AlinhaCliente(QWidget* control) { ui::SetAlign(control, ui::Align::Client); }

} // namespace torka::forms
