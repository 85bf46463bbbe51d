// The library's preview window: a maximised form around the report viewer, with closing and
// printing, page navigation with a page-number box, a zoom list and keyboard scrolling. The
// report's pages are produced once per showing, when the page box first gets the focus (it is
// the first control in tab order, so this happens as the form is shown). The components are
// those of U_Preview.ui.
#pragma once

#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <memory>

class QComboBox;
class QLabel;
class QKeyEvent;

namespace Ui {
class TF_Preview;
}
namespace torka::ui {
class NumEdit;
}

namespace torka::report {
class Report;
class ReportViewer;
}

namespace torka::reports {

class TF_Preview : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* owner = nullptr);
    ~TF_Preview() override;

    // Attaches the report (it stays the caller's) and shows the form modally.
    void Execute(report::Report& Report);

    report::ReportViewer* ppViewer1;
    QLabel* Label1;                  // a label of the viewer with no role (hidden)
    ui::Panel* Panel1;               // the status line
    QLabel* L_Status;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Sair;
    ui::SpeedButton* B_Imprime;
    ui::ToolDivider* ToolButton7;
    ui::Panel* Panel4;               // holds the paging and zoom panels
    ui::Panel* Panel2;               // paging
    QLabel* Label2;
    ui::SpeedButton* SpeedButton3;   // first page
    ui::SpeedButton* SpeedButton4;   // previous page
    ui::NumEdit* NumEdit1;           // page number
    ui::SpeedButton* SpeedButton5;   // next page
    ui::SpeedButton* SpeedButton6;   // last page
    ui::Panel* Panel3;               // zoom
    QLabel* Label3;
    QComboBox* AdrockComboBox1;      // zoom
    ui::PopupMenu* PopupMenu1;

    bool Executed() const { return executed_; }

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    // Keyboard navigation of the page box; true when the key was used.
    bool NumEdit1KeyDown(int key, Qt::KeyboardModifiers shift);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void AdrockComboBox1Change();
    void B_ImprimeClick();
    // Prints as B_Imprime does, and closes as B_Sair does; bound to no control.
    void SpeedButton1Click();
    void SpeedButton2Click();

    void Retranslate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::TF_Preview> ui_;
    bool executed_ = false;
};

extern TF_Preview* F_Preview;

} // namespace torka::reports
