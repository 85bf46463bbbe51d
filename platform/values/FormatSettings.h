// The run-time library's format settings: the separators and date and time masks that
// formatting and parsing follow. Fixed when the library loads (see Format.h).
#pragma once

#include <QChar>
#include <QString>

namespace torka {

struct FormatSettings {
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
};

// The library's settings (one instance, set at load).
FormatSettings& formatSettings();

} // namespace torka
