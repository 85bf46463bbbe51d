#include "platform/ui/Containers.h"

#include "platform/ui/Application.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace torka::ui {

namespace {
const char kAlign[] = "torkaAlign";

// Lays out the aligned children of a parent whenever it is resized or shown.
class AlignLayout final : public QObject {
public:
    explicit AlignLayout(QWidget* parent) : QObject(parent), parent_(parent) { parent->installEventFilter(this); }
    void Add(QWidget* control) {
        controls_.removeAll(control);
        controls_.push_back(control);
        Arrange();
    }
    void Arrange() {
        QRect free = parent_->contentsRect();
        for (const QPointer<QWidget>& control : controls_) {
            if (!control || control->parentWidget() != parent_ || !control->isVisibleTo(parent_)) continue;
            switch (AlignOf(control)) {
            case Align::Top:
                control->setGeometry(free.x(), free.y(), free.width(), control->height());
                free.setTop(free.top() + control->height());
                break;
            case Align::Bottom:
                control->setGeometry(free.x(), free.bottom() - control->height() + 1, free.width(), control->height());
                free.setBottom(free.bottom() - control->height());
                break;
            case Align::Left:
                control->setGeometry(free.x(), free.y(), control->width(), free.height());
                free.setLeft(free.left() + control->width());
                break;
            case Align::Right:
                control->setGeometry(free.right() - control->width() + 1, free.y(), control->width(), free.height());
                free.setRight(free.right() - control->width());
                break;
            case Align::Client:
            case Align::None:
                break;
            }
        }
        for (const QPointer<QWidget>& control : controls_)
            if (control && AlignOf(control) == Align::Client && control->isVisibleTo(parent_)) control->setGeometry(free);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (target == parent_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                                  event->type() == QEvent::LayoutRequest))
            Arrange();
        return false;
    }

private:
    QWidget* parent_;
    QList<QPointer<QWidget>> controls_;
};
} // namespace

void SetAlign(QWidget* control, Align align) {
    control->setProperty(kAlign, static_cast<int>(align));
    QWidget* parent = control->parentWidget();
    if (!parent) return;
    AlignLayout* layout = nullptr;
    for (QObject* child : parent->children())
        if ((layout = dynamic_cast<AlignLayout*>(child))) break;
    if (!layout) layout = new AlignLayout(parent);
    layout->Add(control);
}

Align AlignOf(const QWidget* control) { return static_cast<Align>(control->property(kAlign).toInt()); }

void SetColor(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Button, color);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void Reparent(QWidget* control, QWidget* parent) {
    const bool hidden = control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide);
    control->setParent(parent);
    control->setVisible(!hidden);
}

void RegisterOnForm(QWidget* parent, QObject* component, const QString& name) {
    if (auto* form = parent ? qobject_cast<Form*>(parent->window()) : nullptr)
        form->AddComponent(component, name);
    else
        component->setObjectName(name);
}

// --- Panel ---------------------------------------------------------------------------------

Panel::Panel(QWidget* parent) : QFrame(parent) { SetBevelOuter(BevelCut::Raised); }

void Panel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void Panel::SetBevelOuter(BevelCut cut) {
    switch (cut) {
    case BevelCut::None: setFrameStyle(QFrame::NoFrame); break;
    case BevelCut::Lowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case BevelCut::Raised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    }
}

void Panel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.isEmpty()) return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

// --- Bevel ---------------------------------------------------------------------------------

void Label::paintEvent(QPaintEvent* event) {
    const QString caption = text();
    const bool rich = textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(caption));
    if (buddy() || rich || !caption.contains(u'&') || !pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const int m = margin();
    const QRect area = contentsRect().adjusted(m, m, -m, -m);
    int flags = static_cast<int>(alignment()) | Qt::TextShowMnemonic;
    if (wordWrap()) flags |= Qt::TextWordWrap;
    style()->drawItemText(&painter, area, flags, palette(), isEnabled(), caption, foregroundRole());
}

void Bevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor dark = palette().color(QPalette::Mid);
    const QColor light = palette().color(QPalette::Light);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    auto line = [&](QPoint a, QPoint b, QPoint offset) {
        painter.setPen(dark);
        painter.drawLine(a, b);
        painter.setPen(light);
        painter.drawLine(a + offset, b + offset);
    };
    switch (Shape) {
    case BevelShape::Box:
    case BevelShape::Frame:
        painter.setPen(dark);
        painter.drawRect(r);
        break;
    case BevelShape::TopLine: line(r.topLeft(), r.topRight(), {0, 1}); break;
    case BevelShape::BottomLine: line(r.bottomLeft() - QPoint(0, 1), r.bottomRight() - QPoint(0, 1), {0, 1}); break;
    case BevelShape::LeftLine: line(r.topLeft(), r.bottomLeft(), {1, 0}); break;
    case BevelShape::RightLine: line(r.topRight() - QPoint(1, 0), r.bottomRight() - QPoint(1, 0), {1, 0}); break;
    }
}

// --- pages ---------------------------------------------------------------------------------

PageControl* TabSheet::PageControl() const {
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* pages = qobject_cast<torka::ui::PageControl*>(p)) return pages;
    return nullptr;
}

bool TabSheet::TabVisible() const {
    auto* pages = PageControl();
    return pages && pages->isTabVisible(pages->indexOf(const_cast<TabSheet*>(this)));
}

void TabSheet::SetTabVisible(bool visible) {
    if (auto* pages = PageControl()) pages->setTabVisible(pages->indexOf(this), visible);
}

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, [this] {
        Guard(this, [&] {
            if (OnChange) OnChange(this);
        });
    });
}

TabSheet* PageControl::AddPage(const QString& name, const QString& caption) {
    auto* page = new TabSheet(this);
    RegisterOnForm(this, page, name);
    addTab(page, caption);
    return page;
}

// --- tool bar ------------------------------------------------------------------------------

ToolDivider::ToolDivider(QWidget* parent) : QWidget(parent) { setFixedWidth(8); }

ToolBar::ToolBar(QWidget* parent) : QWidget(parent) { setFixedHeight(30); }

SpeedButton* ToolBar::AddButton(const QString& name, const QString& caption, const QString& hint, int width) {
    auto* button = new SpeedButton(this);
    RegisterOnForm(this, button, name);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->resize(width > 0 ? width : ButtonWidth, ButtonHeight);
    SetTag(button, 0);
    controls_.push_back(button);
    Arrange();
    return button;
}

ToolDivider* ToolBar::AddDivider(const QString& name) {
    auto* divider = new ToolDivider(this);
    RegisterOnForm(this, divider, name);
    divider->resize(8, ButtonHeight);
    controls_.push_back(divider);
    Arrange();
    return divider;
}

void ToolBar::AddControl(QWidget* control) {
    if (controls_.contains(control)) return;
    Reparent(control, this);
    controls_.push_back(control);
    Arrange();
}

QList<QWidget*> ToolBar::Controls() const { return controls_; }

void ToolBar::Arrange() {
    int left = 0;
    for (QWidget* control : controls_) {
        if (!control->isVisibleTo(this)) continue;
        control->move(left, 0);
        left += control->width();
    }
}

// A button shown or hidden takes its place or gives it up.
bool ToolBar::event(QEvent* event) {
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
        if (event->type() == QEvent::ChildRemoved)
            controls_.removeAll(static_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()));
    }
    return QWidget::event(event);
}

} // namespace torka::ui

#include "moc_Containers.cpp"
