// The "Impostos" tab's data for the purchase-invoice editor: the summary (Q_Grid_Tributacao,
// only its observation written) and the other taxes (Q_Outra_Tributacao, inserted, updated and
// deleted by the user), and the invoice they are opened for. The tab (ImpostosNota) and its two
// dialogs share it.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "purchasing/invoices/summary/OutrasTributacoes.h"

#include <functional>

namespace torka::purchasing::summary {

// What the tab reads of the invoice the editor shows.
struct NotaImpostos {
    double sequencialNota = 0;
    double categoria = 0;
    double codigoEmpresa = 0;
    bool frete = false;
    bool devolucao = false;  // a customer return (DESC_ORIGEM "DEVOLUCAO")
    int codigoPaisEmpresa = 0;  // CODIGO_PAIS_EMPRESA of the configuration (5860: IVA)
};

class DadosImpostosNota {
public:
    DadosImpostosNota();
    DadosImpostosNota(const DadosImpostosNota&) = delete;
    DadosImpostosNota& operator=(const DadosImpostosNota&) = delete;

    // The invoice; read again at each opening.
    std::function<NotaImpostos()> nota;
    // A summary row was posted (alterou_tributacao).
    std::function<void()> alterouTributacao;

    NotaOutraTributacao NotaOutra() const;

    db::Query Q_Grid_Tributacao, Q_Outra_Tributacao;
    db::UpdateSQL Upd_Grid_Tributacao, Upd_Outra_Tributacao;
    db::DataSource ds_grid_tributacao, DS_Outra_Tributacao;
};

} // namespace torka::purchasing::summary
