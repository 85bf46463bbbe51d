#include "platform/ui/DataNavigator.h"

#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace torka::ui {

// --- DBLookupComboBox ----------------------------------------------------------------------

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent), DataAware(this), list_(new DatasetModel(this)) {
    setModel(list_);
    connect(this, &QComboBox::activated, this, [this] {
        if (UserChanged()) Guard(this, [&] { UpdateRecord(); });
    });
    connect(list_, &QAbstractItemModel::modelReset, this, [this] { Reset(); });
}

void DBLookupComboBox::SetList(db::DataSource* listSource, const QString& keyField, const QString& listField) {
    keyField_ = keyField;
    listField_ = listField;
    GridColumn shown;
    shown.FieldName = listField;
    GridColumn key;
    key.FieldName = keyField;
    list_->SetColumns({shown, key});
    list_->SetDataSource(listSource);
    setModelColumn(0);
    Reset();
}

void DBLookupComboBox::showPopup() {
    Guard(this, [&] {
        if (OnDropDown) OnDropDown(this);
    });
    dropped_ = true;
    QComboBox::showPopup();
}

void DBLookupComboBox::hidePopup() {
    QComboBox::hidePopup();
    if (std::exchange(dropped_, false)) QueueCloseUp(this, OnCloseUp);
}

int DBLookupComboBox::RowOfKey(const Variant& key) {
    if (key.isNull()) return -1;
    for (int row = 0;; ++row) {
        while (row >= list_->rowCount() && list_->canFetchMore({})) list_->fetchMore({});
        if (row >= list_->rowCount()) return -1;
        const Variant value = list_->Value(row, 1);
        if (value == key || (!value.isNull() && value.AsString() == key.AsString())) return row;
    }
}

Variant DBLookupComboBox::KeyValue() const {
    const int row = currentIndex();
    return row < 0 ? Variant() : list_->Value(row, 1);
}

void DBLookupComboBox::SetKeyValue(const Variant& key) { setCurrentIndex(RowOfKey(key)); }

void DBLookupComboBox::ShowField(const db::Field* field) {
    setCurrentIndex(field ? RowOfKey(field->Value()) : -1);
}

void DBLookupComboBox::WriteField(db::Field& field) { field.SetValue(KeyValue()); }

// --- DBNavigator ---------------------------------------------------------------------------

class DBNavigator::Link final : public db::DataLink {
public:
    explicit Link(DBNavigator& navigator) : navigator_(navigator) {}
    void activeChanged() override { navigator_.UpdateButtons(); }
    void dataSetChanged() override { navigator_.UpdateButtons(); }
    void dataSetScrolled() override { navigator_.UpdateButtons(); }
    void editingChanged() override { navigator_.UpdateButtons(); }

private:
    DBNavigator& navigator_;
};

namespace {
struct ButtonText {
    NavigateBtn button;
    const char* name;
    const char* glyph;
    const char* hint;
};
const ButtonText kButtons[] = {
    {NavigateBtn::First, "nbFirst", "|<", "Primeiro registro"},
    {NavigateBtn::Prior, "nbPrior", "<", "Registro anterior"},
    {NavigateBtn::Next, "nbNext", ">", "Próximo registro"},
    {NavigateBtn::Last, "nbLast", ">|", "Último registro"},
    {NavigateBtn::Insert, "nbInsert", "+", "Inserir registro"},
    {NavigateBtn::Delete, "nbDelete", "-", "Excluir registro"},
    {NavigateBtn::Edit, "nbEdit", "^", "Editar registro"},
    {NavigateBtn::Post, "nbPost", "\u2713", "Gravar edição"},
    {NavigateBtn::Cancel, "nbCancel", "x", "Cancelar edição"},
    {NavigateBtn::Refresh, "nbRefresh", "\u21bb", "Atualizar dados"},
};
} // namespace

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent), link_(new Link(*this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const ButtonText& text : kButtons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(text.name));
        button->setText(QString::fromUtf8(text.glyph));
        button->setToolTip(QString::fromUtf8(text.hint));
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        buttons_[text.button] = button;
        const NavigateBtn which = text.button;
        connect(button, &QToolButton::clicked, this, [this, which] { Guard(this, [&] { BtnClick(which); }); });
    }
    UpdateButtons();
}

DBNavigator::~DBNavigator() {
    if (link_->dataSource()) link_->dataSource()->removeLink(link_);
    delete link_;
}

void DBNavigator::SetDataSource(db::DataSource* source) {
    if (link_->dataSource()) link_->dataSource()->removeLink(link_);
    if (source) source->addLink(link_);
    UpdateButtons();
}

db::DataSource* DBNavigator::DataSource() const { return link_->dataSource(); }

void DBNavigator::SetVisibleButtons(std::initializer_list<NavigateBtn> visible) {
    for (auto& [which, button] : buttons_)
        button->setVisible(std::find(visible.begin(), visible.end(), which) != visible.end());
}

void DBNavigator::UpdateButtons() {
    db::DataSource* source = link_->dataSource();
    db::Dataset* dataset = source ? source->DataSet() : nullptr;
    const bool active = dataset && dataset->Active() && source->Enabled();
    const bool editing = active && (dataset->State() == db::DataSetState::Edit || dataset->State() == db::DataSetState::Insert);
    const bool browsing = active && !editing;
    const bool canModify = active && dataset->CanModify();
    const bool empty = !active || dataset->IsEmpty();
    buttons_[NavigateBtn::First]->setEnabled(browsing && !dataset->Bof());
    buttons_[NavigateBtn::Prior]->setEnabled(browsing && !dataset->Bof());
    buttons_[NavigateBtn::Next]->setEnabled(browsing && !dataset->Eof());
    buttons_[NavigateBtn::Last]->setEnabled(browsing && !dataset->Eof());
    buttons_[NavigateBtn::Insert]->setEnabled(canModify);
    buttons_[NavigateBtn::Delete]->setEnabled(browsing && canModify && !empty);
    buttons_[NavigateBtn::Edit]->setEnabled(browsing && canModify && !empty);
    buttons_[NavigateBtn::Post]->setEnabled(editing);
    buttons_[NavigateBtn::Cancel]->setEnabled(editing);
    buttons_[NavigateBtn::Refresh]->setEnabled(browsing);
}

void DBNavigator::BtnClick(NavigateBtn button) {
    db::DataSource* source = link_->dataSource();
    db::Dataset* dataset = source ? source->DataSet() : nullptr;
    if (!dataset || !dataset->Active()) return;
    if (BeforeAction) BeforeAction(this, button);
    switch (button) {
    case NavigateBtn::First: dataset->First(); break;
    case NavigateBtn::Prior: dataset->Prior(); break;
    case NavigateBtn::Next: dataset->Next(); break;
    case NavigateBtn::Last: dataset->Last(); break;
    case NavigateBtn::Insert: dataset->Insert(); break;
    case NavigateBtn::Delete:
        if (ConfirmDelete && MessageDlg(QStringLiteral("Excluir registro?"), MsgDlgType::Confirmation, mbOKCancel) != mrOk) return;
        dataset->Delete();
        break;
    case NavigateBtn::Edit: dataset->Edit(); break;
    case NavigateBtn::Post: dataset->Post(); break;
    case NavigateBtn::Cancel: dataset->Cancel(); break;
    case NavigateBtn::Refresh:
        dataset->Close();
        dataset->Open();
        break;
    }
    if (OnClick) OnClick(this, button);
}

// --- DBCtrlGrid ----------------------------------------------------------------------------

class DBCtrlGrid::Link final : public db::DataLink {
public:
    explicit Link(DBCtrlGrid& grid) : grid_(grid) {}
    void activeChanged() override { grid_.Layout(); }
    void dataSetChanged() override { grid_.Layout(); }
    void dataSetScrolled() override { grid_.Layout(); }
    void recordChanged(db::Field*) override { grid_.update(); }

private:
    DBCtrlGrid& grid_;
};

DBCtrlGrid::DBCtrlGrid(QWidget* parent) : QWidget(parent), panel_(new QWidget(this)), link_(new Link(*this)) {
    panel_->setObjectName(QStringLiteral("Panel"));
    panel_->setAutoFillBackground(true);
    Layout();
}

DBCtrlGrid::~DBCtrlGrid() {
    if (link_->dataSource()) link_->dataSource()->removeLink(link_);
    delete link_;
}

void DBCtrlGrid::SetDataSource(db::DataSource* source) {
    if (link_->dataSource()) link_->dataSource()->removeLink(link_);
    if (source) source->addLink(link_);
    Layout();
}

db::Dataset* DBCtrlGrid::DataSet() const {
    db::DataSource* source = link_->dataSource();
    db::Dataset* dataset = source ? source->DataSet() : nullptr;
    return dataset && dataset->Active() ? dataset : nullptr;
}

void DBCtrlGrid::SetRowCount(int rows) {
    rowCount_ = std::max(1, rows);
    Layout();
}

void DBCtrlGrid::SetPanelHeight(int height) {
    panelHeight_ = std::max(1, height);
    Layout();
}

int DBCtrlGrid::PanelOf(int datasetRow) const {
    const int panel = datasetRow - top_;
    return panel >= 0 && panel < rowCount_ ? panel : -1;
}

// Keeps the current record inside the window of rows and puts the live panel on it.
void DBCtrlGrid::Layout() {
    db::Dataset* dataset = DataSet();
    const int current = dataset ? dataset->RecNo() - 1 : -1;
    if (current >= 0) {
        if (current < top_) top_ = current;
        if (current >= top_ + rowCount_) top_ = current - rowCount_ + 1;
    } else {
        top_ = 0;
    }
    const int panel = current >= 0 ? current - top_ : 0;
    panel_->setGeometry(0, panel * panelHeight_, width(), panelHeight_);
    panel_->setVisible(dataset != nullptr && !dataset->IsEmpty());
    update();
}

void DBCtrlGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

// The other rows: each data control of the panel is painted with its field's text of that row.
void DBCtrlGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    db::Dataset* dataset = DataSet();
    if (!dataset) return;
    const int current = dataset->RecNo() - 1;
    const QList<QWidget*> controls = panel_->findChildren<QWidget*>();
    for (int panel = 0; panel < rowCount_; ++panel) {
        const int row = top_ + panel;
        const QRect area(0, panel * panelHeight_, width(), panelHeight_);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        if (row == current || row >= dataset->FetchedCount()) continue;
        painter.setPen(palette().color(QPalette::Text));
        for (QWidget* control : controls) {
            auto* aware = dynamic_cast<DataAware*>(control);
            db::Field* field = aware ? aware->Field() : nullptr;
            if (!field || !control->isVisibleTo(panel_)) continue;
            const QRect box = control->geometry().translated(area.topLeft());
            painter.drawText(box.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             CellText(*field, dataset->RowValue(row, field->Index())));
        }
    }
}

void DBCtrlGrid::mousePressEvent(QMouseEvent* event) {
    db::Dataset* dataset = DataSet();
    if (!dataset) return;
    const int row = top_ + event->position().toPoint().y() / panelHeight_;
    Guard(this, [&] {
        if (row + 1 != dataset->RecNo()) dataset->SetRecNo(row + 1);
    });
}

} // namespace torka::ui

#include "moc_DataNavigator.cpp"
