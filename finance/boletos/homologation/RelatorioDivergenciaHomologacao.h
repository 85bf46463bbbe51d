// TF_Rel_DivergenciaHomologacao: the report of the divergences of one or more homologation
// checks (their check numbers), previewed on the screen: per check, the company, bank, agency,
// account and species of its first row, then one line per changed setting with its old and
// new value. A boleto batch that stopped several titles shows all their checks in one preview.
#pragma once

#include "platform/db/Query.h"

#include <QList>

#include <memory>

namespace torka::report {
class DataPipeline;
class Report;
}

namespace torka::boletos::homologacao {

// Q_DivergenciaHomologacaoBoleto over a number of checks: the parameters ID_VERIFICACAO, then
// ID_VERIFICACAO_2 ... ID_VERIFICACAO_n; ordered by check and changed setting.
QString SqlDivergenciaHomologacao(int verificacoes = 1);

// The report over the query's rows; the user of the footer as given.
std::unique_ptr<report::Report> RelatorioDivergencia(report::DataPipeline& dados, const QString& usuario);

class TF_Rel_DivergenciaHomologacao {
public:
    TF_Rel_DivergenciaHomologacao();
    ~TF_Rel_DivergenciaHomologacao();

    db::Query Q_DivergenciaHomologacaoBoleto;
    // Previews the divergences of the checks (modal), each once and in the order given; the
    // query is closed afterwards, also when the preview fails. No check: nothing is shown.
    void Pr_ImprimeDivergenciaHomologacao(const QList<double>& verificacoes);
    void Pr_ImprimeDivergenciaHomologacao(double idVerificacao)
    {
        Pr_ImprimeDivergenciaHomologacao(QList<double>{idVerificacao});
    }
};

} // namespace torka::boletos::homologacao
