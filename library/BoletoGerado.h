// What the boleto slip export gives back to the host: the bar code and the digitable line of
// the slip it wrote, and what the slip lacks (warnings, the slip is written all the same). The
// host owns the object; both sides include this header.
#pragma once

#include <QString>
#include <QStringList>

namespace torka::library {

struct BoletoGerado {
    QString CodigoBarras;    // the 44 digits
    QString LinhaDigitavel;  // the 47 digits in their five groups
    QStringList Avisos;
};

} // namespace torka::library
