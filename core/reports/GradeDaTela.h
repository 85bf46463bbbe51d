// What a run-time listing reads of the list screens' grids (reports/GradeListagem.h): the data
// grid's or the grid pack's table view's dataset and columns, titles and widths as shown.
#pragma once

#include "core/reports/GradeListagem.h"

namespace torka::ui {
class DBGrid;
class CxGridDBTableView;
}

namespace torka::forms {

class GradeDaTela : public reports::GradeListagem {
public:
    explicit GradeDaTela(const ui::DBGrid& grade) : grade_(&grade) {}
    explicit GradeDaTela(const ui::CxGridDBTableView& vista) : vista_(&vista) {}

    db::Dataset* DataSet() const override;
    std::vector<reports::ColunaGrade> Colunas() const override;

private:
    const ui::DBGrid* grade_ = nullptr;
    const ui::CxGridDBTableView* vista_ = nullptr;
};

} // namespace torka::forms
