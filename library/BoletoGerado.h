// What the boleto slip export gives back to the host: the bar code and the digitable line of
// the slip it wrote. The host owns the object; both sides include this header.
#pragma once

#include <QString>

namespace torka::library {

struct BoletoGerado {
    QString CodigoBarras;    // the 44 digits
    QString LinhaDigitavel;  // the 47 digits in their five groups
};

} // namespace torka::library
