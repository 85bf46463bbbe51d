#include "platform/ui/DataControls.h"

#include "platform/db/Field.h"
#include "platform/ui/AmountInput.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatasetModel.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace torka::ui {

namespace {

QString ApplyCase(const QString& text, CharCase charCase) {
    switch (charCase) {
    case CharCase::Upper: return text.toUpper();
    case CharCase::Lower: return text.toLower();
    case CharCase::Normal: break;
    }
    return text;
}

// A field an edit shows as an amount.
bool AmountField(const db::Field* field) {
    return field && (field->DataType() == db::FieldType::Float || field->DataType() == db::FieldType::Currency);
}

// The typed text of an amount editor read as its value: Null when blank (or a lone minus).
Variant TypedAmount(const QString& text) {
    const QString plain = text.trimmed();
    if (plain.isEmpty() || plain == QLatin1String("-")) return Variant();
    CheckAmountText(plain);
    return Variant(*ReadAmount(plain));
}

void SetBaseColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, color);
    widget->setPalette(palette);
}

} // namespace

// --- Edit ----------------------------------------------------------------------------------

Edit::Edit(QWidget* parent) : QLineEdit(parent), DataAware(this) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { Typed(text); });
}

void Edit::Typed(const QString& text) {
    if (charCase_ != CharCase::Normal) {
        const QString cased = ApplyCase(text, charCase_);
        if (cased != text) {
            const int cursor = cursorPosition();
            setText(cased);
            setCursorPosition(cursor);
        }
    }
    if (!UserChanged()) return;
}

void Edit::keyPressEvent(QKeyEvent* event) {
    // An edit of an amount field takes what any amount editor takes.
    if (const QString typed = event->text(); typed.size() == 1 && typed.front().isPrint() &&
                                              !(event->modifiers() & Qt::ControlModifier) && !IsAmountCharacter(typed.front()) &&
                                              IsBound() && AmountField(Field()) && !isReadOnly()) {
        event->accept();
        RefuseAmountCharacter(this);
        return;
    }
    if (OnKeyDown) {
        int key = event->key();
        Guard(this, [&] { OnKeyDown(this, key, event->modifiers()); });
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void Edit::SetText(const QString& text) { setText(ApplyCase(text, charCase_)); }

void Edit::SetMaxLength(int length) {
    maxLength_ = std::max(0, length);
    ApplyMaxLength(IsBound() ? Field() : nullptr);
}

void Edit::ApplyMaxLength(const db::Field* field) {
    int length = maxLength_;
    if (length == 0 && field && field->DataType() == db::FieldType::String && field->Size() > 0) length = field->Size();
    setMaxLength(length > 0 ? length : 32767);
}

void Edit::SetNumbersOnly(bool numbersOnly) {
    numbersOnly_ = numbersOnly;
    delete validator();
    if (numbersOnly) setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

void Edit::SetCharCase(CharCase charCase) {
    charCase_ = charCase;
    if (charCase != CharCase::Normal) setText(ApplyCase(text(), charCase));
}

void Edit::SetPasswordChar(QChar character) {
    if (character.isNull()) {
        setEchoMode(QLineEdit::Normal);
        setStyleSheet({});
        return;
    }
    setEchoMode(QLineEdit::Password);
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(character.unicode()));
}

void Edit::SetColor(const QColor& color) { SetBaseColor(this, color); }
QColor Edit::Color() const { return palette().color(QPalette::Base); }

// A read-only edit over an amount shows it as the grids do ("1.234,50", or in its display
// format), so a read-only amount reads like the amounts typed beside it.
void Edit::ApplyReadOnly(bool readOnly) {
    applyingReadOnly_ = true;
    setReadOnly(readOnly);
    applyingReadOnly_ = false;
}

void Edit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() != QEvent::ReadOnlyChange) return;
    if (!applyingReadOnly_ && DataAware::ReadOnly() != isReadOnly()) DataAware::SetReadOnly(isReadOnly());
    // A screen that locks or opens an edit after it showed its field: the text follows the
    // look of the new state (a locked amount as the grids show it), unless the user typed.
    if (IsBound() && !Modified() && !hasFocus()) Reset();
}

QString Edit::EditText(const db::Field& field) const {
    if (field.IsNull()) return {};
    if (isReadOnly() && AmountField(&field)) {
        if (!field.DisplayFormat().isEmpty()) return field.DisplayText();
        // A read-only amount or quantity reads as the grids and labels beside it show its kind.
        if (const auto kind = NumberKindOf(field); kind && *kind != NumberKind::Code) return CellText(field, field.Value());
    }
    return field.AsString();
}

void Edit::ShowField(const db::Field* field) {
    ApplyMaxLength(field);
    setText(field ? EditText(*field) : QString());
}

void Edit::WriteField(db::Field& field) {
    if (AmountField(&field)) {
        const Variant value = TypedAmount(text());
        if (value.isNull())
            field.Clear();
        else
            field.SetAsFloat(value.AsFloat());
        return;
    }
    field.SetAsString(text());
}

// --- Memo ----------------------------------------------------------------------------------

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent), DataAware(this) {
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!Showing()) UserChanged();
    });
}

void Memo::SetText(const QString& text) { setPlainText(text); }
QStringList Memo::Lines() const { return toPlainText().split(QLatin1Char('\n')); }
void Memo::SetColor(const QColor& color) { SetBaseColor(this, color); }

void Memo::ShowField(const db::Field* field) {
    setPlainText(field && !field->IsNull() ? field->AsString() : QString());
}

// Lines are kept with CR LF, as the original's memo fields hold them.
void Memo::WriteField(db::Field& field) {
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    field.SetAsString(text);
}

// --- DateEdit ------------------------------------------------------------------------------

DateEdit::DateEdit(QWidget* parent) : Edit(parent) { setInputMask(QStringLiteral("99/99/9999;_")); }

bool DateEdit::IsEmpty() const {
    for (QChar c : text())
        if (c.isDigit()) return false;
    return true;
}

Variant DateEdit::Date() const {
    if (IsEmpty()) return {};
    try {
        return Variant(StrToDate(text()));
    } catch (const torka::Exception&) {
        return {};
    }
}

bool DateEdit::ExitAllowed() {
    if (!IsEmpty()) StrToDate(text());  // raises "'31/02/2027' não é uma data válida"
    return true;
}

void DateEdit::SetDate(const Variant& date) {
    setText(date.isNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), date.AsDateTime()));
}

QString DateEdit::EditText(const db::Field& field) const {
    return field.IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), field.AsDateTime());
}

void DateEdit::WriteField(db::Field& field) {
    if (IsEmpty()) {
        field.Clear();
        return;
    }
    field.SetAsDateTime(StrToDate(text()));
}

// --- NumberEdit ----------------------------------------------------------------------------

NumberEdit::NumberEdit(QWidget* parent, const QString& displayFormat)
    : Edit(parent), displayFormat_(displayFormat), defaultFormat_(displayFormat == QLatin1String(",0.##")) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A text that is no amount (pasted) keeps the last value until the exit refuses it.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        try {
            value_ = TypedAmount(text);
        } catch (const EConvertError&) {
        }
    });
}

void NumberEdit::SetDisplayFormat(const QString& mask) {
    displayFormat_ = mask;
    defaultFormat_ = false;
    if (!hasFocus()) FocusLeft();
}

Variant NumberEdit::Value() const { return value_; }

void NumberEdit::SetValue(const Variant& value) {
    value_ = value;
    if (hasFocus())
        setText(value.isNull() ? QString() : FloatToStr(value.AsFloat()));
    else
        FocusLeft();
}

void NumberEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() == 1 && text.front().isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        const QChar c = text.front();
        const QChar separator = formatSettings().decimalSeparator;
        if (c == u'.' || c == u',') {
            if (!this->text().contains(separator) || selectedText() == this->text()) insert(QString(separator));
            event->accept();
            emit textEdited(this->text());
            return;
        }
        if (!c.isDigit() && c != u'-') {
            event->accept();
            RefuseAmountCharacter(this);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

QString NumberEdit::EditText(const db::Field& field) const {
    if (field.IsNull()) return {};
    return hasFocus() ? FloatToStr(field.AsFloat()) : ShownText(field.AsFloat());
}

// A bound edit left with its kind's format shows an amount or a quantity as the grids and labels
// beside it do; a format the screen gave is kept.
QString NumberEdit::ShownText(double value) const {
    if (const db::Field* field = defaultFormat_ && IsBound() ? Field() : nullptr)
        if (const auto kind = NumberKindOf(*field); kind && *kind != NumberKind::Code) return FormatNumber(*kind, value);
    return FormatFloat(displayFormat_, value);
}

bool NumberEdit::ExitAllowed() {
    TypedAmount(text());
    return Edit::ExitAllowed();
}

void NumberEdit::WriteField(db::Field& field) {
    if (hasFocus()) value_ = TypedAmount(text());
    if (value_.isNull())
        field.Clear();
    else
        field.SetAsFloat(value_.AsFloat());
}

void NumberEdit::FocusEntered() {
    if (db::Field* field = IsBound() ? Field() : nullptr) value_ = field->Value();
    setText(value_.isNull() ? QString() : FloatToStr(value_.AsFloat()));
    selectAll();
}

void NumberEdit::FocusLeft() {
    if (db::Field* field = IsBound() ? Field() : nullptr; field && !Modified()) value_ = field->Value();
    setText(value_.isNull() ? QString() : ShownText(value_.AsFloat()));
}

// --- SpinEdit ------------------------------------------------------------------------------

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent), DataAware(this) {
    ApplyBounds();
    connect(this, &QSpinBox::valueChanged, this, [this] {
        if (!Showing()) UserChanged();
    });
}

void SpinEdit::SetMinValue(int value) {
    min_ = value;
    ApplyBounds();
}

void SpinEdit::SetMaxValue(int value) {
    max_ = value;
    ApplyBounds();
}

void SpinEdit::ApplyBounds() {
    if (min_ == 0 && max_ == 0)
        setRange(-2147483647, 2147483647);
    else
        setRange(std::min(min_, max_), std::max(min_, max_));
}

void SpinEdit::ShowField(const db::Field* field) { setValue(field && !field->IsNull() ? field->AsInteger() : 0); }

void SpinEdit::WriteField(db::Field& field) { field.SetAsInteger(value()); }

} // namespace torka::ui

#include "moc_DataControls.cpp"
