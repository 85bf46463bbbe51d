// The "Impostos" tab's data and actions for the purchase-invoice editor: the summary
// (Q_Grid_Tributacao, only its observation written) and the other taxes (Q_Outra_Tributacao,
// inserted, updated and deleted by the user) with their dialogs, opened for the invoice the
// editor shows. In approval mode nothing on the tab acts.
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "purchasing/invoices/summary/OutrasTributacoes.h"

#include <QString>
#include <functional>

class QWidget;

namespace torka::purchasing::summary {

class TF_NotasEntradaDetalheOutraTributacao;
class TF_NotasEntradaDetalheTributacao;

// What the tab reads of the invoice the editor shows.
struct NotaImpostos {
    double sequencialNota = 0;
    double categoria = 0;
    double codigoEmpresa = 0;
    bool frete = false;
    bool devolucao = false;  // a customer return (DESC_ORIGEM "DEVOLUCAO")
    int codigoPaisEmpresa = 0;  // CODIGO_PAIS_EMPRESA of the configuration (5860: IVA)
};

class ImpostosNota {
public:
    // owner: the editor, which owns both dialogs.
    explicit ImpostosNota(QWidget* owner);
    ImpostosNota(const ImpostosNota&) = delete;
    ImpostosNota& operator=(const ImpostosNota&) = delete;

    // The invoice; read again at each opening.
    std::function<NotaImpostos()> nota;
    // A summary row was posted (alterou_tributacao).
    std::function<void()> alterouTributacao;

    void Abre();
    void AbreResumo();
    // "M&odifica" of the summary; "A&diciona", "Modifica" and "Exclui" of the other taxes.
    void ModificaResumo();
    void AdicionaOutra();
    void ModificaOutra();
    void ExcluiOutra();
    // Whether the tab's actions are enabled (approval mode: none; IVA companies: no summary row).
    bool aprovacao = false;
    bool PodeModificarResumo() const;
    bool PodeModificarOutra() const;

    NotaOutraTributacao NotaOutra() const;

    db::Query Q_Grid_Tributacao, Q_Outra_Tributacao;
    db::UpdateSQL Upd_Grid_Tributacao, Upd_Outra_Tributacao;
    db::DataSource ds_grid_tributacao, DS_Outra_Tributacao;
    // Created with the editor as their owner, freed with it.
    TF_NotasEntradaDetalheTributacao* F_NotasEntradaDetalheTributacao = nullptr;
    TF_NotasEntradaDetalheOutraTributacao* F_NotasEntradaDetalheOutraTributacao = nullptr;
};

} // namespace torka::purchasing::summary
