#include "core/forms/C_Filter5.h"

#include "core/forms/TeclaEnter.h"
#include "platform/ui/DataAware.h"
#include "platform/values/Exceptions.h"

namespace torka::forms {

TFilter5::TFilter5(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("Filter5"));
    SetCaption(QStringLiteral("Filter5"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    resize(360, 180);
    const ToolBarFrame frame = CriaToolBarFrame(*this, 67, 25);
    Panel_ToolBar = frame.Panel_ToolBar;
    Bevel_Panel = frame.Bevel_Panel;
    Panel_TopToolBar = frame.Panel_TopToolBar;
    ToolBar1 = frame.ToolBar1;
    SpeedButton2 = ToolBar1->AddButton(QStringLiteral("SpeedButton2"), QStringLiteral("&OK"));
    SpeedButton1 = ToolBar1->AddButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"));
    SpeedButton2->OnClick = [this](QObject* sender) { SpeedButton2Click(sender); };
    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    KeyPreview = true;
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
}

void TFilter5::TiraFoco() {
    // Every editor hands what is being typed to its field, also when the window is not the
    // active one (and so no control has the focus to lose).
    for (QWidget* control : findChildren<QWidget*>())
        if (auto* editor = dynamic_cast<ui::DataAware*>(control); editor && editor->Modified()) editor->UpdateRecord();
    QWidget* focused = focusWidget();
    if (!focused || !focused->hasFocus()) return;
    focused->clearFocus();
    if (focused->hasFocus()) throw torka::EAbort();
}

void TFilter5::SpeedButton2Click(QObject*) {
    TiraFoco();
    SetModalResult(ui::mrOk);
}

void TFilter5::SpeedButton1Click(QObject*) {
    TiraFoco();
    SetModalResult(ui::mrCancel);
}

void TFilter5::FormKeyPress(QObject*, QChar& key) { TeclaEnter(*this, key, RegraEnter::Filter5); }

} // namespace torka::forms

#include "moc_C_Filter5.cpp"
