// The newer run-time listing: TF_Relatorio_Default5 with a column header and a detail band that
// CriaRelatorio fills from a grid's columns.
#pragma once

#include "core/reports/GradeListagem.h"
#include "core/reports/U_Relatorio_Default5.h"
#include "platform/report/DataPipeline.h"

#include <QStringList>
#include <memory>

namespace torka::ui {
class DBGrid;
class CxGridDBTableView;
class CxGridDBBandedTableView;
}

namespace torka::reports {

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();
    ~TF_Listagem5() override;

    report::Band* ColumnHeaderBand1;
    report::Band* DetailBand1;

    // From the columns of a data grid or a table view (every column), or of a banded view (the
    // visible ones), as the screen shows them. Return the titles of the columns left out.
    QStringList CriaRelatorio(const ui::DBGrid& Grid);
    QStringList CriaRelatorio(const ui::CxGridDBTableView& cxGridTV);
    QStringList CriaRelatorio(const ui::CxGridDBBandedTableView& cxGridBDTV);
    // From any list of columns (GradeListagem.h).
    QStringList CriaRelatorio(const GradeListagem& Grid, ColunasDaListagem quais = ColunasDaListagem::Todas);

private:
    std::unique_ptr<report::DatasetPipeline> dados_;
};

} // namespace torka::reports
