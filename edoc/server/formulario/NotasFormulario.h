// Invoices printed on pre-printed forms, for companies that do not issue NF-e: the selection
// check, the print of each invoice with the layout of its category, and the recalculation of
// retained ICMS-ST units when an exit note is undone.
//
// Each invoice is claimed before it prints: its state goes from "D" to "A" in a transaction
// held through the print of that invoice, and is committed only after the print call returned.
// A print that fails rolls the claim back (the invoice stays "D" and the error is shown); a
// second run at the same time waits for the claim or finds the invoice no longer "D" and
// skips it, so no form is printed twice.
#pragma once

#include "platform/report/StoredLayout.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace torka::db {
class Dataset;
}
namespace torka::report {
class Report;
}

namespace torka::edoc {

// The layout of TORKA_FIS.LAYOUT_NOTA_FISCAL with that id, read from its stored form (its
// name: DESCRICAO). A missing row raises; a layout drawn elsewhere is refused by the reader.
report::StoredLayout CarregaLayoutNotaFiscal(double idLayout);

// One invoice of the selection, as the manager's selection lists it.
struct NotaFormulario {
    double id_nota_fiscal = 0;
    QString numero_documento;
    QString situacao;
};

// The invoices of a selection (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SITUACAO), from its first row.
std::vector<NotaFormulario> NotasDaSelecao(db::Dataset& selecao);

class ImpressaoFormulario {
public:
    // The run's messages: warnings and error boxes.
    std::function<void(const QString&)> aviso;
    std::function<void(const QString&)> erro;
    // The number confirmation: the number expected on the form loaded in the printer; false
    // when the user cancelled.
    std::function<bool(const QString& numero)> confirmaNumero;
    // The invoice's pipelines by name ("RBpp_NotaFiscal", "RBpp_ItemNota"), made for it.
    std::function<report::NamedPipelines(double id_nota_fiscal)> criarPipelinesNotaFormulario;
    std::function<void()> removerPipelinesNotaFormulario;
    // Sends the report to the printer of the user's preference (no preview); a failure raises.
    std::function<void(report::Report&)> imprime;
    // Sets the printer's paper form up before the first invoice (the "Custom" form); optional.
    std::function<void()> atribuiPropriedadesImpressora;

    // The warnings of the check; false when the selection may not be printed.
    bool verificarSelecaoImpressaoFormulario(const std::vector<NotaFormulario>& selecao) const;
    // Prints the selection in order; returns the ids marked printed by this run.
    std::vector<double> imprimirNotasFormulario(const std::vector<NotaFormulario>& selecao);

private:
    // Claims, prints and marks one invoice; false when the run stops there.
    bool imprimeNota(const NotaFormulario& nota, std::vector<double>& impressas);
};

// Sets UNIDADES_DISPONIVEIS of the control rows that share an entry item with the exit
// note's rows: the item's quantity less the units the other exit notes used.
void recalcularIcmsStRetido(const QString& sequencialNotaSaida);

} // namespace torka::edoc
