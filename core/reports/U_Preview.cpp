#include "core/reports/U_Preview.h"

#include "core/reports/ComponentesDaTela.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/NumEdit.h"
#include "ui_U_Preview.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>

namespace torka::reports {

TF_Preview* F_Preview = nullptr;

namespace {

// The zoom list's texts (the items of U_Preview.ui) and what each sets (0: page width,
// -1: whole page, else a percentage).
struct Zoom {
    const char* texto;
    int percentual;
};
constexpr Zoom Zooms[] = {
    {"Largura da Página", 0}, {"Página Inteira", -1}, {"Tamanho Normal", 100}, {"10%", 10}, {"25%", 25},
    {"50%", 50},             {"75%", 75},            {"100%", 100},           {"150%", 150},
};

} // namespace

TF_Preview::TF_Preview(QWidget* owner) : ui::Form(owner), ui_(std::make_unique<Ui::TF_Preview>())
{
    ui_->setupUi(this);
    RegistraComponentes(*this);
    ppViewer1 = ui_->ppViewer1;
    // A label of the viewer with no role, hidden so it never covers the page. It is made here:
    // a child that a Designer file gives a scroll area becomes the area's page.
    Label1 = new QLabel(QStringLiteral("Label1"), ppViewer1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();
    AddComponent(Label1, QStringLiteral("Label1"));
    Panel1 = ui_->Panel1;
    L_Status = ui_->L_Status;
    ToolBar1 = ui_->ToolBar1;
    B_Sair = ui_->B_Sair;
    B_Imprime = ui_->B_Imprime;
    ToolButton7 = ui_->ToolButton7;
    Panel4 = ui_->Panel4;
    Panel2 = ui_->Panel2;
    Label2 = ui_->Label2;
    SpeedButton3 = ui_->SpeedButton3;
    SpeedButton4 = ui_->SpeedButton4;
    NumEdit1 = ui_->NumEdit1;
    SpeedButton5 = ui_->SpeedButton5;
    SpeedButton6 = ui_->SpeedButton6;
    Panel3 = ui_->Panel3;
    Label3 = ui_->Label3;
    AdrockComboBox1 = ui_->AdrockComboBox1;
    // The page box: whole pages, centred, from page 1.
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->SetAlignment(Qt::AlignCenter);
    NumEdit1->SetValue(1);
    // The list opens wide enough for its longest text ("Largura da Página").
    AdrockComboBox1->view()->setMinimumWidth(AdrockComboBox1->view()->sizeHintForColumn(0) + 2 * AdrockComboBox1->view()->frameWidth());

    PopupMenu1 = Add<ui::PopupMenu>(QStringLiteral("PopupMenu1"), nullptr);
    ui::MenuItem* Imprime1 = PopupMenu1->Add(QStringLiteral("Imprime1"), QString(), QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    ui::MenuItem* Irparapgina1 = PopupMenu1->Add(QStringLiteral("Irparapgina1"), QString(), QKeySequence(Qt::CTRL | Qt::Key_G));
    ui::MenuItem* Zoom1 = PopupMenu1->Add(QStringLiteral("Zoom1"), QString(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->Add(QStringLiteral("N3"), QStringLiteral("-"));
    ui::MenuItem* Sair1 = PopupMenu1->Add(QStringLiteral("Sair1"), QString(), QKeySequence(Qt::Key_Escape));
    PopupMenu1->AttachTo(this);

    B_Sair->OnClick = [this](QObject*) { Close(); };
    B_Imprime->OnClick = [this](QObject*) { B_ImprimeClick(); };
    SpeedButton3->OnClick = [this](QObject*) { ppViewer1->FirstPage(); };
    SpeedButton4->OnClick = [this](QObject*) { ppViewer1->PriorPage(); };
    SpeedButton5->OnClick = [this](QObject*) { ppViewer1->NextPage(); };
    SpeedButton6->OnClick = [this](QObject*) { ppViewer1->LastPage(); };
    Imprime1->OnClick = [this](QObject*) { B_Imprime->Click(); };
    Sair1->OnClick = [this](QObject*) { B_Sair->Click(); };
    Irparapgina1->OnClick = [this](QObject*) { NumEdit1->setFocus(); };
    Zoom1->OnClick = [this](QObject*) { AdrockComboBox1->setFocus(); };
    ui::ConnectHandler(ppViewer1, &report::ReportViewer::PageChanged, this, [this] { ppViewer1PageChange(); });
    ui::ConnectHandler(ppViewer1, &report::ReportViewer::StatusChanged, this, [this] { ppViewer1StatusChange(); });
    // The zoom follows a change of the chosen text (the list's OnChange); choosing the text
    // already shown changes nothing.
    ui::ConnectHandler(AdrockComboBox1, &QComboBox::currentIndexChanged, this, [this] { AdrockComboBox1Change(); });
    NumEdit1->installEventFilter(this);
    OnShow = [this](QObject*) { FormShow(); };
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::Retranslate()
{
    ui::Form::Retranslate();
    auto tr = [](const char* text) { return QCoreApplication::translate("TF_Preview", text); };
    SetCaption(tr("Visualização"));
    B_Sair->SetCaption(tr("&Sair"));
    B_Sair->SetHint(tr("Fechar a janela"));
    B_Imprime->SetCaption(tr("&Imprime"));
    B_Imprime->SetHint(tr("Imprimir o relatório"));
    SpeedButton3->SetHint(tr("Primeira página"));
    SpeedButton4->SetHint(tr("Página anterior"));
    NumEdit1->setToolTip(tr("Ir para a página ..."));
    SpeedButton5->SetHint(tr("Próxima página"));
    SpeedButton6->SetHint(tr("Última página"));
    Label2->setText(tr("Paginação"));
    Label3->setText(tr("Zoom"));
    AdrockComboBox1->setToolTip(tr("Zoom"));
    const char* menu[][2] = {{"Imprime1", "Imprime"}, {"Irparapgina1", "Ir para página ..."}, {"Zoom1", "Zoom"}, {"Sair1", "Sair"}};
    for (auto& item : menu)
        for (ui::MenuItem* entry : PopupMenu1->Items())
            if (entry->objectName() == QLatin1String(item[0]))
                entry->SetCaption(tr(item[1]));
}

void TF_Preview::Execute(report::Report& Report)
{
    ppViewer1->SetReport(&Report);
    ShowModal();
}

void TF_Preview::FormShow()
{
    executed_ = false;
    {
        // Selected without being applied: the viewer starts at page width anyway.
        const QSignalBlocker semAplicar(AdrockComboBox1);
        AdrockComboBox1->setCurrentIndex(0);
    }
    setWindowState(windowState() | Qt::WindowMaximized);
    NumEdit1->setFocus();
}

void TF_Preview::NumEdit1Enter()
{
    if (executed_)
        return;
    executed_ = true;
    ppViewer1->Generate();
}

void TF_Preview::NumEdit1Exit()
{
    // The box's value as text, then as a whole number.
    ppViewer1->GotoPage(QString::number(NumEdit1->Value(), 'f', 0).toInt());
}

bool TF_Preview::NumEdit1KeyDown(int key, Qt::KeyboardModifiers shift)
{
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    const bool ctrlOnly = shift == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        return true;
    case Qt::Key_PageUp:
        if (vertical->value() > vertical->minimum()) {
            vertical->setValue(vertical->value() - 10 * vertical->singleStep());
        } else if (ppViewer1->AbsolutePageNo() > 1) {
            ppViewer1->PriorPage();
            vertical->setValue(vertical->maximum());
        }
        return true;
    case Qt::Key_PageDown:
        if (vertical->value() < vertical->maximum()) {
            vertical->setValue(vertical->value() + 10 * vertical->singleStep());
        } else if (ppViewer1->AbsolutePageNo() < ppViewer1->PageCount()) {
            ppViewer1->NextPage();
            vertical->setValue(vertical->minimum());
        }
        return true;
    case Qt::Key_End:
        if (ctrlOnly)
            ppViewer1->LastPage();
        else
            vertical->setValue(vertical->maximum());
        return true;
    case Qt::Key_Home:
        if (ctrlOnly)
            ppViewer1->FirstPage();
        else
            vertical->setValue(vertical->minimum());
        return true;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        return true;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        return true;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        return true;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        return true;
    default:
        return false;
    }
}

void TF_Preview::ppViewer1PageChange()
{
    NumEdit1->SetValue(ppViewer1->AbsolutePageNo());
}

void TF_Preview::ppViewer1StatusChange()
{
    L_Status->setText(ppViewer1->Status());
}

void TF_Preview::AdrockComboBox1Change()
{
    const QString chosen = AdrockComboBox1->currentText();
    for (const Zoom& zoom : Zooms) {
        if (QString::fromUtf8(zoom.texto) != chosen)
            continue;
        if (zoom.percentual == 0)
            ppViewer1->SetZoomSetting(report::ZoomSetting::PageWidth);
        else if (zoom.percentual < 0)
            ppViewer1->SetZoomSetting(report::ZoomSetting::WholePage);
        else
            ppViewer1->SetZoomPercentage(zoom.percentual);
        break;
    }
    NumEdit1->setFocus();
}

void TF_Preview::B_ImprimeClick()
{
    ppViewer1->Print();
}

void TF_Preview::SpeedButton1Click()
{
    B_ImprimeClick();
}

void TF_Preview::SpeedButton2Click()
{
    Close();
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NumEdit1) {
        switch (event->type()) {
        case QEvent::FocusIn:
            ui::Guard(NumEdit1, [this] { NumEdit1Enter(); });
            break;
        case QEvent::FocusOut:
            ui::Guard(NumEdit1, [this] { NumEdit1Exit(); });
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            bool used = false;
            ui::Guard(NumEdit1, [&] { used = NumEdit1KeyDown(key->key(), key->modifiers()); });
            if (used)
                return true;
            break;
        }
        default:
            break;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

} // namespace torka::reports

#include "moc_U_Preview.cpp"
