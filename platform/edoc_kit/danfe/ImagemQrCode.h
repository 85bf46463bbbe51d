// The picture of a QR code (ISO/IEC 18004, error correction level M) with its quiet zone of
// four modules, one pixel a module: a print scales it without smoothing.
#pragma once

#include <QImage>
#include <QString>

namespace torka::edoc_kit {

// Raises ErroKit when the text is empty or too long for a QR code.
QImage ImagemQrCode(const QString& texto);

} // namespace torka::edoc_kit
