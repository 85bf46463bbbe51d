#include "core/forms/ToolBarFrame.h"

namespace torka::forms {

ToolBarFrame CriaToolBarFrame(ui::Form& form, int buttonWidth, int buttonHeight) {
    ToolBarFrame frame;
    frame.Panel_ToolBar = form.Add<ui::Panel>(QStringLiteral("Panel_ToolBar"), &form);
    frame.Panel_ToolBar->SetBevelOuter(ui::BevelCut::None);
    frame.Panel_ToolBar->SetColor(Qt::white);
    frame.Panel_ToolBar->resize(form.width(), 37);
    ui::SetAlign(frame.Panel_ToolBar, ui::Align::Top);

    frame.Bevel_Panel = form.Add<ui::Bevel>(QStringLiteral("Bevel_Panel"), frame.Panel_ToolBar);
    frame.Bevel_Panel->Shape = ui::BevelShape::BottomLine;
    frame.Bevel_Panel->resize(form.width(), 3);
    ui::SetAlign(frame.Bevel_Panel, ui::Align::Bottom);

    frame.Panel_TopToolBar = form.Add<ui::Panel>(QStringLiteral("Panel_TopToolBar"), frame.Panel_ToolBar);
    frame.Panel_TopToolBar->SetBevelOuter(ui::BevelCut::None);
    frame.Panel_TopToolBar->SetColor(Qt::white);
    frame.Panel_TopToolBar->resize(form.width(), 5);
    ui::SetAlign(frame.Panel_TopToolBar, ui::Align::Top);

    frame.ToolBar1 = form.Add<ui::ToolBar>(QStringLiteral("ToolBar1"), frame.Panel_ToolBar);
    frame.ToolBar1->ButtonWidth = buttonWidth;
    frame.ToolBar1->ButtonHeight = buttonHeight;
    ui::SetColor(frame.ToolBar1, Qt::white);
    ui::SetAlign(frame.ToolBar1, ui::Align::Top);
    return frame;
}

void AlinhaCliente(QWidget* control) { ui::SetAlign(control, ui::Align::Client); }

} // namespace torka::forms
