// The edit controls, plain and data-aware (DataAware.h has the binding and the exit road):
// TEdit/TDBEdit, TMemo/TDBMemo, the date edit with its dd/mm/yyyy mask, the calc and currency
// edits (a number, formatted while the control has no focus) and the spin edit.
#pragma once

#include "platform/ui/DataAware.h"

#include <QColor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace torka::ui {

enum class CharCase { Normal, Upper, Lower };
// A key pressed in a control (Qt key code); setting key to 0 swallows it.
using KeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers modifiers)>;

// TEdit: a one-line edit. Unbound it is the plain edit; DBEdit is the bound one. CharCase
// upper-cases (or lower-cases) what is typed or pasted; NumbersOnly takes digits only from the
// keyboard and from a paste (the program may still set any text). MaxLength 0 takes the size
// of a bound text field, so no more is typed than the column holds. Bound to a number field
// (float or currency) it is an amount editor (AmountInput.h): it refuses a letter with the
// balloon and a text that is no amount with the one message.
class Edit : public QLineEdit, public DataAware {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TEdit")
    Q_CLASSINFO("VclKinds", "TCustomEdit")
public:
    explicit Edit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& text);
    // Typed letters become capitals or small letters as they are typed.
    CharCase GetCharCase() const { return charCase_; }
    void SetCharCase(CharCase charCase);
    // A password character hides what is typed ('\0': shown).
    void SetPasswordChar(QChar character);
    void SetColor(const QColor& color);
    QColor Color() const;
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    bool NumbersOnly() const { return numbersOnly_; }
    void SetNumbersOnly(bool numbersOnly);
    KeyEvent OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A screen's own setReadOnly is kept as the control's read-only state, so that showing the
    // field again (a scroll, a post, the dataset's state) does not open what the screen locked.
    void changeEvent(QEvent* event) override;
    void ShowField(const db::Field* field) override;
    void WriteField(db::Field& field) override;
    void ApplyReadOnly(bool readOnly) override;
    void SelectAll() override { selectAll(); }
    // The text a field's value shows as while the control has the focus.
    virtual QString EditText(const db::Field& field) const;

private:
    void Typed(const QString& text);
    bool applyingReadOnly_ = false;
    void ApplyMaxLength(const db::Field* field);
    CharCase charCase_ = CharCase::Normal;
    int maxLength_ = 0;
    bool numbersOnly_ = false;
};

class DBEdit : public Edit {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBEdit")
    Q_CLASSINFO("VclKinds", "TDBEdit;TCustomEdit")
public:
    using Edit::Edit;
};

// TMemo: a multi-line edit; Enter types a line break.
class Memo : public QPlainTextEdit, public DataAware {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TMemo")
    Q_CLASSINFO("VclKinds", "TCustomMemo;TCustomEdit")
public:
    explicit Memo(QWidget* parent = nullptr);
    QString Text() const { return toPlainText(); }
    void SetText(const QString& text);
    QStringList Lines() const;
    void SetColor(const QColor& color);

protected:
    void ShowField(const db::Field* field) override;
    void WriteField(db::Field& field) override;
    void ApplyReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    void SelectAll() override { selectAll(); }
};

class DBMemo : public Memo {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TDBMemo")
    Q_CLASSINFO("VclKinds", "TCustomMemo;TCustomEdit;TDBMemo")
public:
    using Memo::Memo;
};

// A date edit with the mask "99/99/9999": an empty mask is a Null date; a text that is no date
// raises "'31/02/2026' não é uma data válida" when the control is left, keeping the focus.
class DateEdit : public Edit {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TcxDateEdit")
    Q_CLASSINFO("VclKinds", "TCustomEdit;TDateEdit")
public:
    explicit DateEdit(QWidget* parent = nullptr);
    // Null for an empty or unreadable text.
    Variant Date() const;
    void SetDate(const Variant& date);
    bool IsEmpty() const;

protected:
    void WriteField(db::Field& field) override;
    QString EditText(const db::Field& field) const override;
    // The whole mask is selected, so typing starts at its first position.
    void FocusEntered() override { selectAll(); }
    // A text that is no date (31/02, a partial date) is refused when the control is left,
    // bound or not.
    bool ExitAllowed() override;
};

class DBDateEdit : public DateEdit {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TcxDBDateEdit")
    Q_CLASSINFO("VclKinds", "TCustomEdit;TDateEdit;TDBDateEdit")
public:
    using DateEdit::DateEdit;
};

// A number edit: plain digits while focused ("1234,5"), DisplayFormat otherwise ("1.234,50");
// bound to an amount or a quantity without a format given by its screen, the look of its kind
// (Format.h), as the grids show it.
// Only digits, one decimal separator ("." is taken as it) and a leading minus are typed; any
// other character is refused with the amount editors' balloon, and a text that is no amount
// with their message when the control is left (AmountInput.h).
class NumberEdit : public Edit {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TcxCalcEdit")
    Q_CLASSINFO("VclKinds", "TCustomEdit;TCalcEdit")
public:
    explicit NumberEdit(QWidget* parent = nullptr, const QString& displayFormat = QStringLiteral(",0.##"));
    Variant Value() const;
    void SetValue(const Variant& value);
    QString DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& mask);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void WriteField(db::Field& field) override;
    QString EditText(const db::Field& field) const override;
    void FocusEntered() override;
    void FocusLeft() override;
    // A text that is not an amount is refused (AmountInput.h).
    bool ExitAllowed() override;

private:
    QString ShownText(double value) const;
    QString displayFormat_;
    bool defaultFormat_;  // the class's own format, not one the screen set
    Variant value_;
};

// TcxDBCalcEdit.
class DBCalcEdit : public NumberEdit {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TcxDBCalcEdit")
    Q_CLASSINFO("VclKinds", "TCustomEdit;TCalcEdit;TDBCalcEdit")
public:
    explicit DBCalcEdit(QWidget* parent = nullptr) : NumberEdit(parent) {}
};

// The currency edit: two decimals with thousands separators.
class DBCurrencyEdit : public NumberEdit {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TcxDBCurrencyEdit")
    Q_CLASSINFO("VclKinds", "TCustomEdit;TCurrencyEdit;TDBCurrencyEdit")
public:
    explicit DBCurrencyEdit(QWidget* parent = nullptr) : NumberEdit(parent, QStringLiteral(",0.00")) {}
};

// TSpinEdit: a whole number with up and down arrows, stepping by Increment. MinValue and
// MaxValue both 0 mean no bounds; a typed value out of bounds is brought inside them. An empty
// text is 0; a bound spin edit shows a Null field as 0.
class SpinEdit : public QSpinBox, public DataAware {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TSpinEdit")
    Q_CLASSINFO("VclKinds", "TCustomEdit;TSpinEdit")
public:
    explicit SpinEdit(QWidget* parent = nullptr);
    int Value() const { return value(); }
    void SetValue(int value) { setValue(value); }
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    void SetMinValue(int value);
    void SetMaxValue(int value);
    int Increment() const { return singleStep(); }
    void SetIncrement(int step) { setSingleStep(step); }

protected:
    void ShowField(const db::Field* field) override;
    void WriteField(db::Field& field) override;
    void ApplyReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    void SelectAll() override { selectAll(); }

private:
    void ApplyBounds();
    int min_ = 0;
    int max_ = 0;
};

// TcxDBSpinEdit: the spin edit bound to a field.
class DBSpinEdit : public SpinEdit {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TcxDBSpinEdit")
    Q_CLASSINFO("VclKinds", "TSpinEdit;TDBSpinEdit")
public:
    using SpinEdit::SpinEdit;
};

} // namespace torka::ui
