// What the after-invoicing routines of both managers share: their connection and the log's colours.
#pragma once

#include <QColor>
#include <QString>

namespace torka::edoc::expedicao {

inline const QString kBanco = QStringLiteral("Data_Base");
inline const QColor kVermelho{Qt::red};
inline const QColor kVerde{0, 128, 0};

// A load's, carrier's or document's number as a plain number.
inline QString inteiro(double v) { return QString::number(v, 'f', 0); }

} // namespace torka::edoc::expedicao
