// The columns of a grid on the screen as a run-time listing reads them (GradeListagem.h): the
// data grid's or the grid pack's view's own columns, in the order the user sees them, with the
// titles, widths and alignments they show. Hidden columns keep the width they were given.
#pragma once

#include "core/reports/GradeListagem.h"

namespace torka::ui {
class DBGrid;
class CxGridDBTableView;
}

namespace torka::reports {

class GradeDaTela : public GradeListagem {
public:
    explicit GradeDaTela(const ui::DBGrid& grade) : grade_(&grade) {}
    explicit GradeDaTela(const ui::CxGridDBTableView& vista) : vista_(&vista) {}

    db::Dataset* DataSet() const override;
    std::vector<ColunaGrade> Colunas() const override;

private:
    const ui::DBGrid* grade_ = nullptr;
    const ui::CxGridDBTableView* vista_ = nullptr;
};

} // namespace torka::reports
