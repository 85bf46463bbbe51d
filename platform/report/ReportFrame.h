// What the bands and items of a report read of it while they are built and laid out: its
// title, unit, page set-up and data. A Report is one; a band holds its report as its frame, so
// that the bands, the items and what the items lay out with stand below the report that owns
// them.
#pragma once

#include "platform/report/ReportTypes.h"

#include <QString>

namespace torka::report {

class DataPipeline;
class Report;

class ReportFrame {
public:
    ReportFrame(const ReportFrame&) = delete;
    ReportFrame& operator=(const ReportFrame&) = delete;

    QString Title;
    Unit Units = Unit::Millimeters;
    PageSetup Page;
    DataPipeline* Data = nullptr;

    // The printable width, in the report's unit: the width of every band.
    double BandWidth() const { return FromMm(Page.PrintableWidth(), Units); }
    // The report this is the frame of.
    Report& TheReport() const { return report_; }

protected:
    explicit ReportFrame(Report& report) : report_(report) {}
    ~ReportFrame() = default;

private:
    Report& report_;
};

} // namespace torka::report
