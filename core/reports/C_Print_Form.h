// The older print dialog base: a tool bar with "&Visualiza", "&Imprime" and "&Sair", the guard
// of the two report buttons, the printer dialog and Enter as Tab. Heirs bind their own
// handlers to B_Visualiza and B_Imprime (OnClick) in their constructor; the base takes them
// over at creation. At show, each report button is enabled by the user's print right. The
// components are those of C_Print_Form.ui.
#pragma once

#include "core/reports/GuardaBotoesRelatorio.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>

namespace Ui {
class TF_Print_Form;
}

namespace torka::reports {

// The user's right of a kind ("print") on a screen, by the screen's name.
using DireitoTela = std::function<bool(const QString& direito, const QString& tela)>;
// The rights check the print dialogs ask; allows everything until the host sets one.
DireitoTela& VerificaDireito();

class TF_Print_Form : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget* owner = nullptr);
    ~TF_Print_Form() override;

    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::Bevel* Bevel_Panel;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Visualiza;
    ui::SpeedButton* B_Imprime;
    ui::ToolDivider* ToolButton7;
    ui::SpeedButton* B_Sair;
    ui::PrintDialog* PrintDialog1;
    ui::PopupMenu* PopupMenu1;

    void FormCreate();
    void FormShow();
    void FormKeyPress(QChar& Key);
    void B_VisualizaClick(QObject* Sender) { (void)Sender; }
    void B_ImprimeClick(QObject* Sender) { (void)Sender; }
    void B_ConfiguraClick(QObject* Sender);
    void B_SairClick(QObject* Sender);

    bool BotaoClicado() const { return guarda_.BotaoClicado; }
    void Retranslate() override;

private:
    std::unique_ptr<Ui::TF_Print_Form> ui_;
    GuardaBotoesRelatorio guarda_;
};

} // namespace torka::reports
