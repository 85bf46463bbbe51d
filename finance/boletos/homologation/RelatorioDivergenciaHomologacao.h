// TF_Rel_DivergenciaHomologacao: the report of the divergences one homologation check found
// (its check number), previewed on the screen: the company, bank, agency, account and species
// of the first row in the header, then one line per changed setting with its old and new value.
#pragma once

#include "platform/db/Query.h"

#include <memory>

namespace torka::report {
class DataPipeline;
class Report;
}

namespace torka::boletos::homologacao {

// Q_DivergenciaHomologacaoBoleto, parameter ID_VERIFICACAO.
QString SqlDivergenciaHomologacao();

// The report over the query's rows; the user of the footer as given.
std::unique_ptr<report::Report> RelatorioDivergencia(report::DataPipeline& dados, const QString& usuario);

class TF_Rel_DivergenciaHomologacao {
public:
    TF_Rel_DivergenciaHomologacao();
    ~TF_Rel_DivergenciaHomologacao();

    db::Query Q_DivergenciaHomologacaoBoleto;
    // Previews the divergences of the check (modal); the query is closed afterwards, also when
    // the preview fails.
    void Pr_ImprimeDivergenciaHomologacao(double idVerificacao);
};

} // namespace torka::boletos::homologacao
