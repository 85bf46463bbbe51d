// What a run-time listing needs of a grid on the screen: the dataset behind it and its columns
// (title, width in screen pixels, field, alignments, visibility), in order. The grids of the
// screens toolkit answer it; a test answers it with a plain list.
#pragma once

#include "platform/report/ReportTypes.h"

#include <QString>
#include <vector>

namespace torka::db {
class Dataset;
}

namespace torka::reports {

struct ColunaGrade {
    QString Titulo;
    double Largura = 64;
    QString Campo;
    report::Alignment AlinhamentoTitulo = report::Alignment::Left;
    report::Alignment Alinhamento = report::Alignment::Left;
    bool Visivel = true;
};

class GradeListagem {
public:
    virtual ~GradeListagem() = default;
    // The dataset of the grid's data source; nullptr when there is none.
    virtual db::Dataset* DataSet() const = 0;
    virtual std::vector<ColunaGrade> Colunas() const = 0;
};

// Which columns a listing takes: every column of a plain grid or table view, only the visible
// ones of a banded view.
enum class ColunasDaListagem { Todas, Visiveis };
// How a listing aligns: by the field's type (numbers right, texts and dates left), or as the
// grid's own column titles and columns do.
enum class AlinhamentoDaListagem { PorTipo, DaGrade };

} // namespace torka::reports
