#include "platform/ui/DataChoices.h"

#include "platform/db/Field.h"
#include "platform/ui/Application.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QGridLayout>
#include <algorithm>
#include <QResizeEvent>
#include <QWheelEvent>

namespace torka::ui {

// --- CheckBox ------------------------------------------------------------------------------

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent), DataAware(this) {
    connect(this, &QCheckBox::clicked, this, [this] {
        if (readOnly_) {
            setChecked(!isChecked());
            return;
        }
        if (!UserChanged()) return;
        // A choice is taken at once, not at the exit (its focus is on its buttons).
        Guard(this, [&] {
            UpdateRecord();
            if (OnClick) OnClick(this);
        });
    });
}

void CheckBox::ShowField(const db::Field* field) {
    if (!field || field->IsNull()) {
        setChecked(false);
        return;
    }
    if (field->DataType() == db::FieldType::Boolean) {
        setChecked(field->AsBoolean());
        return;
    }
    setChecked(field->AsString().compare(ValueChecked, Qt::CaseInsensitive) == 0);
}

void CheckBox::WriteField(db::Field& field) {
    if (field.DataType() == db::FieldType::Boolean)
        field.SetAsBoolean(isChecked());
    else
        field.SetAsString(isChecked() ? ValueChecked : ValueUnchecked);
}

// Read only: the box stays as the field has it, but keeps the focus and its look.
void CheckBox::ApplyReadOnly(bool readOnly) { readOnly_ = readOnly; }

// --- close-up ------------------------------------------------------------------------------

void QueueCloseUp(QComboBox* combo, const NotifyEvent& handler) {
    QMetaObject::invokeMethod(
        combo,
        [combo, &handler] {
            Guard(combo, [&] {
                if (handler) handler(combo);
            });
        },
        Qt::QueuedConnection);
}

// --- DBComboBox ----------------------------------------------------------------------------

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), DataAware(this) {
    connect(this, &QComboBox::activated, this, [this] {
        if (UserChanged()) Guard(this, [&] { UpdateRecord(); });
    });
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (isEditable() && !Showing()) UserChanged();
    });
}

void DBComboBox::showPopup() {
    Guard(this, [&] {
        if (OnDropDown) OnDropDown(this);
    });
    dropped_ = true;
    QComboBox::showPopup();
}

void DBComboBox::hidePopup() {
    QComboBox::hidePopup();
    if (std::exchange(dropped_, false)) QueueCloseUp(this, OnCloseUp);
}

void DBComboBox::keyPressEvent(QKeyEvent* event) {
    if (listOnly_ && !isEditable()) {
        const int key = event->key();
        const bool drops = key == Qt::Key_Space || key == Qt::Key_F4 ||
                           ((key == Qt::Key_Down || key == Qt::Key_Up) && (event->modifiers() & Qt::AltModifier));
        const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
                           key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right;
        const bool typed = !event->text().isEmpty() && event->text().at(0).isPrint();
        if (!drops && (moves || typed)) {
            event->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

void DBComboBox::wheelEvent(QWheelEvent* event) {
    if (listOnly_) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void DBComboBox::SetItems(const QStringList& items) {
    clear();
    addItems(items);
}

QStringList DBComboBox::Items() const {
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    return items;
}

void DBComboBox::SetItems(const QStringList& items, const QStringList& values) {
    clear();
    for (qsizetype i = 0; i < items.size(); ++i) addItem(items[i], values.value(i, items[i]));
}

void DBComboBox::ShowField(const db::Field* field) {
    const QString value = field && !field->IsNull() ? field->AsString() : QString();
    int index = -1;
    for (int i = 0; i < count() && index < 0; ++i) {
        const QVariant held = itemData(i);
        if (held.isValid() ? held.toString() == value.trimmed() : itemText(i) == value) index = i;
    }
    setCurrentIndex(index);
    if (isEditable()) setEditText(index >= 0 ? itemText(index) : value);
}

void DBComboBox::WriteField(db::Field& field) {
    const int index = currentIndex();
    const QVariant held = index >= 0 && itemText(index) == currentText() ? itemData(index) : QVariant();
    field.SetAsString(held.isValid() ? held.toString() : currentText());
}

// --- RadioGroup ----------------------------------------------------------------------------

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), DataAware(this), buttons_(new QButtonGroup(this)) {
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(6, 0, 6, 0);
    grade->setSpacing(0);
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int) {
        if (readOnly_) {
            Reset();
            return;
        }
        if (!UserChanged()) return;
        // A choice is taken at once, not at the exit (its focus is on its buttons).
        Guard(this, [&] {
            UpdateRecord();
            if (OnClick) OnClick(this);
        });
    });
}

void RadioGroup::SetItems(const QStringList& items) {
    for (QAbstractButton* button : buttons_->buttons()) delete button;
    items_ = items;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(objectName() + QString::number(i));
        buttons_->addButton(button, i);
        if (!qobject_cast<QGridLayout*>(layout()) && layout()) layout()->addWidget(button);
    }
    ArrangeItems();
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    if (event->size().height() != event->oldSize().height()) ArrangeItems();
}

void RadioGroup::ArrangeItems() {
    // A screen that lays its group's items itself replaced the grid.
    auto* grade = qobject_cast<QGridLayout*>(layout());
    const QList<QAbstractButton*> itens = buttons_->buttons();
    if (!grade || itens.isEmpty()) return;
    // As many items a column as the box's height holds below its title; the rest in further
    // columns, filled one column after another as the VCL's Columns does.
    const int titulo = title().isEmpty() ? 0 : fontMetrics().height();
    const int altura = std::max(1, itens.front()->sizeHint().height());
    const int cabem = std::max(1, (height() - titulo - 2) / altura);
    const int porColuna = std::min<int>(cabem, int(itens.size()));
    for (int i = 0; i < itens.size(); ++i) {
        QAbstractButton* item = buttons_->button(i);
        grade->removeWidget(item);
        grade->addWidget(item, i % porColuna, i / porColuna);
    }
}

int RadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
        return;
    }
    // No choice: an exclusive group cannot uncheck its button directly.
    buttons_->setExclusive(false);
    for (QAbstractButton* button : buttons_->buttons()) button->setChecked(false);
    buttons_->setExclusive(true);
}

void RadioGroup::ClickItem(int index) {
    if (QAbstractButton* button = buttons_->button(index)) button->click();
}

QRadioButton* RadioGroup::Buttons(int index) const { return qobject_cast<QRadioButton*>(buttons_->button(index)); }

void RadioGroup::SetItemEnabled(int index, bool enabled) {
    if (QAbstractButton* button = buttons_->button(index)) button->setEnabled(enabled);
}

bool RadioGroup::ItemEnabled(int index) const {
    const QAbstractButton* button = buttons_->button(index);
    return button && !button->testAttribute(Qt::WA_ForceDisabled);
}

QString RadioGroup::ValueOf(int index) const {
    if (index < 0) return {};
    return index < Values.size() ? Values[index] : items_.value(index);
}

void RadioGroup::ShowField(const db::Field* field) {
    const QString value = field && !field->IsNull() ? field->AsString() : QString();
    int found = -1;
    for (int i = 0; i < items_.size() && found < 0; ++i)
        if (!value.isEmpty() && ValueOf(i) == value) found = i;
    SetItemIndex(found);
}

void RadioGroup::WriteField(db::Field& field) {
    const int index = ItemIndex();
    if (index < 0)
        field.Clear();
    else
        field.SetAsString(ValueOf(index));
}

void RadioGroup::ApplyReadOnly(bool readOnly) { readOnly_ = readOnly; }

// --- Image ---------------------------------------------------------------------------------

Image::Image(QWidget* parent) : QLabel(parent), DataAware(this) { setAlignment(Qt::AlignCenter); }

bool Image::LoadFromBytes(const QByteArray& bytes) {
    QPixmap picture;
    if (bytes.isEmpty() || !picture.loadFromData(bytes)) {
        clear();
        return false;
    }
    setPixmap(picture);
    return true;
}

bool Image::Empty() const { return pixmap().isNull(); }

void Image::ShowField(const db::Field* field) {
    if (!field || field->IsNull()) {
        clear();
        return;
    }
    LoadFromBytes(field->AsBytes());
}

} // namespace torka::ui

#include "moc_DataChoices.cpp"
