#include "platform/ui/NumEdit.h"

#include "platform/ui/AmountInput.h"
#include "platform/ui/Application.h"
#include "platform/values/Format.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>

namespace torka::ui {

NumEdit::NumEdit(QWidget* parent) : Edit(parent) {
    setAlignment(alignment_ | Qt::AlignVCenter);
    SetValue(0);
}

double NumEdit::Value() const {
    const QString text = this->text();
    if (const std::optional<double> amount = ReadAmount(text)) return *amount;
    const QChar separator = formatSettings().decimalSeparator;
    QString number = QStringLiteral("0");
    bool separatorTaken = false;
    for (QChar c : text) {
        if (c.isDigit())
            number += c;
        else if (c == separator && !separatorTaken) {
            number += c;
            separatorTaken = true;
        }
    }
    double value = StrToFloatDef(number, 0);
    if (value != 0 && text.startsWith(QLatin1Char('-'))) value = -value;
    return value;
}

QString NumEdit::FixedText(double value) const {
    const QString mask = decimals_ > 0 ? QStringLiteral("0.") + QString(decimals_, u'0') : QStringLiteral("0");
    return FormatFloat(mask, value);
}

QString NumEdit::DisplayText() const {
    // Without decimals the edit holds a code or a number of the kind (a supplier, an order):
    // its digits alone, "99999", never "99.999".
    if (!showSeparator_ || decimals_ == 0) return FixedText(Value());
    const QString mask = decimals_ > 0 ? QStringLiteral("#,##0.") + QString(decimals_, u'0') : QStringLiteral("#,##0");
    return FormatFloat(mask, Value());
}

void NumEdit::SetValue(double value) {
    setText(FixedText(value));
    if (hasFocus()) selectAll();
    update();
}

void NumEdit::SetDecimals(int decimals) {
    const double value = Value();
    decimals_ = std::clamp(decimals, 0, 18);
    SetValue(value);
}

void NumEdit::SetShowSeparator(bool show) {
    if (show == showSeparator_) return;
    showSeparator_ = show;
    update();
}

void NumEdit::SetAlignment(Qt::Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    setAlignment(alignment | Qt::AlignVCenter);
    if (hasFocus()) selectAll();
}

void NumEdit::Refuse() { QApplication::beep(); }

void NumEdit::keyPressEvent(QKeyEvent* event) {
    QString typed = event->text();
    const bool backspace = event->key() == Qt::Key_Backspace;
    const bool clipboard = event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
                           event->matches(QKeySequence::Cut);
    // Keys that type nothing (arrows, Home, Delete, Enter) are not filtered: Enter reaches
    // the control's OnKeyDown and the form, as in any edit.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (clipboard || enter || (!backspace && (typed.isEmpty() || !typed.front().isPrint()) && event->key() != Qt::Key_Escape)) {
        Edit::keyPressEvent(event);
        return;
    }
    event->accept();
    const QChar separator = formatSettings().decimalSeparator;
    QChar c = backspace ? QChar(8) : (typed.isEmpty() ? QChar() : typed.front());
    if (c == u',' || c == u'.') c = separator;
    const bool accepted = c.isDigit() || c == u'-' || c == separator || backspace;
    if (!accepted) {
        RefuseAmountCharacter(this);
        return;
    }
    QString text = this->text();
    const bool allSelected = !text.isEmpty() && selectedText() == text;
    const int cursor = cursorPosition();
    const double value = Value();
    if (value < 0 && cursor == 0 && !hasSelectedText() && c != u'-') return Refuse();
    if (c == separator && decimals_ == 0) return Refuse();

    if (c == u'-') {
        if (allSelected) {
            insert(QStringLiteral("-"));
            UserChanged();
            return;
        }
        if (value < 0 && text.startsWith(u'-')) {
            setText(text.mid(1));
            setCursorPosition(std::max(0, cursor - 1));
        } else if (value > 0) {
            setText(QStringLiteral("-") + text);
            setCursorPosition(cursor + 1);
        }
        UserChanged();
        return;
    }
    const int at = text.indexOf(separator);
    if (c == separator) {
        if (at >= 0 && !allSelected) {
            setCursorPosition(at + 1);
            return;
        }
        if (!allSelected && text.size() - cursor > decimals_) {
            setText(text.left(cursor + decimals_));
            setCursorPosition(cursor);
        }
        insert(QString(separator));
        UserChanged();
        return;
    }
    if (!backspace && at >= 0 && cursor > at && !hasSelectedText() && text.size() - at - 1 >= decimals_) {
        if (cursor >= text.size()) return Refuse();
        // The new digit takes the place of the last one.
        setText(text.left(text.size() - 1));
        setCursorPosition(cursor);
    }
    Edit::keyPressEvent(event);
}

void NumEdit::mousePressEvent(QMouseEvent* event) {
    const bool hadFocus = hasFocus();
    Edit::mousePressEvent(event);
    if (!hadFocus) selectAll();
}

void NumEdit::FocusEntered() {
    setText(FixedText(Value()));
    selectAll();
}

bool NumEdit::ExitAllowed() {
    // A pasted text that is not a number is refused as in every amount editor.
    CheckAmountText(text());
    if (MinValue == 0 && MaxValue == 0) return true;
    const double value = Value();
    if (MinValue <= value && value <= MaxValue) return true;
    if (OnOutOfRange)
        Guard(this, [&] { OnOutOfRange(this); });
    else
        QApplication::beep();
    return false;
}

// Unfocused the control paints the formatted number itself.
void NumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        Edit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).adjusted(2, 0, -2, 0);
    painter.setPen(palette().color(isEnabled() ? QPalette::Text : QPalette::PlaceholderText));
    painter.drawText(area, static_cast<int>(alignment_ | Qt::AlignVCenter), DisplayText());
}

} // namespace torka::ui

#include "moc_NumEdit.cpp"
