// Edit masks of fields and edits, as the original writes them:
// "mask;save literals;blank", e.g. "!99/99/0000;1;_" (a date) or "99999-999;0;_"
// (a CEP stored as eight digits).
//
// Mask characters: 0 a digit (required), 9 a digit (optional), # a digit or sign
// (optional), L a letter (required), l a letter (optional), A a letter or digit
// (required), a a letter or digit (optional), C any character (required), c any
// (optional); > upper-cases and < lower-cases what follows (<> ends either); \
// makes the next character a literal; a leading ! is accepted and changes
// nothing here. Every other character is a literal placed by the mask.
// With "save literals" 0 the value holds only what was typed (no literals); 1
// keeps the text as the mask shows it. The blank (default '_') shows an empty
// position. A text with nothing typed is an empty value.
#pragma once

#include <QString>
#include <vector>

namespace torka::db {

class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString& text);

    bool isEmpty() const { return slots_.empty(); }
    bool savesLiterals() const { return saveLiterals_; }
    QChar blank() const { return blank_; }

    // The text the mask shows for a stored value (literals put in their places,
    // empty positions as the blank).
    QString format(const QString& value) const;
    // The value to store for a text typed into the mask; raises a DatabaseError
    // "Valor de entrada inválido..." when a required position is empty or a
    // character does not fit its position. A text with nothing typed gives "".
    QString value(const QString& text) const;

private:
    struct Slot {
        QChar literal;   // a literal position when not null
        QChar kind;      // 0 9 # L l A a C c
        int caseMode = 0;  // 1 upper, -1 lower
    };
    std::vector<Slot> slots_;
    bool saveLiterals_ = true;
    QChar blank_ = u'_';

    bool fits(const Slot& slot, QChar c) const;
};

} // namespace torka::db
