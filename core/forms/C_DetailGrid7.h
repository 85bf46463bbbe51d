// TCF_DetailGrid7: the newest record-editor base on TCF_Global_Form7: B_Novo ("&Novo") runs the
// form's OnShow again so the heir prepares a new entry, B_Grava ("&Grava", bound by the heir),
// the divider Template_Separator2 and B_Sair ("&Sair", closes). The form's pop-up menu
// Detail_PopupMenu gives Ins (Novo1) and Ctrl+S (Grava1) to the buttons and shows Sair1
// (Ctrl+F4, no action); Child_PopupMenu, for the heirs' grids, holds Adiciona1 (Ctrl+Ins),
// Modifica1 (Ctrl+Enter) and Exclui1 (Ctrl+Del) without actions.
// The buttons and panels are those of C_DetailGrid7.ui, placed in the frame's ToolBar1.
#pragma once

#include "core/forms/C_Global_Form7.h"

namespace torka::forms {

class TCF_DetailGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_DetailGrid7(QWidget* owner = nullptr);

    // Runs OnShow again when the form has one; nothing otherwise.
    void B_NovoClick(QObject* sender);
    void B_Novo2Click(QObject* sender);  // clicks B_Novo
    void B_Grava2Click(QObject* sender); // clicks B_Grava

    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Grava;
    ui::ToolDivider* Template_Separator2;
    ui::SpeedButton* B_Sair;
    ui::PopupMenu* Detail_PopupMenu;
    ui::MenuItem* Novo1;
    ui::MenuItem* Grava1;
    ui::MenuItem* N1;
    ui::MenuItem* Sair1;
    ui::PopupMenu* Child_PopupMenu;
    ui::MenuItem* Adiciona1;
    ui::MenuItem* Modifica1;
    ui::MenuItem* Exclui1;
};

} // namespace torka::forms
