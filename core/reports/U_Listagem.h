// The older run-time listing: TF_Relatorio_Default with a column header and a detail band that
// CriaRelatorio fills from a grid's columns, keeping the grid's own alignments.
#pragma once

#include "core/reports/GradeListagem.h"
#include "core/reports/U_Relatorio_Default.h"
#include "platform/report/DataPipeline.h"

#include <QStringList>
#include <memory>

namespace torka::ui {
class DBGrid;
}

namespace torka::reports {

class TF_Listagem : public TF_Relatorio_Default {
public:
    TF_Listagem();
    ~TF_Listagem() override;

    report::Band* ColumnHeaderBand1;
    report::Band* DetailBand1;

    // From the columns of a data grid as the screen shows them, with their own alignments.
    // Returns the titles of the columns left out.
    QStringList CriaRelatorio(const ui::DBGrid& Grid);
    QStringList CriaRelatorio(const GradeListagem& Grid);

private:
    std::unique_ptr<report::DatasetPipeline> dados_;
};

} // namespace torka::reports
