#include "platform/db/EditMask.h"

#include "platform/db/DatabaseError.h"

#include <algorithm>

namespace torka::db {

namespace {
const QString kMascaras = QStringLiteral("09#LlAaCc");
bool required(QChar kind) { return kind == u'0' || kind == u'L' || kind == u'A' || kind == u'C'; }
} // namespace

EditMask::EditMask(const QString& text)
{
    const QStringList parts = text.split(u';');
    const QString mask = parts.value(0);
    if (parts.size() > 1)
        saveLiterals_ = parts[1].trimmed() != QLatin1String("0");
    if (parts.size() > 2 && !parts[2].isEmpty())
        blank_ = parts[2][0];
    int caseMode = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'!' && i == 0)
            continue;
        if (c == u'<' && i + 1 < mask.size() && mask[i + 1] == u'>') {
            caseMode = 0;
            ++i;
            continue;
        }
        if (c == u'>' || c == u'<') {
            caseMode = c == u'>' ? 1 : -1;
            continue;
        }
        Slot slot;
        slot.caseMode = caseMode;
        if (c == u'\\' && i + 1 < mask.size())
            slot.literal = mask[++i];
        else if (kMascaras.contains(c))
            slot.kind = c;
        else
            slot.literal = c;
        slots_.push_back(slot);
    }
}

bool EditMask::fits(const Slot& slot, QChar c) const
{
    switch (slot.kind.unicode()) {
    case u'0':
    case u'9':
        return c.isDigit();
    case u'#':
        return c.isDigit() || c == u'+' || c == u'-';
    case u'L':
    case u'l':
        return c.isLetter();
    case u'A':
    case u'a':
        return c.isLetterOrNumber();
    default:
        return true;
    }
}

QString EditMask::format(const QString& value) const
{
    if (slots_.empty())
        return value;
    if (saveLiterals_ || value.isEmpty()) {
        if (!value.isEmpty())
            return value;
        QString empty;
        for (const Slot& slot : slots_)
            empty += slot.literal.isNull() ? blank_ : slot.literal;
        return empty;
    }
    QString text;
    qsizetype next = 0;
    for (const Slot& slot : slots_) {
        if (!slot.literal.isNull())
            text += slot.literal;
        else
            text += next < value.size() ? value[next++] : blank_;
    }
    return text;
}

QString EditMask::value(const QString& text) const
{
    if (slots_.empty())
        return text;
    // A text of the typed characters only (no literals) is put in the mask's places first.
    const auto inputs = std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.literal.isNull(); });
    if (text.size() != static_cast<qsizetype>(slots_.size()) && text.size() == inputs) {
        QString placed;
        qsizetype next = 0;
        for (const Slot& slot : slots_)
            placed += slot.literal.isNull() ? text[next++] : slot.literal;
        return value(placed);
    }
    QString typed;   // the input positions only
    QString shown;   // the text as the mask shows it
    bool anything = false;
    bool valid = true;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        QChar c = static_cast<qsizetype>(i) < text.size() ? text[static_cast<qsizetype>(i)] : blank_;
        if (!slot.literal.isNull()) {
            shown += slot.literal;
            continue;
        }
        const bool empty = c == blank_ || c == u' ';
        if (empty) {
            if (required(slot.kind))
                valid = false;
            shown += u' ';
            continue;
        }
        anything = true;
        if (!fits(slot, c))
            valid = false;
        if (slot.caseMode > 0)
            c = c.toUpper();
        else if (slot.caseMode < 0)
            c = c.toLower();
        typed += c;
        shown += c;
    }
    if (!anything)
        return {};
    if (!valid || text.size() > static_cast<qsizetype>(slots_.size()))
        throw DatabaseError(QStringLiteral("Valor de entrada inválido. Use a tecla Esc para abandonar as alterações"));
    if (!saveLiterals_)
        return typed;
    while (shown.endsWith(u' '))
        shown.chop(1);
    return shown;
}

} // namespace torka::db
