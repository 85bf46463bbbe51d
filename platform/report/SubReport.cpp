/*
 * Creates the child report and gives it the outer report's unit and page at construction.
 */
#include "platform/report/SubReport.h"

namespace torka::report {

SubReport::SubReport(Band& band) : NestedReport(band), child_(std::make_unique<Report>())
{
    child_->Units = band.Owner().Units;
    child_->Page = band.Owner().Page;
}

SubReport::~SubReport() = default;

} // namespace torka::report
