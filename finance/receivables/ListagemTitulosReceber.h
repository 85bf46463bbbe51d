// The list report of the receivable title list ("Listagem de Títulos a Receber"): the titles
// the list shows, in its order, with their company, key, species, number, client, dates and
// original, received and updated values, the totals of the three values, the company of the
// list's box, the state boxes of the search and who printed it. A4, laid out as a table of
// boxes on the list's own query.
#pragma once

#include <QString>

namespace torka::db {
class Dataset;
}
namespace torka::report {
class Report;
class DataPipeline;
}

namespace torka::receivables {

struct CabecalhoListagem {
    QString empresa;   // the company box's text
    QString usuario;   // the database user, trimmed
    bool abertos = false, liquidados = false, vencidos = false;
};

void MontaListagemTitulosReceber(report::Report& relatorio, report::DataPipeline& dados, const CabecalhoListagem& cabecalho);

} // namespace torka::receivables
