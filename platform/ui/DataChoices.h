// The choice controls, plain and data-aware: check box (checked and unchecked values), combo box,
// radio group (captions and the values they store) and the image of a blob field.
#pragma once

#include "platform/ui/DataAware.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace torka::ui {

// TCheckBox / TDBCheckBox: the field holds ValueChecked or ValueUnchecked ("True"/"False" until
// set; a Boolean field holds true and false).
class CheckBox : public QCheckBox, public DataAware {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TCheckBox")
    Q_CLASSINFO("VclKinds", "TCustomCheckBox")
public:
    explicit CheckBox(QWidget* parent = nullptr);
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    QString ValueChecked = QStringLiteral("True");
    QString ValueUnchecked = QStringLiteral("False");
    NotifyEvent OnClick;

protected:
    void ShowField(const db::Field* field) override;
    void WriteField(db::Field& field) override;
    void ApplyReadOnly(bool readOnly) override;

private:
    bool readOnly_ = false;
};

class DBCheckBox : public CheckBox {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBCheckBox")
    Q_CLASSINFO("VclKinds", "TCustomCheckBox;TDBCheckBox")
public:
    using CheckBox::CheckBox;
};

// Runs a combo's OnCloseUp once the list it dropped has closed and the choice made in it has
// reached the combo (and its field): Qt closes the list before it reports the choice.
void QueueCloseUp(QComboBox* combo, const NotifyEvent& handler);

// TDBComboBox: the field holds the text chosen (or typed, when the combo is editable).
// OnDropDown runs as the list opens, OnCloseUp after it closed (chosen or not).
class DBComboBox : public QComboBox, public DataAware {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBComboBox")
    Q_CLASSINFO("VclKinds", "TCustomComboBox;TDBComboBox")
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    void SetItems(const QStringList& items);
    // Items the user reads for values the field holds (a caption for a name): the field takes
    // values[i] for items[i].
    void SetItems(const QStringList& items, const QStringList& values);
    QStringList Items() const;
    QString Text() const { return currentText(); }
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }
    NotifyEvent OnDropDown;
    NotifyEvent OnCloseUp;
    void showPopup() override;
    void hidePopup() override;
    // Only a choice made in the dropped list changes the item: letters, arrows and the wheel
    // on the closed combo do nothing (Space, F4 and Alt+Down still drop the list).
    void SetChoiceFromListOnly(bool only) { listOnly_ = only; }
    bool ChoiceFromListOnly() const { return listOnly_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void ShowField(const db::Field* field) override;
    void WriteField(db::Field& field) override;
    void ApplyReadOnly(bool readOnly) override { setEnabled(!readOnly); }

private:
    bool dropped_ = false;
    bool listOnly_ = false;
};

// TRadioGroup / TDBRadioGroup: one button per item; the field holds Values[i] (the caption
// when Values is shorter). ItemIndex -1 is no choice. Items are enabled one by one (the VCL's
// Buttons[i].Enabled): a disabled item cannot be chosen by the user, the program may still
// set it; new Items come all enabled.
class RadioGroup : public QGroupBox, public DataAware {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TRadioGroup")
    Q_CLASSINFO("VclKinds", "TCustomRadioGroup")
public:
    explicit RadioGroup(QWidget* parent = nullptr);
    void SetItems(const QStringList& items);
    const QStringList& Items() const { return items_; }
    QStringList Values;
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
    // Clicks the button of item index as the user would (nothing on a disabled item).
    void ClickItem(int index);
    // The button of an item, nullptr when out of range.
    QRadioButton* Buttons(int index) const;
    void SetItemEnabled(int index, bool enabled);
    bool ItemEnabled(int index) const;
    NotifyEvent OnClick;

protected:
    void ShowField(const db::Field* field) override;
    void WriteField(db::Field& field) override;
    void ApplyReadOnly(bool readOnly) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Lays the items in columns so that each is seen within the box's height.
    void ArrangeItems();
    QString ValueOf(int index) const;
    QStringList items_;
    QButtonGroup* buttons_;
    bool readOnly_ = false;
};

class DBRadioGroup : public RadioGroup {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBRadioGroup")
    Q_CLASSINFO("VclKinds", "TCustomRadioGroup;TDBRadioGroup")
public:
    using RadioGroup::RadioGroup;
};

// TImage / TDBImage: a picture, the bound one from the bytes of a blob field (read only).
class Image : public QLabel, public DataAware {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TImage")
    Q_CLASSINFO("VclKinds", "TGraphicControl")
public:
    explicit Image(QWidget* parent = nullptr);
    // Loads the picture from bytes (any format Qt reads); false when unreadable.
    bool LoadFromBytes(const QByteArray& bytes);
    bool Empty() const;
    void SetStretch(bool stretch) { setScaledContents(stretch); }

protected:
    void ShowField(const db::Field* field) override;
    void WriteField(db::Field&) override {}
    void ApplyReadOnly(bool) override {}
};

class DBImage : public Image {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBImage")
    Q_CLASSINFO("VclKinds", "TDBImage")
public:
    using Image::Image;
};

} // namespace torka::ui
