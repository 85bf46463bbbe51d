#include "platform/ui/DataAware.h"

#include "platform/ui/Application.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace torka::ui {

namespace {

// Hands the control's focus changes to its exit road.
class FocusWatch final : public QObject {
public:
    FocusWatch(QWidget* control, DataAware* owner) : QObject(control), owner_(owner) {
        control->installEventFilter(this);
    }
    // The control's own destructor may still move the focus after its data part is gone.
    void Disarm() { owner_ = nullptr; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!owner_) return false;
        if (event->type() == QEvent::FocusIn) {
            if (!IsWindowSwitch(static_cast<QFocusEvent*>(event)->reason())) owner_->DoEnter();
        } else if (event->type() == QEvent::FocusOut) {
            // A refused exit has taken the focus back: the control's own focus-out handling
            // (which drops the selection) must not run for a leave that did not happen.
            if (!IsWindowSwitch(static_cast<QFocusEvent*>(event)->reason()) && !owner_->DoExit()) return true;
        }
        return false;
    }

private:
    static bool IsWindowSwitch(Qt::FocusReason reason) {
        return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    }
    DataAware* owner_;
};

// Set while a refused exit puts the focus back: the control never really left.
bool refocusing = false;

} // namespace

db::Dataset* FieldLink::DataSet() const {
    return dataSource() ? dataSource()->DataSet() : nullptr;
}

db::Field* FieldLink::GetField() const {
    db::Dataset* dataset = DataSet();
    if (!dataset || !dataset->Active() || FieldName.isEmpty() || !dataSource()->Enabled()) return nullptr;
    return dataset->FindField(FieldName);
}

bool FieldLink::Editing() const {
    const db::DataSetState state = dataSource() ? dataSource()->State() : db::DataSetState::Inactive;
    return state == db::DataSetState::Edit || state == db::DataSetState::Insert;
}

bool FieldLink::CanModify() const {
    db::Field* field = GetField();
    return field && !field->ReadOnly() && !field->Calculated() && field->DataSet().CanModify();
}

bool FieldLink::Edit() {
    if (!CanModify()) return false;
    if (!Editing()) dataSource()->Edit();
    return Editing();
}

void FieldLink::recordChanged(db::Field* field) {
    if (!field || field->FieldName().compare(FieldName, Qt::CaseInsensitive) == 0) Changed();
}

void FieldLink::editingChanged() {
    if (OnEditingChange) OnEditingChange();
}

DataAware::DataAware(QWidget* self) : self_(self) {
    watch_ = new FocusWatch(self, this);
    link_.OnDataChange = [this] { Refresh(); };
    link_.OnUpdateData = [this] { UpdateRecord(); };
    link_.OnEditingChange = [this] { UpdateReadOnly(); };
}

DataAware::~DataAware() {
    static_cast<FocusWatch*>(watch_)->Disarm();
    if (link_.dataSource()) link_.dataSource()->removeLink(&link_);
}

void DataAware::SetDataSource(db::DataSource* source) {
    if (link_.dataSource() == source) return;
    if (link_.dataSource()) link_.dataSource()->removeLink(&link_);
    if (source) source->addLink(&link_);
    Refresh();
}

void DataAware::SetDataField(const QString& name) {
    link_.FieldName = name;
    Refresh();
}

void DataAware::Bind(db::DataSource* source, const QString& fieldName) {
    link_.FieldName = fieldName;
    if (link_.dataSource() == source)
        Refresh();
    else
        SetDataSource(source);
}

void DataAware::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    UpdateReadOnly();
}

void DataAware::UpdateReadOnly() {
    ApplyReadOnly(readOnly_ || (IsBound() && !link_.CanModify()));
}

void DataAware::Refresh() {
    if (!IsBound()) return;
    showing_ = true;
    try {
        ShowField(link_.GetField());
    } catch (...) {
        showing_ = false;
        throw;
    }
    showing_ = false;
    modified_ = false;
    UpdateReadOnly();
}

void DataAware::Reset() { Refresh(); }

bool DataAware::UserChanged() {
    if (showing_) return true;
    if (IsBound()) {
        if (readOnly_ || !link_.Edit()) {
            Refresh();
            return false;
        }
        modified_ = true;
    }
    if (OnChange) OnChange(self_);
    return true;
}

void DataAware::UpdateRecord() {
    if (!modified_ || !IsBound()) return;
    db::Field* field = link_.GetField();
    if (!field || !link_.Editing()) return;
    WriteField(*field);
    modified_ = false;
}

void DataAware::DoEnter() {
    entered_ = true;
    if (refocusing) return;
    FocusEntered();
    Guard(self_, [&] {
        if (OnEnter) OnEnter(self_);
    });
}

bool DataAware::DoExit() {
    if (!entered_ || exiting_ || refocusing) return true;
    exiting_ = true;
    try {
        if (!ExitAllowed()) {
            exiting_ = false;
            refocusing = true;
            self_->setFocus(Qt::OtherFocusReason);
            refocusing = false;
            SelectAll();
            return false;
        }
        UpdateRecord();
        if (OnExit) OnExit(self_);
        entered_ = false;
        exiting_ = false;
        FocusLeft();
    } catch (...) {
        exiting_ = false;
        refocusing = true;
        self_->setFocus(Qt::OtherFocusReason);
        refocusing = false;
        SelectAll();
        Application::Instance().HandleException(self_);
        return false;
    }
    return true;
}

} // namespace torka::ui
