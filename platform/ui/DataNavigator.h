// The lookup combo (a list dataset shown by one field, the key of another stored), the navigator
// and the control grid of repeated row panels.
#pragma once

#include "platform/ui/DataAware.h"
#include "platform/ui/DatasetModel.h"

#include <QComboBox>
#include <QToolButton>
#include <QWidget>
#include <map>

namespace torka::ui {

// TDBLookupComboBox: lists the rows of ListSource by ListField and stores the KeyField of the
// chosen row into its own field. The list is the list dataset's rows, read on demand.
// OnDropDown runs as the list opens; OnCloseUp after it closed, the choice already taken.
class DBLookupComboBox : public QComboBox, public DataAware {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBLookupComboBox")
    Q_CLASSINFO("VclKinds", "TDBLookupControl;TDBLookupComboBox")
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    void SetList(db::DataSource* listSource, const QString& keyField, const QString& listField);
    db::DataSource* ListSource() const { return list_->DataSource(); }
    const QString& KeyField() const { return keyField_; }
    const QString& ListField() const { return listField_; }
    // The key of the row shown (Null when none).
    Variant KeyValue() const;
    void SetKeyValue(const Variant& key);
    QString Text() const { return currentText(); }
    NotifyEvent OnDropDown;
    NotifyEvent OnCloseUp;
    void showPopup() override;
    void hidePopup() override;

protected:
    void ShowField(const db::Field* field) override;
    void WriteField(db::Field& field) override;
    void ApplyReadOnly(bool readOnly) override { setEnabled(!readOnly); }

private:
    int RowOfKey(const Variant& key);
    bool dropped_ = false;
    DatasetModel* list_;
    QString keyField_;
    QString listField_;
};

// The navigator's buttons.
enum class NavigateBtn { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

// TDBNavigator: buttons that move, insert, delete, edit, post and cancel the dataset; each is
// enabled when its action makes sense in the dataset's state. Delete asks "Excluir registro?"
// unless ConfirmDelete is off. BeforeAction may raise to stop an action; OnClick runs after it.
class DBNavigator : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBNavigator")
public:
    explicit DBNavigator(QWidget* parent = nullptr);
    ~DBNavigator() override;
    void SetDataSource(db::DataSource* source);
    db::DataSource* DataSource() const;
    void SetVisibleButtons(std::initializer_list<NavigateBtn> buttons);
    QToolButton* Button(NavigateBtn button) const { return buttons_.at(button); }
    // Runs a button's action as a click would (exceptions propagate).
    void BtnClick(NavigateBtn button);
    bool ConfirmDelete = true;
    std::function<void(QObject* sender, NavigateBtn button)> BeforeAction;
    std::function<void(QObject* sender, NavigateBtn button)> OnClick;

private:
    class Link;
    void UpdateButtons();
    std::map<NavigateBtn, QToolButton*> buttons_;
    Link* link_;
};

// TDBCtrlGrid: RowCount panels, one per record of the window of rows it shows. Controls placed
// on Panel() are the current record's; the other panels show the same controls' fields of
// their rows, painted. A click on a panel makes its record current.
class DBCtrlGrid : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBCtrlGrid")
public:
    explicit DBCtrlGrid(QWidget* parent = nullptr);
    ~DBCtrlGrid() override;
    void SetDataSource(db::DataSource* source);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int rows);
    int PanelHeight() const { return panelHeight_; }
    void SetPanelHeight(int height);
    // The panel of the current record, where the heir places its data controls.
    QWidget* Panel() const { return panel_; }
    // The first record (0-based) of the window shown.
    int TopRow() const { return top_; }
    // The panel index a record is shown in, -1 when outside the window.
    int PanelOf(int datasetRow) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Link;
    void Layout();
    db::Dataset* DataSet() const;
    QWidget* panel_;
    Link* link_;
    int rowCount_ = 3;
    int panelHeight_ = 60;
    int top_ = 0;
};

} // namespace torka::ui
