#include "platform/ui/AmountInput.h"

#include "platform/values/Exceptions.h"

#include <QApplication>
#include <QRegularExpression>
#include <QToolTip>
#include <QWidget>

namespace torka::ui {

std::optional<double> ReadAmount(const QString& text)
{
    static const QRegularExpression brazilian(QStringLiteral("^(-?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?$"));
    static const QRegularExpression plain(QStringLiteral("^(-?)(\\d+)\\.(\\d+)$"));
    const QString trimmed = text.trimmed();
    QString whole, decimals;
    bool negative = false;
    if (const QRegularExpressionMatch m = brazilian.match(trimmed); m.hasMatch()) {
        negative = !m.captured(1).isEmpty();
        whole = m.captured(2).remove(u'.');
        decimals = m.captured(3);
    } else if (const QRegularExpressionMatch p = plain.match(trimmed); p.hasMatch()) {
        negative = !p.captured(1).isEmpty();
        whole = p.captured(2);
        decimals = p.captured(3);
    } else {
        return std::nullopt;
    }
    bool ok = false;
    const double value = (whole + (decimals.isEmpty() ? QString() : u'.' + decimals)).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negative ? -value : value;
}

bool IsAmountCharacter(QChar c) { return c.isDigit() || c == u',' || c == u'.' || c == u'-'; }

QString InvalidAmountMessage(const QString& text)
{
    return QStringLiteral("\"%1\" não é um valor válido. Digite só algarismos, com a vírgula antes dos centavos "
                          "(por exemplo: 1.234,56).")
        .arg(text.trimmed());
}

QString RefusedAmountCharacterMessage()
{
    return QStringLiteral("Um valor leva só algarismos, a vírgula antes dos centavos e o sinal de menos.");
}

void RefuseAmountCharacter(QWidget* editor)
{
    QApplication::beep();
    if (editor)
        QToolTip::showText(editor->mapToGlobal(QPoint(0, editor->height())), RefusedAmountCharacterMessage(), editor);
}

void CheckAmountText(const QString& text)
{
    if (!text.trimmed().isEmpty() && !ReadAmount(text))
        throw EConvertError(InvalidAmountMessage(text));
}

} // namespace torka::ui
