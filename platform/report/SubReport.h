// A report inside a band: its own bands, groups and data, laid out in the pages of the report
// that holds it. When the band that holds it prints, the sub-report runs from the item's top:
// its title, then its rows (groups, detail, sub-details) and its summary, moving to new pages
// of the outer report (with the outer page header and footer) as it needs; the band ends below
// whichever is lower, its own height or the sub-report. A detail band with a sub-report over
// a detail dataset prints each master row with its own lines. The sub-report's page set-up and
// unit are its owner's; its page header and footer bands are not printed. Its calcs start over
// at every run. With NewPage the sub-report starts on a new page.
#pragma once

#include "platform/report/Report.h"

namespace torka::report {

class SubReport : public NestedReport {
public:
    explicit SubReport(Band& band);
    ~SubReport() override;

    Report& Child() final { return *child_; }
    // NewPage (NestedReport): the sub-report starts on a new page.

    // The engine runs the child itself; the item draws nothing of its own.
    void Produce(ProduceContext&, double) override {}

private:
    std::unique_ptr<Report> child_;
};

} // namespace torka::report
