// The one routine behind every CriaRelatorio: a header label and a data text per grid column,
// side by side 10 pixels apart; a column that passes the band in portrait turns the page to
// landscape (once, moving the footer's issue and page items by the width gained); a column
// that passes it even then is left out, and the user is told which ones were.
#pragma once

#include "core/reports/GradeListagem.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"

#include <QStringList>
#include <memory>

namespace torka::reports {

struct BandasListagem {
    report::Report* relatorio = nullptr;
    report::Band* cabecalho = nullptr;   // column header
    report::Band* detalhe = nullptr;
    std::vector<report::Item*> rodapeDeslocado;  // footer items that move on landscape
};

// Builds the columns; returns the titles of the columns left out (after telling the user).
QStringList MontaListagem(const BandasListagem& bandas, const GradeListagem& grade, ColunasDaListagem quais,
                          AlinhamentoDaListagem alinhamento, std::unique_ptr<report::DatasetPipeline>& dados);

// "As colunas ... não cabem ..." text of the left-out columns.
QString MensagemColunasOmitidas(const QStringList& titulos);

} // namespace torka::reports
