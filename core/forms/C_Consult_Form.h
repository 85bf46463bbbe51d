// TF_Consult_Form: the older consultation base on TF_Single_Form. After B_Sair the divider
// ToolButton1 and the speed buttons b_legenda ("&Legenda", hidden), b_grafico ("&Gráfico",
// hidden), b_detalhe ("&Detalhes") and b_imprime ("&Imprime"), and a printer dialog; the heirs
// bind the buttons, the base binds none.
// The buttons and panels are those of C_Consult_Form.ui, placed in the frame's ToolBar1.
#pragma once

#include "core/forms/C_Form.h"

namespace torka::ui {
class PrintDialog;
}

namespace torka::forms {

class TF_Consult_Form : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Consult_Form(QWidget* owner = nullptr);

    ui::ToolDivider* ToolButton1;
    ui::SpeedButton* b_legenda;
    ui::SpeedButton* b_grafico;
    ui::SpeedButton* b_detalhe;
    ui::SpeedButton* b_imprime;
    ui::PrintDialog* PrintDialog1;
};

} // namespace torka::forms
