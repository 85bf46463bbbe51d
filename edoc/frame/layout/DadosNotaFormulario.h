// The invoice data the stored layouts of pre-printed invoices read: the header (Q_NotaFiscal,
// pipeline "RBpp_NotaFiscal") and the items (Q_ItemNota, "RBpp_ItemNota") of one invoice, an
// exit invoice through its exit note and order, an entry invoice through its entry note and
// the order of its return report. One pair of statements serves the server manager's and the
// kit screen's print and the layout editor's designer. The layouts may also name the IVA
// retention receipt ("RBpp_Imprime_Comprovante_Retencao"); this database keeps no such
// receipts, so that pipeline is there, by its key, without rows.
#pragma once

#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/report/StoredLayout.h"

#include <memory>

namespace torka::report {
class DataPipeline;
}

namespace torka::edoc {

// The statements' texts (parameter :id_nota_fiscal).
QString SqlNotaFiscalFormulario();
QString SqlItemNotaFormulario();

class DadosNotaFormulario {
public:
    DadosNotaFormulario();
    ~DadosNotaFormulario();

    // Opens the header and the items of the invoice and gives them under the pipeline names
    // the layouts use; the pipelines live until the next call or removerPipelines.
    report::NamedPipelines criarPipelines(double id_nota_fiscal);
    void removerPipelines();

    // The designer's data for the layout with that id: the last invoice whose category prints
    // on it, else no invoice (the statements' fields without rows).
    report::NamedPipelines pipelinesDoDesenho(double id_layout_nota_fiscal);

    db::Query Q_NotaFiscal, Q_ItemNota;
    db::MemoryDataset Q_Imprime_Comprovante_Retencao;

private:
    std::unique_ptr<report::DataPipeline> RBpp_NotaFiscal, RBpp_ItemNota, RBpp_Imprime_Comprovante_Retencao;
};

} // namespace torka::edoc
