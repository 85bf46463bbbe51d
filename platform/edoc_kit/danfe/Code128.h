// Code 128, set C: the access key's 44 digits as the bar code the DANFE, DACTE and DAMDFE carry.
#pragma once

#include <QImage>
#include <QString>

#include <array>

namespace torka::edoc_kit {

// The symbol patterns of Code 128: values 0 to 105 (103 to 105 the start codes) as six widths
// of bar, space, bar, space, bar, space in modules; 106 is the stop with its final bar.
const std::array<const char*, 107>& PadroesCode128();

// The bar code of an even number of digits in set C (start C, the pairs, the mod-103 check,
// the stop), one pixel a module, black bars on white, one bit a pixel, with no quiet zone.
// Anything but an even count of digits raises ErroKit.
QImage Code128C(const QString& digitos);

} // namespace torka::edoc_kit
