// The printed listing of the payables list ("Listagem de Títulos a Pagar", A4 portrait): the
// situation boxes of the search, the company, one line per title and the totals of the amounts,
// one line per currency of the titles (the updated value, in the national currency on every
// row, has one total), as one table of boxes over the list's rows.
#pragma once

#include "platform/report/Report.h"

#include <QString>

namespace torka::report {
class DataPipeline;
}

namespace torka::payables {

struct FiltroDaListagem {
    bool abertos = false, liquidados = false, vencidos = false, pagfor = false;
    QString empresa;  // the name of the combo's company
    QString usuario;  // the database user
};

// Lays the listing out on relatorio over dados (the list's rows).
void MontaListagemTitulos(report::Report& relatorio, report::DataPipeline& dados, const FiltroDaListagem& filtro);

} // namespace torka::payables
