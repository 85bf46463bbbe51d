// How every amount editor of the screens (the currency and calculator edits, TNumEdit, and an
// edit bound to a number field) treats what the user types: a character that cannot be part of
// an amount is refused and the user is told at the control (the balloon of the numeric edits)
// why; a text that does not read as an amount (pasted, say) is refused when the control is
// left, with the one message below, and the focus stays.
//
// An amount is written the Brazilian way: digits, the comma before the decimals and, before it,
// points between thousands ("1.234,56", "1234,56", "87"); a leading minus makes it negative.
// A text with a single point and no comma reads it as the decimal point ("1234.56"), unless
// the point is followed by exactly three digits ("1.000" is one thousand).
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace torka::ui {

// The amount the text holds; nullopt when it holds none. An empty (blank) text is no amount
// either: callers treat it as an empty field before they ask.
std::optional<double> ReadAmount(const QString& text);

// True for the characters an amount is typed with: digits, comma, point and minus.
bool IsAmountCharacter(QChar c);

// "12a" -> "\"12a\" não é um valor válido. Digite só algarismos, com a vírgula antes dos
// centavos (por exemplo: 1.234,56)."
QString InvalidAmountMessage(const QString& text);
// What the balloon says when a character is refused.
QString RefusedAmountCharacterMessage();

// Beeps and shows the balloon at the editor.
void RefuseAmountCharacter(QWidget* editor);

// Raises EConvertError with InvalidAmountMessage when a non-blank text is not an amount.
void CheckAmountText(const QString& text);

} // namespace torka::ui
