// TF_Single_Form5: the newer single screen: B_Sair (65 wide, glyph above the caption, "&Sair",
// hint "Fechar a tela"), PopupMenu3 with Sair1 ("&Sair", Esc); Enter moves the focus except in
// memos and in the grid pack's grids (TeclaEnter.h).
// The buttons and panels are those of C_Form5.ui, placed in the frame's ToolBar1.
#pragma once

#include "core/forms/C_Global_Form5.h"

namespace torka::forms {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner = nullptr);

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);     // records the form as the current one
    void FormDestroy(QObject* sender);  // clears it
    void FormKeyPress(QObject* sender, QChar& key);
    void Sair1Click(QObject* sender);

    ui::SpeedButton* B_Sair;
    ui::PopupMenu* PopupMenu3;
    ui::MenuItem* Sair1;
};

} // namespace torka::forms
