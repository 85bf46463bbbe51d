// What every data-aware control shares (the VCL's TFieldDataLink and the CM_EXIT road of its
// DB controls): the link to one field of a data source, showing the field's value when the
// record moves or the field changes, putting the dataset into edit state when the user types,
// and writing the typed value back.
//
// The typed value reaches the field when the control loses the focus and when the dataset posts
// (so a save started while the control still has the focus takes what is being typed). Leaving a
// control then runs its OnExit; if writing the value or OnExit raises, the focus stays in the
// control (its text selected) and the exception goes to the application's exception handler. A
// switch to another window is no exit. A control without a data source is the plain control
// (TEdit, TMemo, ...) with the same OnEnter/OnExit road.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/ui/Form.h"

#include <QString>

class QWidget;

namespace torka::ui {

// The link of one control to one field of a data source's dataset.
class FieldLink final : public db::DataLink {
public:
    std::function<void()> OnDataChange;     // show the field's value again
    std::function<void()> OnUpdateData;     // write the control's value into the field
    std::function<void()> OnEditingChange;  // the dataset's state changed

    QString FieldName;
    db::Dataset* DataSet() const;
    // The field of FieldName in the open dataset; nullptr when closed or missing.
    db::Field* GetField() const;
    bool Editing() const;
    // The field may be changed by the user (dataset can modify, field not read-only).
    bool CanModify() const;
    // Puts a browsing dataset into edit state when the source allows it; true when editing.
    bool Edit();

    void activeChanged() override { Changed(); }
    void dataSetChanged() override { Changed(); }
    void dataSetScrolled() override { Changed(); }
    void recordChanged(db::Field* field) override;
    void editingChanged() override;
    void updateData() override {
        if (OnUpdateData) OnUpdateData();
    }

private:
    void Changed() {
        if (OnDataChange) OnDataChange();
    }
};

class DataAware {
public:
    virtual ~DataAware();
    DataAware(const DataAware&) = delete;
    DataAware& operator=(const DataAware&) = delete;

    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    // The user changed the control's value (also when the control is not bound).
    NotifyEvent OnChange;

    db::DataSource* DataSource() const { return link_.dataSource(); }
    void SetDataSource(db::DataSource* source);
    const QString& DataField() const { return link_.FieldName; }
    void SetDataField(const QString& name);
    // Both at once: the usual way a form binds a control.
    void Bind(db::DataSource* source, const QString& fieldName);
    db::Field* Field() const { return link_.GetField(); }
    bool IsBound() const { return link_.dataSource() != nullptr; }

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    // The control holds a value the field does not have yet.
    bool Modified() const { return modified_; }
    // Writes the value being typed into the field (the VCL's UpdateRecord); raises what the
    // field raises (a text that is no number or date, OnValidate). Nothing when unmodified.
    void UpdateRecord();
    // Shows the field's value again, dropping what was typed.
    void Reset();

    // The exit road, run when the control loses the focus (public for the focus watcher).
    void DoEnter();
    // False when the exit was refused and the focus taken back.
    bool DoExit();

protected:
    explicit DataAware(QWidget* self);

    // Shows the field's value (field nullptr: an empty control).
    virtual void ShowField(const db::Field* field) = 0;
    // Writes the control's value into the field.
    virtual void WriteField(db::Field& field) = 0;
    // The control's own read-only switch (effective: the property or a field that cannot change).
    virtual void ApplyReadOnly(bool readOnly) = 0;
    // Hooks around the focus (the numeric edits show a plain text while focused).
    virtual void FocusEntered() {}
    virtual void FocusLeft() {}
    // Selects the text after a refused exit.
    virtual void SelectAll() {}
    // A control may refuse the exit by itself (bounds): false keeps the focus, OnExit not run.
    virtual bool ExitAllowed() { return true; }

    // The control calls this when the user changed its value; false when the change may not
    // be taken (read-only dataset): the field's value is shown again.
    bool UserChanged();
    // True while the control shows a field's value (its change signals are not the user's).
    bool Showing() const { return showing_; }
    QWidget* Widget() const { return self_; }

private:
    void Refresh();
    void UpdateReadOnly();

    QWidget* self_;
    QObject* watch_ = nullptr;
    FieldLink link_;
    bool readOnly_ = false;
    bool modified_ = false;
    bool showing_ = false;
    bool entered_ = false;
    bool exiting_ = false;
};

} // namespace torka::ui
