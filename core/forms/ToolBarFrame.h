// The tool-bar frame at the top of every base form (ToolBarFrame.ui): Panel_ToolBar (37 high, white, no bevel)
// holding Bevel_Panel (a bottom line, 3 high), Panel_TopToolBar (a white strip, 5 high) and
// ToolBar1 (30 high, white) whose flat buttons are ButtonWidth x ButtonHeight.
#pragma once

#include "platform/ui/Containers.h"

namespace torka::forms {

struct ToolBarFrame {
    ui::Panel* Panel_ToolBar = nullptr;
    ui::Bevel* Bevel_Panel = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
};

// Builds the frame on form, its components named as above.
ToolBarFrame CriaToolBarFrame(ui::Form& form, int buttonWidth, int buttonHeight);

// Aligns a control to the client area under the frame (what heirs lay their controls in).
void AlinhaCliente(QWidget* control);

} // namespace torka::forms
