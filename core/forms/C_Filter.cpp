#include "core/forms/C_Filter.h"

#include "core/forms/TeclaEnter.h"

namespace torka::forms {

TFilter::TFilter(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("Filter"));
    SetCaption(QStringLiteral("Filter"));
    resize(360, 180);
    const ToolBarFrame frame = CriaToolBarFrame(*this, 67, 25);
    Panel_ToolBar = frame.Panel_ToolBar;
    Bevel_Panel = frame.Bevel_Panel;
    Panel_TopToolBar = frame.Panel_TopToolBar;
    ToolBar1 = frame.ToolBar1;
    B_OK = ToolBar1->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_OK->OnClick = [this](QObject* sender) { B_OKClick(sender); };
    B_Cancela->OnClick = [this](QObject* sender) { B_CancelaClick(sender); };
    KeyPreview = true;
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
}

void TFilter::B_OKClick(QObject*) { Close(); }

void TFilter::B_CancelaClick(QObject*) { Close(); }

void TFilter::FormKeyPress(QObject*, QChar& key) { TeclaEnter(*this, key, RegraEnter::Filter); }

} // namespace torka::forms

#include "moc_C_Filter.cpp"
