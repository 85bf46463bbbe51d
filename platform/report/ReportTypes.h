// The vocabulary of the band reports: units, page set-up, fonts and alignments, band kinds,
// system data. Lengths of a report are in its unit: millimetres, or screen pixels at 96 dpi
// (the unit of the screen designers the report layouts were drawn in; 718 pixels are the 190 mm
// between the margins of an A4 page).
#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>

namespace torka::report {

enum class Unit { Millimeters, Pixels };

inline constexpr double MmPerPixel = 25.4 / 96.0;
inline double ToMm(double value, Unit unit) { return unit == Unit::Pixels ? value * MmPerPixel : value; }
inline double FromMm(double mm, Unit unit) { return unit == Unit::Pixels ? mm / MmPerPixel : mm; }

enum class PaperSize { A4, Letter, Legal, Custom };
enum class Orientation { Portrait, Landscape };

// Page size and margins in millimetres. CustomWidth and CustomHeight give a custom paper in
// portrait; the orientation turns any paper.
struct PageSetup {
    PaperSize Paper = PaperSize::A4;
    double CustomWidth = 210.0;
    double CustomHeight = 297.0;
    Orientation PageOrientation = Orientation::Portrait;
    double LeftMargin = 10.0;
    double TopMargin = 10.0;
    double RightMargin = 10.0;
    double BottomMargin = 10.0;

    QSizeF PortraitSize() const;
    // The paper as it lies: width and height swapped in landscape.
    QSizeF Size() const;
    double PrintableWidth() const { return Size().width() - LeftMargin - RightMargin; }
    double PrintableHeight() const { return Size().height() - TopMargin - BottomMargin; }
};

enum class Alignment { Left, Center, Right };

// Font of a text item; Size in points.
// Black and white as constants: QColor(Qt::black) looks the colour up at run time, and every
// item, style and page starts with one or two of them.
inline constexpr QColor ColorBlack(0, 0, 0);
inline constexpr QColor ColorWhite(255, 255, 255);

// The text style a box had last in a report run, as its place in the run's list of text
// styles and the run it was found in (ProduceContext::TextStyleFor): a box whose look stays
// the same finds it again without searching.
struct TextStyleSeen {
    int Key = -1;
    int Generation = 0;
};

struct FontSpec {
    QString Family = QStringLiteral("Arial");
    double Size = 10.0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = ColorBlack;
    bool operator==(const FontSpec&) const = default;
};

// Where a band prints. Group header and footer print when the group's field changes value;
// sub-detail bands run their own data once for every row of the detail.
enum class BandKind {
    Title,
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    SubDetail,
    GroupFooter,
    Summary,
    PageFooter,
};

// What a system data item shows. The date and time are taken once when the report is prepared,
// so every page shows the same issue time.
enum class SystemData { Date, Time, DateTime, PageNumber, PageCount, ReportTitle };

enum class ShapeKind { HorizontalLine, VerticalLine, Rectangle };
enum class LineStyle { Solid, Dash, Dot };

} // namespace torka::report
