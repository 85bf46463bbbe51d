// The device report texts are measured and laid out on, at 1200 dpi: the report's production
// (ProduceContext.h) and the PDF writer (PdfFile.h) measure on the same one.
#pragma once

class QImage;

namespace torka::report {

inline constexpr double kLayoutDpi = 1200.0;
const QImage& MeasuringDevice();

} // namespace torka::report
